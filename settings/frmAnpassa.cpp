#include "settings/frmAnpassa.h"

#include "platform/KeyCodes.h"
#include "platform/PictureButton.h"
#include "platform/Platform.h"
#include "platform/SetUpForm.h"
#include "platform/WindowKeys.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace {

// The step of the hold time's field, in milliseconds.
constexpr int kHoldStep = 500;

}  // namespace

TfrmAnpassa::TfrmAnpassa(Settings& settings, std::function<void()> save, QWidget* parent)
    : QWidget(parent, Qt::Window), options_(settings.Adapting()), save_(std::move(save)) {
    SetUpForm(*this, QStringLiteral("Anpassa"), QSize(360, 190));

    auto* GroupBoxLock = new QGroupBox(QStringLiteral(" Lås "), this);
    GroupBoxLock->setObjectName(QStringLiteral("GroupBoxLock"));
    // The caption stands in a gap of the frame's top line, as in the settings window.
    QStyle* groupStyle = QStyleFactory::create(QStringLiteral("Windows"));
    groupStyle->setParent(this);
    GroupBoxLock->setStyle(groupStyle);
    CheckBoxLock = new QCheckBox(QStringLiteral("Lås spelet för barnet"), GroupBoxLock);
    CheckBoxLock->setObjectName(QStringLiteral("CheckBoxLock"));
    CheckBoxLock->setToolTip(
        QStringLiteral("Spelet täcker hela skärmen och stängs bara när en vuxen håller Esc "
                       "nedtryckt; skrivbordets tangenter når inte andra program"));
    LockHoldMs = new QSpinBox(GroupBoxLock);
    LockHoldMs->setObjectName(QStringLiteral("LockHoldMs"));
    LockHoldMs->setRange(Adaptation::Least(Adapt::LockHoldMs), Adaptation::Most(Adapt::LockHoldMs));
    LockHoldMs->setSingleStep(kHoldStep);
    LockHoldMs->setToolTip(QStringLiteral("Tiden anges i ms (1000 = 1 sekund)"));
    auto* lockRows = new QFormLayout(GroupBoxLock);
    lockRows->addRow(CheckBoxLock);
    lockRows->addRow(QStringLiteral("Håll Esc för att lämna (ms)"), LockHoldMs);

    auto* BitBtn1 =
        new PictureButton(QStringLiteral("BitBtn1"), QStringLiteral("Spara inställningar"),
                          QStringLiteral("save"), this);
    BitBtn1->setToolTip(QStringLiteral("Spara dessa inställningar"));
    auto* BitBtn5 = new PictureButton(QStringLiteral("BitBtn5"), QStringLiteral("Ok"),
                                      QStringLiteral("tick"), this);
    BitBtn5->setToolTip(
        QStringLiteral("Ändra inställningarna tillfälligt (tills programmet startas om)"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn5);

    panels_ = new QVBoxLayout;
    panels_->addWidget(GroupBoxLock);
    auto* rows = new QVBoxLayout(this);
    rows->addLayout(panels_);
    rows->addStretch();
    rows->addLayout(buttons);

    ShowOption();
    connect(&options_, &Adaptation::Changed, this, &TfrmAnpassa::ShowOption);
    connect(CheckBoxLock, &QCheckBox::toggled, this,
            [this](bool checked) { options_.SetFlag(Adapt::Lock, checked); });
    connect(LockHoldMs, &QSpinBox::valueChanged, this,
            [this](int ms) { options_.SetNumber(Adapt::LockHoldMs, ms); });
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { Platform::Guard(this, [this] { BitBtn1Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, &TfrmAnpassa::BitBtn5Click);
}

void TfrmAnpassa::AddPanel(QWidget* panel) {
    panel->setParent(this);
    panels_->addWidget(panel);
    resize(size().expandedTo(sizeHint()));
}

void TfrmAnpassa::BitBtn1Click() {
    save_();
}

void TfrmAnpassa::BitBtn5Click() {
    close();
}

void TfrmAnpassa::ShowOption() {
    // A change that did not come from the controls is shown without writing back.
    const QSignalBlocker lock(CheckBoxLock);
    const QSignalBlocker hold(LockHoldMs);
    CheckBoxLock->setChecked(options_.Flag(Adapt::Lock));
    LockHoldMs->setValue(options_.Number(Adapt::LockHoldMs));
}

void TfrmAnpassa::keyPressEvent(QKeyEvent* event) {
    if (!WindowKeys::Handle(KeyCodes::FromQtKey(event->key(), event->modifiers()),
                            {[this] { close(); }, nullptr})) {
        QWidget::keyPressEvent(event);
    }
}
