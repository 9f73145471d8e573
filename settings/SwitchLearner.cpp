#include "settings/SwitchLearner.h"

#include "platform/Gamepads.h"
#include "platform/KeyDevices.h"
#include "platform/KeyPress.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SwitchLearner::SwitchLearner(QWidget* parent)
    : QDialog(parent), keys_(KeyDevices::Use()), pads_(Gamepads::Use()) {
    setWindowTitle(QStringLiteral("Lär in kontakten"));
    auto* ask = new QLabel(QStringLiteral("Tryck på barnets kontakt"), this);
    ask->setObjectName(QStringLiteral("Ask"));
    QFont large = ask->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    ask->setFont(large);
    ask->setAlignment(Qt::AlignCenter);
    auto* cancel = new QPushButton(QStringLiteral("Avbryt"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    // A key pressed on the switch must never press the button.
    cancel->setFocusPolicy(Qt::NoFocus);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(ask);
    column->addWidget(cancel, 0, Qt::AlignRight);
    setMinimumWidth(360);
    connect(pads_.get(), &Gamepads::Button, this,
            [this](const QString& device, int button, bool down) {
                if (down) {
                    Learn(LearnedSwitch::Pad(button, device, pads_->Name(device)));
                }
            });
}

SwitchLearner::~SwitchLearner() = default;

bool SwitchLearner::event(QEvent* event) {
    // Before the dialog's own keys (Esc, Enter) and the focus keys (Tab).
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            reject();
        } else if (!key->isAutoRepeat()) {
            Learn(LearnedSwitch::Key(KeyPress::Name(*key), keys_->Of(*key)));
        }
        return true;
    }
    return QDialog::event(event);
}

void SwitchLearner::Learn(const LearnedSwitch& learned) {
    if (learned.KindOf() == LearnedSwitch::Kind::None ||
        learned_.KindOf() != LearnedSwitch::Kind::None) {
        return;
    }
    learned_ = learned;
    accept();
}
