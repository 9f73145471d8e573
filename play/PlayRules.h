#pragma once

#include "platform/ColorNames.h"
#include "settings/Settings.h"

#include <QString>
#include <Qt>
#include <functional>
#include <optional>

class CursorList;
class GameLibrary;
class PictureView;

// The play state and the rules that the picture show and the picture choice
// share. The windows own no game data: the rules move the cursors of the start
// window's picture, sound and colour lists, and read every setting at the moment
// they need it, so a change in the settings window acts at once.
class PlayRules {
public:
    // What the rules ask of their window.
    struct Hooks {
        std::function<void()> close;
        std::function<void()> showSettings;  // beside the window, usable at once
        std::function<void(ColorValue)> setBackground;
    };

    PlayRules(GameLibrary& library, Settings& settings, PictureView& view, Hooks hooks);

    // Timer ticks counted towards the next timed advance.
    qint32 TimerTicks = 0;
    // 1: the next gated input is accepted. 0: just closed; while closed it counts
    // up by 100 per tick (milliseconds since closing) until it opens again.
    qint32 InputGate = 0;
    // The bare file name of the picture last loaded: the picture whose sound plays.
    QString PictureName;

    // The advance is due for "-- Any key --" or a selected entry equal to the name.
    bool IsAdvanceKey(const QString& keyName) const;
    // The sound is due when the selected sound-key entry equals the name.
    bool IsSoundKey(const QString& keyName) const;

    // The common part of a key press: Esc closes the window, F2 shows the settings,
    // Tab without Ctrl and Alt moves the input focus; these give nothing. Any other
    // key gives its name for the window's own matching, after a step back for the
    // Left arrow.
    std::optional<QString> KeyDown(int code, Qt::KeyboardModifiers modifiers,
                                   const QString& layoutName);

    // Loads the picture under the picture cursor and makes it the current picture.
    void LoadCursorPicture();
    // Opens the gate and starts the timed-advance count, as set-up ends.
    void Start();
    // A gated input: false when the gate is closed; otherwise closes it.
    bool PassGate();

    // The 100 ms tick: the timed advance when it is due (`timedAdvance`), then the
    // gate's count. A ComboBoxTime or KeyTime text that is not a whole number is
    // reported once for that text; until it changes there is no timed advance, and
    // the gate opens as with a key time of "100".
    void Tick(const std::function<void()>& timedAdvance);

    // Plays the sound of the current picture, or the next sound of the sound list
    // in random-sound mode.
    void PlayLjud();
    // The sound a picture show opens with: the current picture's, or in random-sound
    // mode the sound under the sound cursor (where PlayLjud would play the next).
    void PlayOpeningSound();
    // Steps the colour cursor and sets the window's background to that colour.
    void ChangeBack();
    // Loads the picture after the cursor (the first after the last) and moves the
    // cursor onto it once it has loaded.
    void ShowNextPicture();
    // Moves the picture cursor two places back, for the Left arrow.
    void StepBack();
    // The picture that ShowNextPicture would load now; empty when there is none.
    QString NextPictureName() const;

    // Asks for "none001.wav": whatever sound is playing stops.
    void StopSound();

private:
    int NextIndex() const;
    std::optional<qint32> WholeNumber(Setting setting, std::optional<QString>& reported);

    GameLibrary& library_;
    Settings& settings_;
    PictureView& view_;
    Hooks hooks_;
    // The last text of each time setting that was reported as not a whole number.
    std::optional<QString> badTime_;
    std::optional<QString> badKeyTime_;
};
