#include "RecordingPictureView.h"
#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "library/GameLibrary.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/KeyCodes.h"
#include "play/PlayRules.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace {

class PlayRulesTest : public testing::Test {
protected:
    PlayRulesTest()
        : library(settings, preview),
          rules(library, settings, view,
                {[this] { hooks.append(QStringLiteral("close")); },
                 [this] { hooks.append(QStringLiteral("settings")); },
                 [this](ColorValue color) { colors.append(color); }}) {}

    void SetPictures(const QStringList& names, int cursor) {
        for (const QString& name : names) {
            library.lboxFiles.Add(name);
        }
        library.lboxFiles.SetItemIndex(cursor);
    }

    // Ticks until the gate is open again; the number of ticks it took (at most 50).
    int TicksUntilOpen() {
        for (int ticks = 1; ticks <= 50; ++ticks) {
            rules.Tick([] {});
            if (rules.InputGate == 1) {
                return ticks;
            }
        }
        return -1;
    }

    // The ticks, counted from 1, on which the timed advance came within `ticks`.
    std::vector<int> TimedAdvances(int ticks) {
        std::vector<int> at;
        for (int tick = 1; tick <= ticks; ++tick) {
            rules.Tick([&at, tick] { at.push_back(tick); });
        }
        return at;
    }

    RecordingPlatform platform;
    Settings settings;
    RecordingPictureView preview;
    GameLibrary library;
    RecordingPictureView view;
    QStringList hooks;
    QList<ColorValue> colors;
    PlayRules rules;
};

struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    const char* layoutName;  // what the keyboard layout calls the key
    const char* expected;
};

TEST(KeyNameTest, NamesEveryKindOfKey) {
    const Qt::KeyboardModifiers none;
    const KeyCase cases[] = {
        {Qt::Key_Backspace, none, "Backspace", "VK_BKSP"},
        {Qt::Key_Tab, Qt::ControlModifier, "Tab", "VK_CTRL+TAB"},
        {Qt::Key_Return, none, "Return", "VK_ENTER"},
        {Qt::Key_Enter, Qt::KeypadModifier, "Enter", "VK_ENTER"},
        {Qt::Key_Escape, none, "Esc", "VK_ESC"},
        {Qt::Key_Space, none, "Space", "VK_SPACE"},
        {Qt::Key_PageUp, none, "PgUp", "VK_PGUP"},
        {Qt::Key_PageDown, none, "PgDown", "VK_PGDN"},
        {Qt::Key_End, none, "End", "VK_END"},
        {Qt::Key_Home, none, "Home", "VK_HOME"},
        {Qt::Key_Left, none, "Left", "VK_LEFT"},
        {Qt::Key_Up, none, "Up", "VK_UP"},
        {Qt::Key_Right, none, "Right", "VK_RIGHT"},
        {Qt::Key_Down, none, "Down", "VK_DOWN"},
        {Qt::Key_Insert, none, "Ins", "VK_INS"},
        {Qt::Key_Delete, none, "Del", "VK_DEL"},
        {Qt::Key_0, none, "0", "VK_0"},
        {Qt::Key_7, none, "7", "VK_7"},
        {Qt::Key_7, Qt::KeypadModifier, "7", "VK_7"},
        {Qt::Key_9, Qt::KeypadModifier, "9", "VK_9"},
        {Qt::Key_A, none, "A", "VK_A"},
        {Qt::Key_Z, none, "Z", "VK_Z"},
        {Qt::Key_F1, none, "F1", "VK_F1"},
        {Qt::Key_F24, none, "F24", "VK_F24"},
        // Modifiers in the fixed order Shift, Ctrl, Alt.
        {Qt::Key_Space, Qt::ShiftModifier, "Space", "VK_SHIFT+SPACE"},
        {Qt::Key_A, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, "A",
         "VK_SHIFT+CTRL+ALT+A"},
        {Qt::Key_F4, Qt::AltModifier, "F4", "VK_ALT+F4"},
        // Keys outside the table go by the layout's name, upper-cased in ASCII only.
        {Qt::Key_Plus, Qt::ControlModifier, "+", "VK_CTRL++"},
        {Qt::Key_Print, none, "Print", "VK_PRINT"},
        {Qt::Key_Adiaeresis, none, "ä", "VK_ä"},
        {Qt::Key_CapsLock, none, "CapsLock", "VK_CAPSLOCK"},
        // A modifier key pressed alone counts as down itself.
        {Qt::Key_Shift, none, "Shift", "VK_SHIFT+SHIFT"},
        {Qt::Key_Control, none, "Control", "VK_CTRL+CONTROL"},
        {Qt::Key_Alt, none, "Alt", "VK_ALT+ALT"},
        {Qt::Key_Shift, Qt::ShiftModifier, "Shift", "VK_SHIFT+SHIFT"},
        // A key without a name gets no prefixes.
        {Qt::Key_unknown, Qt::ShiftModifier | Qt::ControlModifier, "", "VK_"},
    };
    for (const KeyCase& c : cases) {
        const int code = KeyCodes::FromQtKey(c.qtKey, c.modifiers);
        EXPECT_EQ(KeyCodes::KeyName(code, c.modifiers, QString::fromUtf8(c.layoutName)),
                  QString::fromUtf8(c.expected))
            << "Qt key " << std::hex << c.qtKey;
    }
}

TEST(KeyNameTest, OnlyEightOfTheOfferedNamesComeFromAKeyPress) {
    // The settings offer these; only keys pressed without modifiers produce them,
    // the three modifier names none at all.
    const std::pair<int, const char*> produced[] = {
        {Qt::Key_Space, "VK_SPACE"}, {Qt::Key_End, "VK_END"},   {Qt::Key_Return, "VK_ENTER"},
        {Qt::Key_Right, "VK_RIGHT"}, {Qt::Key_Left, "VK_LEFT"}, {Qt::Key_Up, "VK_UP"},
        {Qt::Key_Down, "VK_DOWN"},   {Qt::Key_F1, "VK_F1"}};
    for (const auto& [key, name] : produced) {
        EXPECT_TRUE(Settings::Entries(Setting::ComboBoxLjudKey).contains(QLatin1String(name)));
        EXPECT_EQ(KeyCodes::KeyName(KeyCodes::FromQtKey(key, {}), {}, QString()),
                  QLatin1String(name));
    }
    for (int key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_CapsLock}) {
        const QString name = KeyCodes::KeyName(KeyCodes::FromQtKey(key, {}), {}, "Layout");
        EXPECT_FALSE(Settings::Entries(Setting::ComboBoxBildKey).contains(name))
            << name.toStdString();
    }
}

// The sound is made ready as the game opens, so that the first key's sound starts
// as soon as the next ones.
TEST_F(PlayRulesTest, TheSoundIsMadeReadyAsTheGameOpens) {
    EXPECT_EQ(platform.soundPreparations, 1);
    EXPECT_TRUE(platform.sounds.isEmpty());
}

TEST_F(PlayRulesTest, MatchesTheSelectedEntriesOnly) {
    struct Case {
        const char* bildKey;
        const char* ljudKey;
        const char* keyName;
        bool advance;
        bool sound;
    };
    const Case cases[] = {
        {"-- Any key --", "VK_SPACE", "VK_SHIFT+SHIFT", true, false},
        {"-- Any key --", "VK_SPACE", "VK_SPACE", true, true},
        {"VK_SPACE", "VK_RIGHT", "VK_SPACE", true, false},
        {"VK_SPACE", "VK_RIGHT", "VK_ENTER", false, false},
        {"VK_SPACE", "VK_RIGHT", "VK_RIGHT", false, true},
        // "VK_SHIFT" is offered but no key press is named so.
        {"VK_SHIFT", "VK_SHIFT", "VK_SHIFT+SHIFT", false, false},
        // Texts that are no entry of their list select nothing and match nothing.
        {"VK_A", "-- Any key --", "VK_A", false, false},
        {"vk_space", "vk_space", "VK_SPACE", false, false},
        {"", "", "VK_", false, false},
    };
    for (const Case& c : cases) {
        settings.SetText(Setting::ComboBoxBildKey, QLatin1String(c.bildKey));
        settings.SetText(Setting::ComboBoxLjudKey, QLatin1String(c.ljudKey));
        const QString name = QLatin1String(c.keyName);
        EXPECT_EQ(rules.IsAdvanceKey(name), c.advance) << c.bildKey << " / " << c.keyName;
        EXPECT_EQ(rules.IsSoundKey(name), c.sound) << c.ljudKey << " / " << c.keyName;
    }
}

TEST_F(PlayRulesTest, EscF2AndTabAreHandledBeforeMatching) {
    SetPictures({"a.jpg", "b.jpg", "c.jpg"}, 1);
    EXPECT_EQ(rules.KeyDown(KeyCodes::vkEscape, Qt::ShiftModifier, "Esc"), std::nullopt);
    EXPECT_EQ(rules.KeyDown(KeyCodes::vkF2, {}, "F2"), std::nullopt);
    EXPECT_EQ(hooks, QStringList({"close", "settings"}));
    EXPECT_EQ(rules.KeyDown(KeyCodes::vkTab, {}, "Tab"), std::nullopt);
    EXPECT_EQ(rules.KeyDown(KeyCodes::vkTab, Qt::ShiftModifier, "Tab"), std::nullopt);
    EXPECT_EQ(rules.KeyDown(KeyCodes::vkTab, Qt::AltModifier, "Tab"), QString("VK_ALT+TAB"));
    EXPECT_EQ(library.lboxFiles.ItemIndex(), 1);
    EXPECT_EQ(rules.KeyDown(KeyCodes::vkLeft, {}, "Left"), QString("VK_LEFT"));
    EXPECT_EQ(library.lboxFiles.ItemIndex(), 2);
}

TEST_F(PlayRulesTest, GateOpensAfterTheKeyTime) {
    const std::pair<const char*, int> cases[] = {{"100", 2},   {"99", 2},  {"98", 1}, {"0", 1},
                                                 {"1000", 11}, {"198", 2}, {"199", 3}};
    for (const auto& [keyTime, ticks] : cases) {
        settings.SetText(Setting::KeyTime, QLatin1String(keyTime));
        rules.Start();
        ASSERT_TRUE(rules.PassGate());
        EXPECT_FALSE(rules.PassGate());
        EXPECT_EQ(TicksUntilOpen(), ticks) << "KeyTime " << keyTime;
    }
}

TEST_F(PlayRulesTest, GateCountsUpByHundredsWhileClosed) {
    rules.Start();
    rules.PassGate();
    rules.Tick([] {});
    EXPECT_EQ(rules.InputGate, 100);
    rules.Tick([] {});
    EXPECT_EQ(rules.InputGate, 1);
    rules.Tick([] {});
    EXPECT_EQ(rules.InputGate, 1);
}

TEST_F(PlayRulesTest, TimedAdvanceComesAPeriodAndOneTickLater) {
    settings.SetChecked(Setting::CheckBoxTime, true);
    settings.SetText(Setting::ComboBoxTime, QStringLiteral("2"));
    EXPECT_EQ(TimedAdvances(63), std::vector<int>({21, 42, 63}));

    settings.SetText(Setting::ComboBoxTime, QStringLiteral("0"));
    EXPECT_EQ(TimedAdvances(3), std::vector<int>({1, 2, 3}));
    settings.SetText(Setting::ComboBoxTime, QStringLiteral("-5"));
    EXPECT_EQ(TimedAdvances(2), std::vector<int>({1, 2}));
}

TEST_F(PlayRulesTest, EmptyTimesAreRepairedByTheNextTick) {
    settings.SetChecked(Setting::CheckBoxTime, true);
    settings.SetText(Setting::ComboBoxTime, QString());
    settings.SetText(Setting::KeyTime, QString());
    rules.Start();
    const std::vector<int> advances = TimedAdvances(101);
    EXPECT_EQ(settings.Text(Setting::ComboBoxTime), QStringLiteral("10"));
    // The key time is repaired even with the gate open.
    EXPECT_EQ(settings.Text(Setting::KeyTime), QStringLiteral("1000"));
    EXPECT_EQ(advances, std::vector<int>({101}));
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(PlayRulesTest, TimerTicksStandStillWhileTheTimerIsOff) {
    settings.SetChecked(Setting::CheckBoxTime, true);
    settings.SetText(Setting::ComboBoxTime, QStringLiteral("2"));
    TimedAdvances(15);
    settings.SetChecked(Setting::CheckBoxTime, false);
    EXPECT_TRUE(TimedAdvances(30).empty());
    EXPECT_EQ(rules.TimerTicks, 15);
    settings.SetChecked(Setting::CheckBoxTime, true);
    EXPECT_EQ(TimedAdvances(6), std::vector<int>({6}));
}

TEST_F(PlayRulesTest, TimedAdvanceResetsTheCountEvenWhenTheGateRefusesIt) {
    settings.SetChecked(Setting::CheckBoxTime, true);
    settings.SetText(Setting::ComboBoxTime, QStringLiteral("1"));
    rules.Start();
    int accepted = 0;
    for (int tick = 1; tick <= 11; ++tick) {
        if (tick == 11) {
            rules.PassGate();  // a click accepted just before
        }
        rules.Tick([&] { accepted += rules.PassGate() ? 1 : 0; });
    }
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(rules.TimerTicks, 0);
    // The gate closed by the click counts this tick already: "100" opens it on the next.
    EXPECT_EQ(rules.InputGate, 100);
}

TEST_F(PlayRulesTest, TimeThatIsNoWholeNumberIsReportedOnceAndHoldsNothing) {
    settings.SetChecked(Setting::CheckBoxTime, true);
    settings.SetText(Setting::ComboBoxTime, QStringLiteral("fem"));
    settings.SetText(Setting::KeyTime, QStringLiteral("1 0"));
    rules.Start();
    rules.PassGate();
    EXPECT_TRUE(TimedAdvances(200).empty());
    EXPECT_EQ(platform.failures, QStringList({"'fem' is not a valid integer value.",
                                              "'1 0' is not a valid integer value."}));
    // The gate opened as with the default key time of "100".
    EXPECT_EQ(rules.InputGate, 1);
    rules.PassGate();
    EXPECT_EQ(TicksUntilOpen(), 2);

    // Another text is reported in its turn; a whole number then works at once.
    settings.SetText(Setting::ComboBoxTime, QStringLiteral("sex"));
    TimedAdvances(3);
    EXPECT_EQ(platform.failures.size(), 3);
    EXPECT_EQ(platform.failures.last(), QStringLiteral("'sex' is not a valid integer value."));
    settings.SetText(Setting::ComboBoxTime, QStringLiteral("1"));
    EXPECT_EQ(TimedAdvances(1), std::vector<int>({1}));
    // The same bad text again, after a good one, is a new mistake.
    settings.SetText(Setting::ComboBoxTime, QStringLiteral("sex"));
    TimedAdvances(1);
    EXPECT_EQ(platform.failures.size(), 4);
}

class PlayLjudTest : public PlayRulesTest {
protected:
    void SetUp() override { ASSERT_TRUE(FileSystem::SetCurrentDir(folder.Path())); }
    TempFolder folder;
};

TEST_F(PlayLjudTest, PairsThePictureWithItsLoweredWavName) {
    for (const char* file : {"Katt.wav", "hund.wav", "wavbild.jpg", "a.wav.bmp", "Bild1.wav"}) {
        folder.Write(QLatin1String(file));
    }
    const std::pair<const char*, const char*> cases[] = {
        {"Katt.JPG", "katt.wav"},
        {"Hund.BMP", "hund.wav"},
        {"BILD1.jpg", "bild1.wav"},
        // Only the first "jpg" (or "bmp") changes.
        {"jpgbild.jpg", "wavbild.jpg"},
        {"a.jpg.bmp", "a.wav.bmp"},
        {"Fisk.jpg", nullptr},
        {"Ko.gif", nullptr},
    };
    for (const auto& [picture, sound] : cases) {
        platform.sounds.clear();
        rules.PictureName = QLatin1String(picture);
        rules.PlayLjud();
        EXPECT_EQ(platform.sounds,
                  sound == nullptr ? QStringList() : QStringList(QLatin1String(sound)))
            << picture;
    }
}

TEST_F(PlayLjudTest, RandomSoundsCycleThroughTheSoundList) {
    settings.SetChecked(Setting::CheckBoxAnySound, true);
    CursorList& sounds = library.LBoxLjudFiles;
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
        sounds.Add(QLatin1String(name));
    }
    sounds.SetItemIndex(2);
    rules.PictureName = QStringLiteral("x.jpg");
    rules.PlayLjud();
    EXPECT_EQ(sounds.ItemIndex(), 0);
    sounds.SetItemIndex(-1);
    rules.PlayLjud();
    rules.PlayLjud();
    // Played by name, whether the file is there or not.
    EXPECT_EQ(platform.sounds, QStringList({"a.wav", "a.wav", "b.wav"}));
    EXPECT_EQ(sounds.ItemIndex(), 1);
}

TEST_F(PlayLjudTest, TheShowOpensOnTheSoundUnderTheCursor) {
    CursorList& sounds = library.LBoxLjudFiles;
    for (const char* name : {"a.wav", "b.wav", "c.wav"}) {
        sounds.Add(QLatin1String(name));
    }
    folder.Write(QStringLiteral("x.wav"));
    rules.PictureName = QStringLiteral("x.jpg");
    struct Case {
        bool random;
        int cursor;
        const char* sound;
        int after;
    };
    const Case cases[] = {{true, 1, "b.wav", 1},
                          {true, 0, "a.wav", 0},
                          {true, 2, "c.wav", 2},
                          {false, 1, "x.wav", 1}};
    for (const Case& c : cases) {
        settings.SetChecked(Setting::CheckBoxAnySound, c.random);
        sounds.SetItemIndex(c.cursor);
        platform.sounds.clear();
        rules.PlayOpeningSound();
        EXPECT_EQ(platform.sounds, QStringList(QLatin1String(c.sound))) << c.cursor;
        EXPECT_EQ(sounds.ItemIndex(), c.after) << c.cursor;
    }
}

TEST_F(PlayLjudTest, RandomSoundsWithoutSoundsPlayNothing) {
    settings.SetChecked(Setting::CheckBoxAnySound, true);
    rules.PlayLjud();
    EXPECT_TRUE(platform.sounds.isEmpty());
    EXPECT_TRUE(platform.failures.isEmpty());
    EXPECT_EQ(library.LBoxLjudFiles.ItemIndex(), -1);
}

TEST_F(PlayRulesTest, ColourStepsThroughTheListAndWraps) {
    const ColorValue expected[] = {0x000000, 0x008000, 0x0000FF, 0x800000, 0x00FFFF,
                                   0xFF0000, 0xFFFFFF, 0x000080, 0x008080, 0x808080};
    for (ColorValue color : expected) {
        rules.ChangeBack();
        EXPECT_EQ(colors.last(), color) << library.LBoxColor.ItemIndex();
    }
    EXPECT_EQ(library.LBoxColor.ItemIndex(), 9);
    rules.ChangeBack();
    EXPECT_EQ(colors.last(), 0x000000);
    EXPECT_EQ(library.LBoxColor.ItemIndex(), 0);
}

TEST_F(PlayRulesTest, NextPictureWrapsAndMovesTheCursorOnceLoaded) {
    SetPictures({"a.jpg", "b.jpg", "c.bmp"}, 1);
    EXPECT_EQ(rules.NextPictureName(), QStringLiteral("c.bmp"));
    rules.ShowNextPicture();
    EXPECT_EQ(rules.NextPictureName(), QStringLiteral("a.jpg"));
    rules.ShowNextPicture();
    EXPECT_EQ(view.calls, QStringList({"clear", "c.bmp", "clear", "a.jpg"}));
    EXPECT_EQ(rules.PictureName, QStringLiteral("a.jpg"));
    EXPECT_EQ(library.lboxFiles.ItemIndex(), 0);
}

TEST_F(PlayRulesTest, PictureThatFailsStopsTheShowWhereItIs) {
    SetPictures({"a.jpg", "b.jpg", "trasig.jpg"}, 1);
    rules.PictureName = QStringLiteral("b.jpg");
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            rules.ShowNextPicture();
            ADD_FAILURE() << "loaded";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.Message(), QStringLiteral("JPEG error #53"));
        }
        EXPECT_EQ(library.lboxFiles.ItemIndex(), 1);
        EXPECT_EQ(rules.PictureName, QStringLiteral("b.jpg"));
    }
    EXPECT_EQ(view.calls, QStringList({"clear", "clear"}));
}

TEST_F(PlayRulesTest, CursorPictureOfNoEntryFails) {
    SetPictures({"a.jpg"}, -1);
    try {
        rules.LoadCursorPicture();
        ADD_FAILURE() << "loaded";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Message(), QStringLiteral("List index out of bounds (-1)"));
    }
    EXPECT_TRUE(rules.PictureName.isEmpty());
    library.lboxFiles.SetItemIndex(0);
    rules.LoadCursorPicture();
    EXPECT_EQ(rules.PictureName, QStringLiteral("a.jpg"));
}

TEST_F(PlayRulesTest, StepBackLetsTheNextAdvanceShowThePreviousPicture) {
    struct Case {
        int pictures;
        int cursor;
        int after;  // the cursor after the step back
        int shown;  // the picture that the next advance shows
    };
    const Case cases[] = {
        {1, 0, -1, 0}, {2, 0, 0, 1}, {2, 1, 1, 0},  {5, 0, 3, 4},  {5, 1, 4, 0},
        {5, 3, 1, 2},  {5, 4, 2, 3}, {5, -1, 4, 0}, {10, 5, 3, 4},
    };
    for (const Case& c : cases) {
        library.lboxFiles.Clear();
        QStringList names;
        for (int i = 0; i < c.pictures; ++i) {
            names.append(QStringLiteral("%1.jpg").arg(i));
        }
        SetPictures(names, c.cursor);
        rules.StepBack();
        EXPECT_EQ(library.lboxFiles.ItemIndex(), c.after) << c.pictures << " from " << c.cursor;
        rules.ShowNextPicture();
        EXPECT_EQ(rules.PictureName, QStringLiteral("%1.jpg").arg(c.shown))
            << c.pictures << " from " << c.cursor;
    }
}

TEST_F(PlayRulesTest, SoundStopAsksForNone001) {
    rules.StopSound();
    EXPECT_EQ(platform.sounds, QStringList("none001.wav"));
}

}  // namespace
