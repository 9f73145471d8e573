#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

// What play tells of itself: the sessions of the play windows and the map, every
// input with what became of it, every picture shown and every timed advance. The
// windows and their rules report with short calls; whoever listens (the session
// log) hears the signals, and without a listener nothing is kept.
//
// An input is reported when it comes (Input, Timed) and settled when its handler
// has run (Settle); the calls in between tell what it met: the gate, a step back,
// a picture, a game started, or a refusal by an input filter. A session begun
// inside another (a game started from the map) takes the events until it ends.
class PlayEvents : public QObject {
    Q_OBJECT

public:
    enum class Mode { Bildspel, Bildval, Karta };
    enum class Kind { Press, Release, Click, Button, Picture, Timed };
    enum class Device { None, Keyboard, Mouse, Gamepad, Switch };
    enum class Outcome { None, Accepted, Refused };
    // Why an input was refused: the gate was closed, it was held shorter than the
    // acceptance time, it was not the key, it repeated a held key.
    enum class Reason { None, Gate, Short, Key, Repeat };
    // What an accepted input did: the next picture, the picture's sound, the
    // picture before, a game started from the map.
    enum class Action { None, Next, Sound, Back, Game };

    struct Event {
        Kind kind = Kind::Picture;
        int seq = 0;        // the event's number in its session, from 0
        qint64 timeMs = 0;  // from the session's start
        Device device = Device::None;
        QString input;  // the key's or button's name
        Outcome outcome = Outcome::None;
        Reason reason = Reason::None;
        Action action = Action::None;
        QString picture;         // on show when it came; for Picture, the one shown
        qint64 responseMs = -1;  // an accepted press: from that picture's showing
        qint64 holdMs = -1;      // a release: how long the input was held
        int pressSeq = -1;       // a release: the number of its press
    };

    struct Session {
        Mode mode = Mode::Bildspel;
        QString game;  // the game folder, or the map's folder
        QDateTime started;
    };

    // A steady clock in milliseconds.
    using Clock = std::function<qint64()>;

    // `clock` measures the sessions' times; the system's steady clock by default.
    explicit PlayEvents(QObject* parent = nullptr, Clock clock = {});

    // A session begins now; its number is for End.
    int Begin(Mode mode, const QString& game);
    // Session `id` ends, and with it any begun inside it that is still open; `how`
    // says how ("esc", "mark", "window"). A session that has ended already is let be.
    void End(int id, const QString& how);

    // An input comes: a key press (a held key's auto-repeat when `repeat`), a click,
    // a button; `agoMs` ago when it is told only once it was judged (held long
    // enough, or let go too early). Settle ends it.
    void Input(Kind kind, Device device, const QString& input, bool repeat = false,
               qint64 agoMs = 0);
    // The timer's advance is due. Settle ends it.
    void Timed();
    // The input met the gate: open lets it through, closed refuses it.
    void Gate(bool open);
    // An input filter refused the input.
    void Refuse(Reason reason);
    // The input moved the picture cursor back.
    void SteppedBack();
    // The input started a game (a tile of the map); it is written at once, as the
    // game's session follows.
    void StartedGame();
    // A picture is on show now.
    void Shown(const QString& picture);
    // The input was a key of the window itself (Esc, F2, Tab): not play.
    void Forget();
    // The input's handler has run: it is written with what it met.
    void Settle();
    // A held input is let go.
    void Released(Device device, const QString& input);

    // The text of each value, as the log writes them.
    static QString Name(Mode mode);
    static QString Name(Kind kind);
    static QString Name(Device device);
    static QString Name(Outcome outcome);
    static QString Name(Reason reason);
    static QString Name(Action action);

signals:
    void SessionBegun(int id, const PlayEvents::Session& session);
    void Happened(int id, const PlayEvents::Event& event);
    void SessionEnded(int id, qint64 durationMs, const QString& how);

private:
    struct Frame {
        int id;
        qint64 start;
        int nextSeq = 0;
        QString picture;
        qint64 pictureAt = 0;
        // The keys and buttons held down: the time and number of their press.
        QHash<QString, std::pair<qint64, int>> held;
    };
    struct Pending {
        int frame;
        Event event;
        qint64 answeredAt;  // when the picture on show came
        bool gateAsked = false;
        bool gateOpen = false;
        bool steppedBack = false;
        bool startedGame = false;
        bool written = false;
        std::vector<Event> pictures;  // shown while it ran, written after it
    };

    Frame* Top();
    qint64 Now(const Frame& frame) const { return clock_() - frame.start; }
    Pending* Current();
    void Emit(Frame& frame, Event event);
    void Write(Pending& pending);

    Clock clock_;
    int nextId_ = 1;
    std::vector<Frame> frames_;
    std::vector<Pending> pending_;
};

Q_DECLARE_METATYPE(PlayEvents::Session)
Q_DECLARE_METATYPE(PlayEvents::Event)
