#include "settings/LogPanel.h"

#include "platform/AccessibleText.h"
#include "settings/Adaptation.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

LogPanel::LogPanel(Adaptation& adaptation, const QStringList& players, QWidget* parent)
    : QWidget(parent),
      adaptation_(adaptation),
      CheckBoxLog(new QCheckBox(QStringLiteral("Spara en logg över spelandet"), this)),
      ComboBoxPlayer(new QComboBox(this)) {
    CheckBoxLog->setObjectName(QStringLiteral("CheckBoxLog"));
    ComboBoxPlayer->setObjectName(QStringLiteral("ComboBoxPlayer"));
    ComboBoxPlayer->setEditable(true);
    // A name is kept as typed: never completed to another, never added to the list.
    ComboBoxPlayer->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxPlayer->setCompleter(nullptr);
    ComboBoxPlayer->setMinimumContentsLength(16);
    auto* form = new QFormLayout(this);
    form->addRow(CheckBoxLog);
    auto* LabelPlayer = new QLabel(QStringLiteral("Spelare"), this);
    form->addRow(LabelPlayer, ComboBoxPlayer);
    AccessibleText::Label(*LabelPlayer, *ComboBoxPlayer);
    AccessibleText::Name(*ComboBoxPlayer, QStringLiteral("Spelare"),
                         QStringLiteral("Barnets namn eller initialer i loggen"));
    SetPlayers(players);

    connect(CheckBoxLog, &QCheckBox::toggled, this,
            [this](bool on) { adaptation_.SetFlag(Adapt::Log, on); });
    connect(ComboBoxPlayer, &QComboBox::editTextChanged, this,
            [this](const QString& name) { adaptation_.SetText(Adapt::Player, name); });
    connect(&adaptation_, &Adaptation::Changed, this, [this](Adapt option) {
        if (option == Adapt::Log || option == Adapt::Player) {
            Show();
        }
    });
}

void LogPanel::SetPlayers(const QStringList& players) {
    const QSignalBlocker quiet(ComboBoxPlayer);
    ComboBoxPlayer->clear();
    ComboBoxPlayer->addItems(players);
    Show();
}

void LogPanel::Show() {
    const QSignalBlocker quietBox(CheckBoxLog);
    const QSignalBlocker quietList(ComboBoxPlayer);
    CheckBoxLog->setChecked(adaptation_.Flag(Adapt::Log));
    const QString player = adaptation_.Text(Adapt::Player);
    if (ComboBoxPlayer->currentText() != player) {
        ComboBoxPlayer->setEditText(player);
    }
    ComboBoxPlayer->setEnabled(CheckBoxLog->isChecked());
}
