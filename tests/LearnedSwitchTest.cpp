#include "settings/LearnedSwitch.h"

#include <gtest/gtest.h>

namespace {

using Use = LearnedSwitch::Use;
using Source = LearnedSwitch::Input::Source;

const QString kSwitchBox = QStringLiteral("USB Switch Interface");
const QString kAdultKeyboard = QStringLiteral("AT Translated Set 2 keyboard");
const QString kPadGuid = QStringLiteral("030000005e0400008e02000010010000");

TEST(LearnedSwitch, OnlyTheLearnedKeyOrButtonCountsAndItAdvances) {
    const LearnedSwitch key = LearnedSwitch::Key(QStringLiteral("VK_ENTER"), kSwitchBox);
    const LearnedSwitch pad = LearnedSwitch::Pad(2, kPadGuid, QStringLiteral("Xbox"));
    const struct {
        const LearnedSwitch* learned;
        Source source;
        QString device;
        const char* keyName;
        int button;
        bool keyboardsApart;
        bool pointerHidden;
        Use use;
    } cases[] = {
        // None learned: every input plays as ever, the pointer hidden or not.
        {nullptr, Source::Key, kAdultKeyboard, "VK_A", 0, true, true, Use::AsUsual},
        {nullptr, Source::Pad, kPadGuid, "", 3, true, true, Use::AsUsual},
        {nullptr, Source::Mouse, "", "", 0, true, true, Use::AsUsual},
        // A learned key: that key from that keyboard only.
        {&key, Source::Key, kSwitchBox, "VK_ENTER", 0, true, false, Use::Advance},
        {&key, Source::Key, kSwitchBox, "VK_SPACE", 0, true, false, Use::Ignore},
        {&key, Source::Key, kAdultKeyboard, "VK_ENTER", 0, true, false, Use::Ignore},
        {&key, Source::Key, kAdultKeyboard, "VK_SPACE", 0, true, false, Use::Ignore},
        // Where keyboards cannot be told apart, the key counts from every keyboard.
        {&key, Source::Key, kAdultKeyboard, "VK_ENTER", 0, false, false, Use::Advance},
        {&key, Source::Key, kAdultKeyboard, "VK_SPACE", 0, false, false, Use::Ignore},
        {&key, Source::Pad, kPadGuid, "", 1, true, false, Use::Ignore},
        // The mouse counts while its pointer shows.
        {&key, Source::Mouse, "", "", 0, true, false, Use::AsUsual},
        {&key, Source::Mouse, "", "", 0, true, true, Use::Ignore},
        // A learned button: that button of that pad only, whatever it did before.
        {&pad, Source::Pad, kPadGuid, "", 2, true, false, Use::Advance},
        {&pad, Source::Pad, kPadGuid, "", 1, true, false, Use::Ignore},
        {&pad, Source::Pad, QStringLiteral("03000000other"), "", 2, true, false, Use::Ignore},
        {&pad, Source::Key, kSwitchBox, "VK_ENTER", 0, false, false, Use::Ignore},
        {&pad, Source::Mouse, "", "", 0, true, true, Use::Ignore},
    };
    const LearnedSwitch none;
    for (const auto& c : cases) {
        const LearnedSwitch& learned = c.learned != nullptr ? *c.learned : none;
        LearnedSwitch::Input input{c.source, c.device, QString::fromLatin1(c.keyName), c.button};
        EXPECT_EQ(learned.Of(input, c.keyboardsApart, c.pointerHidden), c.use)
            << learned.Text().toStdString() << " / " << c.device.toStdString() << " " << c.keyName
            << " " << c.button << " apart " << c.keyboardsApart << " hidden " << c.pointerHidden;
    }
}

TEST(LearnedSwitch, TheOptionsTextKeepsTheSwitchAndAnythingElseIsNone) {
    const struct {
        LearnedSwitch learned;
        const char* text;
        const char* caption;
    } cases[] = {
        {LearnedSwitch::Key(QStringLiteral("VK_SPACE"), kSwitchBox),
         "key:VK_SPACE:USB Switch Interface", "Tangenten VK_SPACE på USB Switch Interface"},
        // A colon, a percent sign and letters outside ASCII survive the file.
        {LearnedSwitch::Key(QStringLiteral("VK_SHIFT+:"), QStringLiteral("Låda 100%: A")),
         "key:VK_SHIFT+%3A:L%C3%A5da 100%25%3A A", "Tangenten VK_SHIFT+: på Låda 100%: A"},
        {LearnedSwitch::Pad(1, kPadGuid, QStringLiteral("Xbox 360 Controller")),
         "pad:1:030000005e0400008e02000010010000:Xbox 360 Controller",
         "Knapp 1 på Xbox 360 Controller"},
        {LearnedSwitch::Pad(12, kPadGuid, QString()), "pad:12:030000005e0400008e02000010010000:",
         "Knapp 12 på 030000005e0400008e02000010010000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.learned.Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(c.learned.Caption(), QString::fromUtf8(c.caption));
        const LearnedSwitch read = LearnedSwitch::FromText(QString::fromUtf8(c.text));
        EXPECT_EQ(read.KindOf(), c.learned.KindOf());
        EXPECT_EQ(read.Text(), c.learned.Text());
        EXPECT_EQ(read.Caption(), c.learned.Caption());
    }
    for (const char* bad : {"", "key:", "key::Box", "key:VK_A", "key:VK_A:Box:more", "pad:0:g:n",
                            "pad:x:g:n", "pad:1::n", "pad:1:g", "mouse:1:2", "KEY:VK_A:Box"}) {
        const LearnedSwitch read = LearnedSwitch::FromText(QString::fromLatin1(bad));
        EXPECT_EQ(read.KindOf(), LearnedSwitch::Kind::None) << bad;
        EXPECT_EQ(read.Text(), QString()) << bad;
        EXPECT_EQ(read.Of({Source::Key, kSwitchBox, QStringLiteral("VK_A"), 0}, true, true),
                  Use::AsUsual)
            << bad;
    }
}

TEST(LearnedSwitch, IsThereWhenItsKeyboardOrPadIsPluggedIn) {
    const LearnedSwitch key = LearnedSwitch::Key(QStringLiteral("VK_ENTER"), kSwitchBox);
    const LearnedSwitch pad = LearnedSwitch::Pad(1, kPadGuid, QStringLiteral("Xbox"));
    const QStringList both{kAdultKeyboard, kSwitchBox};
    const QStringList adultOnly{kAdultKeyboard};
    EXPECT_TRUE(key.IsPresent(both, {}));
    EXPECT_FALSE(key.IsPresent(adultOnly, {kPadGuid}));
    // A system that does not list its keyboards: the key is taken as there.
    EXPECT_TRUE(key.IsPresent(std::nullopt, {}));
    EXPECT_TRUE(pad.IsPresent(adultOnly, {QStringLiteral("0300other"), kPadGuid}));
    EXPECT_FALSE(pad.IsPresent(std::nullopt, {}));
    EXPECT_FALSE(pad.IsPresent(both, {QStringLiteral("0300other")}));
    EXPECT_TRUE(LearnedSwitch().IsPresent(QStringList(), {}));
}

}  // namespace
