#include "PlayWindowFixture.h"
#include "app/SwitchNote.h"
#include "platform/Gamepads.h"
#include "play/frmBildSpel.h"
#include "play/frmBildVal.h"
#include "settings/LearnedSwitch.h"

#include <SDL.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDevice>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// The play windows with the options that adapt play to a switch: keys, clicks and
// gamepad buttons (SDL's virtual joysticks) judged by the acceptance time and the
// one-press rule.
class SwitchInputTest : public PlayWindowFixture {
protected:
    void SetUp() override {
        WritePicture("a.jpg", Qt::red);
        WritePicture("b.jpg", Qt::green);
        WritePicture("c.jpg", Qt::blue);
        WriteSound("a.wav");
        WriteSound("b.wav");
        EnterGame();
    }

    Adaptation& Options() { return settings.Adapting(); }
};

TEST_F(SwitchInputTest, AKeyCountsOnlyOnceHeldForTheAcceptanceTimeAndThen) {
    Options().SetNumber(Adapt::AcceptMs, 200);
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();

    // Held 50 ms: refused.
    SendKey(window, QEvent::KeyPress, Qt::Key_Return, 1000);
    QTest::qWait(50);
    SendKey(window, QEvent::KeyRelease, Qt::Key_Return, 1050);
    QTest::qWait(300);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
    EXPECT_EQ(window.Rules().InputGate, 1);

    // Held on: it counts while still down, once its time has passed.
    QElapsedTimer held;
    held.start();
    SendKey(window, QEvent::KeyPress, Qt::Key_Return, 2000);
    ASSERT_TRUE(WaitUntil([&] { return Shown(window) == QStringLiteral("b.jpg"); }));
    EXPECT_GE(held.elapsed(), 200);
    EXPECT_EQ(platform.sounds, QStringList({"a.wav", "b.wav"}));
    SendKey(window, QEvent::KeyRelease, Qt::Key_Return, 2400);

    // Esc is the adult's and closes at once.
    SendKey(window, QEvent::KeyPress, Qt::Key_Escape, 3000);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(SwitchInputTest, AClickMustBeHeldForTheAcceptanceTimeToo) {
    Options().SetNumber(Adapt::AcceptMs, 200);
    TFormBildVal window(library, settings);
    StoppedTimer(window);
    window.show();
    ImageView* arrow = View(window, "Image2");

    QTest::mouseClick(arrow, Qt::LeftButton);
    QTest::qWait(300);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));

    QElapsedTimer held;
    held.start();
    QTest::mousePress(arrow, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return Shown(window) == QStringLiteral("b.jpg"); }));
    EXPECT_GE(held.elapsed(), 200);
    QTest::mouseRelease(arrow, Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));

    // The picture's sound is held for as well.
    Tick(window, 2);
    QTest::mousePress(View(window), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return platform.sounds.contains(QStringLiteral("b.wav")); }));
    QTest::mouseRelease(View(window), Qt::LeftButton);
}

TEST_F(SwitchInputTest, AHeldKeyActsOnceWhateverItsRepeatsUntilItIsReleased) {
    struct Case {
        const char* what;
        bool onePerPress;
        QStringList shown;
    };
    const Case cases[] = {
        {"without the rule each repeat past the key time advances", false, {"b.jpg", "c.jpg"}},
        {"with the rule the held key advances once", true, {"b.jpg", "b.jpg"}},
    };
    for (const Case& c : cases) {
        library.lboxFiles.SetItemIndex(0);
        Options().SetFlag(Adapt::OnePerPress, c.onePerPress);
        TFormBilder window(library, settings);
        StoppedTimer(window);
        window.show();
        QStringList shown;
        SendKey(window, QEvent::KeyPress, Qt::Key_Right, 100);
        shown << Shown(window);
        Tick(window, 2);  // the key time has passed
        // The first repeat of a held key comes unmarked, the later ones marked.
        SendKey(window, QEvent::KeyRelease, Qt::Key_Right, 760);
        SendKey(window, QEvent::KeyPress, Qt::Key_Right, 760);
        SendKey(window, QEvent::KeyRelease, Qt::Key_Right, 800, true);
        SendKey(window, QEvent::KeyPress, Qt::Key_Right, 800, true);
        shown << Shown(window);
        EXPECT_EQ(shown, c.shown) << c.what;

        // Released, the key acts again.
        SendKey(window, QEvent::KeyRelease, Qt::Key_Right, 3000);
        Tick(window, 2);
        SendKey(window, QEvent::KeyPress, Qt::Key_Right, 3500);
        EXPECT_NE(Shown(window), shown.last()) << c.what;
        window.close();
    }
}

// Lets events run until `done` holds, for at most five seconds.
bool Within(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > 5000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// A virtual gamepad of SDL, plugged in while the service watches.
class VirtualPad {
public:
    VirtualPad(Gamepads& pads, SDL_JoystickType type) : pads_(pads) {
        index_ = SDL_JoystickAttachVirtual(type, 0, 4, 0);
        EXPECT_GE(index_, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index_);
        EXPECT_NE(joystick_, nullptr) << SDL_GetError();
        EXPECT_TRUE(Within([this] { return pads_.Devices().size() == 1; }));
    }
    ~VirtualPad() { Unplug(); }

    void Unplug() {
        if (joystick_ == nullptr) {
            return;
        }
        SDL_JoystickClose(joystick_);
        SDL_JoystickDetachVirtual(index_);
        joystick_ = nullptr;
        EXPECT_TRUE(Within([this] { return pads_.Devices().isEmpty(); }));
    }

    // Presses button `button` (from 1) and lets it go, each once the service has
    // seen it: SDL reads the state of a virtual button when it looks.
    void Press(int button) {
        Set(button, true);
        Set(button, false);
    }
    // Puts button `button` down or up, once the service has seen it.
    void Set(int button, bool down) {
        bool seen = false;
        const QMetaObject::Connection watch = QObject::connect(
            &pads_, &Gamepads::Button, &pads_,
            [&seen, button, down](const QString&, int b, bool d) {
                seen = seen || (b == button && d == down);
            },
            Qt::DirectConnection);
        SDL_JoystickSetVirtualButton(joystick_, button - 1, down ? 1 : 0);
        EXPECT_TRUE(Within([&seen] { return seen; })) << button << down;
        QObject::disconnect(watch);
    }

private:
    Gamepads& pads_;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

// The service that the window took, once SDL watches.
std::shared_ptr<Gamepads> Watching() {
    std::shared_ptr<Gamepads> pads = Gamepads::Use();
    EXPECT_TRUE(Within([&pads] { return pads->IsReady(); }));
    return pads;
}

TEST_F(SwitchInputTest, AGamepadOrJoystickButtonAdvancesTheShowAndComesBackWhenReplugged) {
    for (const SDL_JoystickType type :
         {SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_JOYSTICK_TYPE_UNKNOWN}) {
        library.lboxFiles.SetItemIndex(0);
        TFormBilder window(library, settings);
        StoppedTimer(window);
        window.show();
        const std::shared_ptr<Gamepads> pads = Watching();
        {
            VirtualPad pad(*pads, type);
            pad.Press(1);
            EXPECT_TRUE(Within([&] { return Shown(window) == QStringLiteral("b.jpg"); })) << type;
            // With "-- Any key --" every button advances.
            Tick(window, 2);
            pad.Press(2);
            EXPECT_TRUE(Within([&] { return Shown(window) == QStringLiteral("c.jpg"); })) << type;
            pad.Unplug();
        }
        // Unplugged, then back: the same buttons act again.
        Tick(window, 2);
        VirtualPad again(*pads, type);
        again.Press(1);
        EXPECT_TRUE(Within([&] { return Shown(window) == QStringLiteral("a.jpg"); })) << type;
        EXPECT_TRUE(platform.failures.isEmpty());
        window.close();
    }
}

TEST_F(SwitchInputTest, InThePictureChoiceButtonTwoPlaysTheSoundAndButtonOneGoesOn) {
    TFormBildVal window(library, settings);
    StoppedTimer(window);
    window.show();
    const std::shared_ptr<Gamepads> pads = Watching();
    VirtualPad pad(*pads, SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    pad.Press(2);
    EXPECT_TRUE(Within([&] { return platform.sounds.contains(QStringLiteral("a.wav")); }));
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
    Tick(window, 2);
    pad.Press(1);
    EXPECT_TRUE(Within([&] { return Shown(window) == QStringLiteral("b.jpg"); }));

    // With an advance key of its own, other buttons do nothing; button 1 still goes on.
    settings.SetText(Setting::ComboBoxBildKey, QStringLiteral("VK_SPACE"));
    Tick(window, 2);
    pad.Press(3);
    QTest::qWait(50);
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));
    EXPECT_EQ(window.Rules().InputGate, 1);
}

TEST_F(SwitchInputTest, ButtonsAreHeldForTheAcceptanceTimeAndOffWithoutTheOption) {
    Options().SetNumber(Adapt::AcceptMs, 150);
    {
        TFormBilder window(library, settings);
        StoppedTimer(window);
        window.show();
        const std::shared_ptr<Gamepads> pads = Watching();
        VirtualPad pad(*pads, SDL_JOYSTICK_TYPE_GAMECONTROLLER);
        pad.Press(1);  // let go as soon as it was seen
        QTest::qWait(250);
        EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
        QElapsedTimer held;
        held.start();
        pad.Set(1, true);
        EXPECT_TRUE(Within([&] { return Shown(window) == QStringLiteral("b.jpg"); }));
        EXPECT_GE(held.elapsed(), 150);
        pad.Set(1, false);
    }
    Options().SetFlag(Adapt::Pad, false);
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();
    // The window did not ask for the service: this is a new one, held here alone.
    EXPECT_EQ(Gamepads::Use().use_count(), 1);
}

// A key from a keyboard of its own, as the system names it.
void SendKeyFrom(QWidget& window, const QInputDevice& keyboard, Qt::Key key, quint64 stamp) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier, 40 + int(key & 0xff), 0, 0, QString(), false, 1,
                        &keyboard);
        event.setTimestamp(stamp + (type == QEvent::KeyRelease ? 30 : 0));
        QApplication::sendEvent(&window, &event);
    }
}

TEST_F(SwitchInputTest, OnlyTheLearnedKeyFromItsKeyboardPlaysAndEscStaysWithEveryKeyboard) {
    const QInputDevice child(QStringLiteral("Barnets kontakt"), 42,
                             QInputDevice::DeviceType::Keyboard);
    const QInputDevice& adult = *QInputDevice::primaryKeyboard();
    Options().SetText(Adapt::Switch,
                      LearnedSwitch::Key(QStringLiteral("VK_ENTER"), child.name()).Text());
    // The learned key advances whatever the advance key.
    settings.SetText(Setting::ComboBoxBildKey, QStringLiteral("VK_SPACE"));
    TFormBilder window(library, settings);
    StoppedTimer(window);
    window.show();

    SendKeyFrom(window, adult, Qt::Key_Space, 1000);
    SendKeyFrom(window, adult, Qt::Key_Return, 1100);
    SendKeyFrom(window, child, Qt::Key_Space, 1200);
    SendKeyFrom(window, adult, Qt::Key_Left, 1300);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
    EXPECT_EQ(window.Rules().InputGate, 1);
    EXPECT_EQ(library.lboxFiles.ItemIndex(), 0) << "the Left arrow steps back no more";
    SendKeyFrom(window, child, Qt::Key_Return, 1400);
    EXPECT_EQ(Shown(window), QStringLiteral("b.jpg"));

    // The mouse counts while its pointer shows.
    Tick(window, 2);
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("c.jpg"));
    settings.SetChecked(Setting::CheckBoxCursor, true);
    Tick(window, 2);
    QTest::mouseClick(View(window), Qt::LeftButton);
    EXPECT_EQ(Shown(window), QStringLiteral("c.jpg"));

    SendKeyFrom(window, adult, Qt::Key_Escape, 2000);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(SwitchInputTest, TheLearnedButtonOfItsPadAlonePlaysWhileThePadIsThere) {
    const std::shared_ptr<Gamepads> pads = Watching();
    VirtualPad pad(*pads, SDL_JOYSTICK_TYPE_GAMECONTROLLER);
    const QString guid = pads->Devices().value(0);
    Options().SetText(Adapt::Switch, LearnedSwitch::Pad(3, guid, pads->Name(guid)).Text());
    TFormBildVal window(library, settings);
    StoppedTimer(window);
    QSignalSpy missing(&window, &PlayWindow::SwitchMissing);
    window.show();
    QTest::keyClick(&window, Qt::Key_Return);
    pad.Press(1);
    pad.Press(2);
    QTest::qWait(50);
    EXPECT_EQ(Shown(window), QStringLiteral("a.jpg"));
    EXPECT_TRUE(platform.sounds.isEmpty());
    // Button 3 is the advance key now: the arrow.
    pad.Press(3);
    EXPECT_TRUE(Within([&] { return Shown(window) == QStringLiteral("b.jpg"); }));
    EXPECT_TRUE(missing.isEmpty());
}

TEST_F(SwitchInputTest, AMissingSwitchLeavesEveryDevicePlayingAndTheStartWindowTellsOnce) {
    SwitchNote note;
    Options().SetText(
        Adapt::Switch,
        LearnedSwitch::Pad(1, QStringLiteral("0300dead"), QStringLiteral("Röda knappen")).Text());
    for (int game = 0; game < 2; ++game) {
        TFormBilder window(library, settings);
        StoppedTimer(window);
        note.Watch(window);
        QSignalSpy missing(&window, &PlayWindow::SwitchMissing);
        window.show();
        // Known once SDL has looked at the pads.
        ASSERT_TRUE(Within([&] { return missing.size() == 1; })) << game;
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_TRUE(Within([&] { return library.lboxFiles.ItemIndex() == game + 1; })) << game;
        window.close();
        note.Tell();
    }
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages.value(0).contains(QStringLiteral("Knapp 1 på Röda knappen")));
}

}  // namespace
