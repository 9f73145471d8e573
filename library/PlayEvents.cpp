#include "library/PlayEvents.h"

#include <QElapsedTimer>
#include <algorithm>
#include <memory>

PlayEvents::PlayEvents(QObject* parent, Clock clock) : QObject(parent), clock_(std::move(clock)) {
    if (!clock_) {
        const auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        clock_ = [timer] { return timer->elapsed(); };
    }
    qRegisterMetaType<PlayEvents::Session>();
    qRegisterMetaType<PlayEvents::Event>();
}

int PlayEvents::Begin(Mode mode, const QString& game) {
    Frame frame;
    frame.id = nextId_++;
    frame.start = clock_();
    frames_.push_back(frame);
    emit SessionBegun(frame.id, {mode, game, QDateTime::currentDateTime()});
    return frame.id;
}

void PlayEvents::End(int id, const QString& how) {
    const auto at = std::find_if(frames_.begin(), frames_.end(),
                                 [id](const Frame& frame) { return frame.id == id; });
    if (at == frames_.end()) {
        return;
    }
    const auto first = static_cast<int>(at - frames_.begin());
    while (static_cast<int>(frames_.size()) > first) {
        const Frame& frame = frames_.back();
        const int ended = frame.id;
        const qint64 duration = Now(frame);
        std::erase_if(pending_, [ended](const Pending& pending) { return pending.frame == ended; });
        frames_.pop_back();
        emit SessionEnded(ended, duration, ended == id ? how : QStringLiteral("window"));
    }
}

PlayEvents::Frame* PlayEvents::Top() {
    return frames_.empty() ? nullptr : &frames_.back();
}

PlayEvents::Pending* PlayEvents::Current() {
    const Frame* top = Top();
    if (top == nullptr || pending_.empty() || pending_.back().frame != top->id) {
        return nullptr;
    }
    return &pending_.back();
}

void PlayEvents::Input(Kind kind, Device device, const QString& input, bool repeat, qint64 agoMs) {
    Frame* top = Top();
    if (top == nullptr) {
        return;
    }
    Pending pending{top->id, {}, top->pictureAt, false, false, false, false, false, {}};
    pending.event.kind = kind;
    pending.event.timeMs = std::max<qint64>(0, Now(*top) - agoMs);
    pending.event.device = device;
    pending.event.input = input;
    pending.event.picture = top->picture;
    if (kind == Kind::Press || kind == Kind::Button) {
        if (!repeat || !top->held.contains(input)) {
            top->held.insert(input, {pending.event.timeMs, -1});
        }
    }
    pending_.push_back(std::move(pending));
}

void PlayEvents::Timed() {
    Input(Kind::Timed, Device::None, QString());
}

void PlayEvents::Gate(bool open) {
    if (Pending* pending = Current(); pending != nullptr && !pending->gateAsked) {
        pending->gateAsked = true;
        pending->gateOpen = open;
    }
}

void PlayEvents::Refuse(Reason reason) {
    if (Pending* pending = Current(); pending != nullptr && pending->event.reason == Reason::None) {
        pending->event.reason = reason;
    }
}

void PlayEvents::SteppedBack() {
    if (Pending* pending = Current()) {
        pending->steppedBack = true;
    }
}

void PlayEvents::StartedGame() {
    if (Pending* pending = Current(); pending != nullptr && !pending->written) {
        pending->startedGame = true;
        Write(*pending);
    }
}

void PlayEvents::Shown(const QString& picture) {
    Frame* top = Top();
    if (top == nullptr) {
        return;
    }
    Event shown;
    shown.kind = Kind::Picture;
    shown.timeMs = Now(*top);
    shown.picture = picture;
    top->picture = picture;
    top->pictureAt = shown.timeMs;
    if (Pending* pending = Current(); pending != nullptr && !pending->written) {
        pending->pictures.push_back(shown);
    } else {
        Emit(*top, shown);
    }
}

void PlayEvents::Forget() {
    if (const Pending* pending = Current()) {
        if (const auto held = Top()->held.find(pending->event.input);
            held != Top()->held.end() && held->second < 0) {
            Top()->held.erase(held);
        }
        pending_.pop_back();
    }
}

void PlayEvents::Settle() {
    Pending* pending = Current();
    if (pending == nullptr) {
        return;
    }
    if (!pending->written) {
        Write(*pending);
    }
    pending_.pop_back();
}

void PlayEvents::Write(Pending& pending) {
    Frame& frame = *Top();
    Event& event = pending.event;
    if (event.reason != Reason::None) {
        event.outcome = Outcome::Refused;
    } else if (pending.gateAsked && !pending.gateOpen) {
        event.outcome = Outcome::Refused;
        event.reason = Reason::Gate;
    } else if (pending.gateAsked || pending.startedGame) {
        event.outcome = Outcome::Accepted;
        if (pending.startedGame) {
            event.action = Action::Game;
        } else if (pending.pictures.empty()) {
            event.action = Action::Sound;
        } else {
            event.action = pending.steppedBack ? Action::Back : Action::Next;
        }
    } else if (event.kind != Kind::Timed) {
        event.outcome = Outcome::Refused;
        event.reason = Reason::Key;
    }
    // The picture it answered is the one on show when it came, not the one it brought.
    if (event.outcome == Outcome::Accepted && event.kind != Kind::Timed) {
        event.responseMs = event.timeMs - pending.answeredAt;
    }
    if (event.kind == Kind::Press || event.kind == Kind::Button) {
        if (auto held = frame.held.find(event.input);
            held != frame.held.end() && held->second < 0) {
            held->second = frame.nextSeq;
        }
    }
    Emit(frame, event);
    for (const Event& shown : pending.pictures) {
        Emit(frame, shown);
    }
    pending.pictures.clear();
    pending.written = true;
}

void PlayEvents::Emit(Frame& frame, Event event) {
    event.seq = frame.nextSeq++;
    emit Happened(frame.id, event);
}

void PlayEvents::Released(Device device, const QString& input) {
    Frame* top = Top();
    if (top == nullptr) {
        return;
    }
    Event released;
    released.kind = Kind::Release;
    released.timeMs = Now(*top);
    released.device = device;
    released.input = input;
    released.picture = top->picture;
    if (const auto held = top->held.find(input); held != top->held.end()) {
        released.holdMs = released.timeMs - held->first;
        released.pressSeq = held->second;
        top->held.erase(held);
    }
    Emit(*top, released);
}

QString PlayEvents::Name(Mode mode) {
    switch (mode) {
        case Mode::Bildspel:
            return QStringLiteral("Bildspel");
        case Mode::Bildval:
            return QStringLiteral("Bildval");
        case Mode::Karta:
            return QStringLiteral("Karta");
    }
    return {};
}

QString PlayEvents::Name(Kind kind) {
    static const char* const kNames[] = {"press", "release", "click", "button", "picture", "timed"};
    return QString::fromLatin1(kNames[static_cast<int>(kind)]);
}

QString PlayEvents::Name(Device device) {
    static const char* const kNames[] = {"", "keyboard", "mouse", "gamepad", "switch"};
    return QString::fromLatin1(kNames[static_cast<int>(device)]);
}

QString PlayEvents::Name(Outcome outcome) {
    static const char* const kNames[] = {"", "accepted", "refused"};
    return QString::fromLatin1(kNames[static_cast<int>(outcome)]);
}

QString PlayEvents::Name(Reason reason) {
    static const char* const kNames[] = {"", "gate", "short", "key", "repeat"};
    return QString::fromLatin1(kNames[static_cast<int>(reason)]);
}

QString PlayEvents::Name(Action action) {
    static const char* const kNames[] = {"", "next", "sound", "back", "game"};
    return QString::fromLatin1(kNames[static_cast<int>(action)]);
}
