#pragma once

#include "library/PlayEvents.h"
#include "play/PressFilter.h"
#include "settings/LearnedSwitch.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>

class Gamepads;
class ImageView;
class KeyDevices;
class QKeyEvent;
class Settings;

// The inputs of a play window, each press judged by the acceptance time and the
// one-press rule of the options that adapt play before it acts: keys, clicks on
// the picture views, and the buttons of gamepads and joystick-type switch
// interfaces. Esc and F2 are the adult's and act at once. Each input is told to
// the play events with what became of it: what it did, or why it was refused.
// While the adult has taught the program the child's switch, only that switch
// plays (see LearnedSwitch); a learned switch that is not plugged in when the
// window opens leaves every device playing, and the window says which switch is
// missing.
class PlayInput : public QObject {
    Q_OBJECT

public:
    PlayInput(Settings& settings, PlayEvents& events, QObject* parent = nullptr);
    ~PlayInput() override;

    // A key press: `act` runs once it counts.
    void KeyPressed(const QKeyEvent& event, const std::function<void()>& act);
    void KeyReleased(const QKeyEvent& event);
    // A click on `view` runs `act`; while an acceptance time is set, the mouse button
    // must be held that long, and `act` runs at that moment.
    void TakeClicks(ImageView& view, const std::function<void()>& act);
    // What gamepad buttons do (see PadButtons): `sound` is empty in a window without
    // a sound key. The buttons are taken while the window is open and the option
    // "Pad" is on. `advance` is also what the learned switch does.
    void TakePads(const std::function<void()>& advance, const std::function<void()>& sound);

signals:
    // The learned switch, by its caption, was not plugged in as the window opened.
    void SwitchMissing(const QString& caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // How an input is told to the play events.
    struct Told {
        PlayEvents::Kind kind = PlayEvents::Kind::Press;
        PlayEvents::Device device = PlayEvents::Device::Keyboard;
        QString name;
        bool repeat = false;
    };

    void PadButton(const QString& device, int button, bool down);
    // The learned switch, while it is plugged in.
    void TakeSwitch();
    void CheckPads(const LearnedSwitch& learned);
    void Missing(const LearnedSwitch& learned);
    LearnedSwitch::Use Judge(const LearnedSwitch::Input& input) const;
    void Press(PressFilter::Input input, quint64 stamp, const Told& told,
               const std::function<void()>& act);
    void Release(PressFilter::Input input, quint64 stamp);
    // Runs what the judged presses do, each told with its outcome; `late` when they
    // were judged after they came (held long enough, or let go too early).
    void Judged(const std::vector<PressFilter::Outcome>& outcomes, bool late);
    // Tells the input `told`, which came `agoMs` ago, runs `act` when it counts and
    // tells why when it was refused.
    void Tell(const Told& told, qint64 agoMs, PlayEvents::Reason refused,
              const std::function<void()>& act);
    void TakeOptions();

    Settings& settings_;
    PlayEvents& events_;
    PressFilter filter_;
    // How each input that the filter holds is told, by its device and code.
    std::map<std::pair<int, int>, Told> told_;
    QElapsedTimer clock_;
    QTimer due_;
    std::vector<std::pair<QObject*, std::function<void()>>> clicks_;
    std::function<void()> advance_;
    std::function<void()> sound_;
    std::shared_ptr<Gamepads> pads_;
    LearnedSwitch switch_;
    std::shared_ptr<KeyDevices> keys_;
    bool padsChecked_ = false;
};
