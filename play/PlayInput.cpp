#include "play/PlayInput.h"

#include "platform/Gamepads.h"
#include "platform/ImageView.h"
#include "platform/KeyCodes.h"
#include "platform/KeyDevices.h"
#include "platform/KeyPress.h"
#include "play/PadButtons.h"
#include "settings/Settings.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

namespace {

// A key by the key of the keyboard, which its release shares whatever the
// modifiers made of it; by Qt's key where the system gives none.
int KeyOf(const QKeyEvent& event) {
    return event.nativeScanCode() != 0 ? int(event.nativeScanCode()) : event.key() | (1 << 30);
}

// The name of the key of a key event, as the settings name keys.
QString KeyNameOf(const QKeyEvent& event) {
    return KeyCodes::KeyName(KeyCodes::FromQtKey(event.key(), event.modifiers()), event.modifiers(),
                             KeyPress::LayoutName(event.key()));
}

std::pair<int, int> KeyOf(PressFilter::Input input) {
    return {int(input.device), input.code};
}

const QString kLeft = QStringLiteral("Left");

}  // namespace

PlayInput::PlayInput(Settings& settings, PlayEvents& events, QObject* parent)
    : QObject(parent), settings_(settings), events_(events) {
    clock_.start();
    due_.setSingleShot(true);
    due_.setTimerType(Qt::PreciseTimer);
    connect(&due_, &QTimer::timeout, this, [this] { Judged(filter_.Due(clock_.elapsed()), true); });
}

PlayInput::~PlayInput() = default;

void PlayInput::TakeOptions() {
    const Adaptation& options = settings_.Adapting();
    filter_.SetOptions(options.Number(Adapt::AcceptMs), options.Flag(Adapt::OnePerPress));
}

void PlayInput::KeyPressed(const QKeyEvent& event, const std::function<void()>& act) {
    const int code = KeyCodes::FromQtKey(event.key(), event.modifiers());
    const Told told{PlayEvents::Kind::Press, PlayEvents::Device::Keyboard, KeyNameOf(event),
                    event.isAutoRepeat()};
    if (code == KeyCodes::vkEscape || code == KeyCodes::vkF2) {
        Tell(told, 0, PlayEvents::Reason::None, act);
        return;
    }
    const LearnedSwitch::Use use =
        Judge({LearnedSwitch::Input::Source::Key, keys_ ? keys_->Of(event) : QString(),
               KeyPress::Name(event)});
    if (use == LearnedSwitch::Use::Ignore) {
        // Not the child's switch.
        Tell(told, 0, PlayEvents::Reason::Key, {});
        return;
    }
    Press({PressFilter::Device::Key, KeyOf(event)}, event.timestamp(), told,
          use == LearnedSwitch::Use::Advance ? advance_ : act);
}

void PlayInput::KeyReleased(const QKeyEvent& event) {
    if (!event.isAutoRepeat()) {
        // A press let go too early is told before its release, which gives its hold.
        Release({PressFilter::Device::Key, KeyOf(event)}, event.timestamp());
        events_.Released(PlayEvents::Device::Keyboard, KeyNameOf(event));
    }
}

void PlayInput::TakeClicks(ImageView& view, const std::function<void()>& act) {
    connect(&view, &ImageView::clicked, this, [this, act] {
        Tell({PlayEvents::Kind::Click, PlayEvents::Device::Mouse, kLeft, false}, 0,
             PlayEvents::Reason::None, act);
    });
    clicks_.emplace_back(&view, act);
    view.installEventFilter(this);
}

void PlayInput::TakePads(const std::function<void()>& advance, const std::function<void()>& sound) {
    advance_ = advance;
    sound_ = sound;
    if (!settings_.Adapting().Flag(Adapt::Pad)) {
        return;
    }
    pads_ = Gamepads::Use();
    connect(
        pads_.get(), &Gamepads::Button, this,
        [this](const QString& device, int button, bool down) { PadButton(device, button, down); });
    TakeSwitch();
}

void PlayInput::TakeSwitch() {
    const LearnedSwitch learned = LearnedSwitch::FromText(settings_.Adapting().Text(Adapt::Switch));
    switch (learned.KindOf()) {
        case LearnedSwitch::Kind::None:
            return;
        case LearnedSwitch::Kind::Key:
            keys_ = KeyDevices::Use();
            if (learned.IsPresent(keys_->Keyboards(), {})) {
                switch_ = learned;
            } else {
                Missing(learned);
            }
            return;
        case LearnedSwitch::Kind::Pad:
            if (!pads_) {
                Missing(learned);
                return;
            }
            // Until SDL has looked at the devices, only the pad plays.
            switch_ = learned;
            connect(pads_.get(), &Gamepads::Ready, this, [this, learned] { CheckPads(learned); });
            if (pads_->IsReady()) {
                CheckPads(learned);
            }
            return;
    }
}

void PlayInput::CheckPads(const LearnedSwitch& learned) {
    if (padsChecked_) {
        return;
    }
    padsChecked_ = true;
    if (!learned.IsPresent(std::nullopt, pads_->Devices())) {
        Missing(learned);
    }
}

void PlayInput::Missing(const LearnedSwitch& learned) {
    switch_ = LearnedSwitch();
    // Told once the window's opener listens.
    QTimer::singleShot(0, this,
                       [this, caption = learned.Caption()] { emit SwitchMissing(caption); });
}

LearnedSwitch::Use PlayInput::Judge(const LearnedSwitch::Input& input) const {
    return switch_.Of(input, KeyDevices::TellApart(), settings_.Checked(Setting::CheckBoxCursor));
}

void PlayInput::PadButton(const QString& device, int button, bool down) {
    const PressFilter::Input input{PressFilter::Device::Pad, button};
    const Told told{PlayEvents::Kind::Button, PlayEvents::Device::Gamepad,
                    QStringLiteral("Button %1").arg(button + 1), false};
    if (!down) {
        Release(input, 0);
        events_.Released(told.device, told.name);
        return;
    }
    if (!settings_.Adapting().Flag(Adapt::Pad)) {
        return;
    }
    const LearnedSwitch::Use use =
        Judge({LearnedSwitch::Input::Source::Pad, device, QString(), button});
    if (use != LearnedSwitch::Use::AsUsual) {
        if (use == LearnedSwitch::Use::Advance) {
            Press(input, 0, told, advance_);
        } else {
            Tell(told, 0, PlayEvents::Reason::Key, {});
        }
        return;
    }
    switch (PadButtons::Of(settings_, button, bool(sound_))) {
        case PadButtons::Action::Advance:
            Press(input, 0, told, advance_);
            break;
        case PadButtons::Action::Sound:
            Press(input, 0, told, sound_);
            break;
        case PadButtons::Action::None:
            break;
    }
}

bool PlayInput::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease) {
        return false;
    }
    // The filter watches the picture views only.
    if (Judge({LearnedSwitch::Input::Source::Mouse, QString(), QString(), 0}) ==
        LearnedSwitch::Use::Ignore) {
        return true;
    }
    // Without an acceptance time a click is the view's own.
    if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton ||
        settings_.Adapting().Number(Adapt::AcceptMs) == 0) {
        return false;
    }
    for (std::size_t i = 0; i < clicks_.size(); ++i) {
        if (clicks_[i].first == watched) {
            const PressFilter::Input input{PressFilter::Device::Mouse, int(i)};
            if (type == QEvent::MouseButtonRelease) {
                Release(input, 0);
            } else {
                Press(input, 0, {PlayEvents::Kind::Click, PlayEvents::Device::Mouse, kLeft, false},
                      clicks_[i].second);
            }
            return true;
        }
    }
    return false;
}

void PlayInput::Press(PressFilter::Input input, quint64 stamp, const Told& told,
                      const std::function<void()>& act) {
    TakeOptions();
    told_[KeyOf(input)] = told;
    Judged(filter_.Press(input, stamp, clock_.elapsed(), act), false);
}

void PlayInput::Release(PressFilter::Input input, quint64 stamp) {
    Judged(filter_.Release(input, stamp, clock_.elapsed()), true);
}

void PlayInput::Tell(const Told& told, qint64 agoMs, PlayEvents::Reason refused,
                     const std::function<void()>& act) {
    events_.Input(told.kind, told.device, told.name, told.repeat, agoMs);
    if (refused != PlayEvents::Reason::None) {
        events_.Refuse(refused);
    } else if (act) {
        act();
    }
    events_.Settle();
}

void PlayInput::Judged(const std::vector<PressFilter::Outcome>& outcomes, bool late) {
    const std::optional<qint64> next = filter_.NextDue();
    if (next) {
        due_.start(int(std::max<qint64>(0, *next - clock_.elapsed())));
    } else {
        due_.stop();
    }
    for (const PressFilter::Outcome& outcome : outcomes) {
        const auto told = told_.find(KeyOf(outcome.input));
        if (told == told_.end()) {
            continue;
        }
        switch (outcome.verdict) {
            case PressFilter::Verdict::Accepted:
                Tell(told->second, late ? outcome.heldMs : 0, PlayEvents::Reason::None,
                     outcome.act);
                break;
            case PressFilter::Verdict::Short:
                Tell(told->second, outcome.heldMs, PlayEvents::Reason::Short, {});
                break;
            case PressFilter::Verdict::Repeat:
                Tell(told->second, 0, PlayEvents::Reason::Repeat, {});
                break;
        }
    }
}
