#include "settings/Adaptation.h"

#include "TempFolder.h"
#include "settings/Settings.h"
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Loads a "Pomilo.ini" with the given content into `settings`, as the program does.
void Load(Settings& settings, const TempFolder& folder, const QByteArray& content) {
    SettingsFile::Load(settings, folder.Write(QStringLiteral("Pomilo.ini"), content));
}

TEST(Adaptation, AFileWithoutTheSectionReadsAsTheDefaultsNeverAsOne) {
    TempFolder folder;
    Settings settings;
    Load(settings, folder, "[CAPS]\r\nSpelVal=Bildval\r\n");
    const Adaptation& options = settings.Adapting();
    EXPECT_FALSE(options.Flag(Adapt::Lock));
    EXPECT_EQ(options.Number(Adapt::LockHoldMs), 3000);
    EXPECT_EQ(options.Number(Adapt::AcceptMs), 0);
    EXPECT_FALSE(options.Flag(Adapt::OnePerPress));
    EXPECT_TRUE(options.Flag(Adapt::Pad));
    EXPECT_EQ(options.Text(Adapt::Switch), QString());
    EXPECT_EQ(options.Number(Adapt::Scan), 0);
    EXPECT_EQ(options.Number(Adapt::ScanMs), 2000);
    EXPECT_FALSE(options.Flag(Adapt::Log));
    EXPECT_EQ(options.Text(Adapt::Player), QString());
    EXPECT_TRUE(options.AllDefault());
}

TEST(Adaptation, ValuesOutsideTheirRangeOrNoNumberReadAsTheDefault) {
    struct Case {
        const char* line;
        Adapt option;
        const char* read;
    };
    const Case cases[] = {
        {"Lock=T", Adapt::Lock, "T"},
        {"Lock=F", Adapt::Lock, "F"},
        {"Lock=1", Adapt::Lock, "F"},
        {"Lock=t", Adapt::Lock, "F"},
        {"Pad=F", Adapt::Pad, "F"},
        {"Pad=", Adapt::Pad, "T"},
        {"LockHoldMs=1000", Adapt::LockHoldMs, "1000"},
        {"LockHoldMs=10000", Adapt::LockHoldMs, "10000"},
        {"LockHoldMs=999", Adapt::LockHoldMs, "3000"},
        {"LockHoldMs=10001", Adapt::LockHoldMs, "3000"},
        {"LockHoldMs=fem", Adapt::LockHoldMs, "3000"},
        {"LockHoldMs=2500ms", Adapt::LockHoldMs, "3000"},
        {"LockHoldMs=+2500", Adapt::LockHoldMs, "3000"},
        {"LockHoldMs=99999999999999", Adapt::LockHoldMs, "3000"},
        {"LockHoldMs= 2500 ", Adapt::LockHoldMs, "2500"},  // blanks around values go
        {"AcceptMs=2000", Adapt::AcceptMs, "2000"},
        {"AcceptMs=-1", Adapt::AcceptMs, "0"},
        {"AcceptMs=2001", Adapt::AcceptMs, "0"},
        {"AcceptMs=200ms", Adapt::AcceptMs, "0"},
        {"OnePerPress=T", Adapt::OnePerPress, "T"},
        {"OnePerPress=ja", Adapt::OnePerPress, "F"},
        {"Scan=2", Adapt::Scan, "2"},
        {"Scan=3", Adapt::Scan, "0"},
        {"ScanMs=499", Adapt::ScanMs, "2000"},
        {"Player=Anna \"A\"; --", Adapt::Player, "Anna \"A\"; --"},
        {"Switch=kbd:65", Adapt::Switch, "kbd:65"},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        Settings settings;
        Load(settings, folder, QByteArray("[CAPS]\r\n[Anpassa]\r\n") + c.line + "\r\n");
        EXPECT_EQ(settings.Adapting().FileValue(c.option), QString::fromUtf8(c.read)) << c.line;
    }
}

TEST(Adaptation, TheSectionIsSavedOnceAnOptionLeavesItsDefault) {
    TempFolder folder;
    const QString path = folder.PathOf(QStringLiteral("Pomilo.ini"));
    Settings settings;
    SettingsFile::Save(settings, path);
    EXPECT_FALSE(Contents(path).contains("[Anpassa]")) << "the described file alone";

    settings.Adapting().SetFlag(Adapt::Lock, true);
    settings.Adapting().SetNumber(Adapt::LockHoldMs, 5000);
    settings.Adapting().SetText(Adapt::Player, QString::fromUtf8("Åsa"));
    SettingsFile::Save(settings, path);
    EXPECT_TRUE(
        Contents(path).endsWith("[Anpassa]\r\nLock=T\r\nLockHoldMs=5000\r\nAcceptMs=0\r\n"
                                "OnePerPress=F\r\nPad=T\r\nSwitch=\r\nScan=0\r\n"
                                "ScanMs=2000\r\nLog=F\r\nPlayer=\xc5sa\r\n"))
        << Contents(path).toStdString();
    Settings loaded;
    SettingsFile::Load(loaded, path);
    for (int i = 0; i < kAdaptCount; ++i) {
        EXPECT_EQ(loaded.Adapting().FileValue(static_cast<Adapt>(i)),
                  settings.Adapting().FileValue(static_cast<Adapt>(i)))
            << i;
    }

    // Back at the defaults, a file that has the section keeps it, with them.
    settings.Adapting().Reset();
    SettingsFile::Save(settings, path);
    EXPECT_TRUE(Contents(path).contains("[Anpassa]\r\nLock=F\r\nLockHoldMs=3000\r\n"));
}

// A player's name of any characters comes back as it was typed: a character that
// Windows-1252 lacks makes the whole file Unicode.
TEST(Adaptation, APlayersNameOfAnyCharactersIsKept) {
    TempFolder folder;
    const QString path = folder.PathOf(QStringLiteral("Pomilo.ini"));
    Settings settings;
    const QString name = QString::fromUtf8("Bo \"😀\"; -- Ω");
    settings.Adapting().SetText(Adapt::Player, name);
    SettingsFile::Save(settings, path);
    Settings loaded;
    SettingsFile::Load(loaded, path);
    EXPECT_EQ(loaded.Adapting().Text(Adapt::Player), name);
}

TEST(Adaptation, ANumberOutsideItsRangeTakesTheDefaultAndOnlyRealChangesAreTold) {
    Adaptation options;
    std::vector<Adapt> changes;
    QObject::connect(&options, &Adaptation::Changed,
                     [&changes](Adapt option) { changes.push_back(option); });
    options.SetNumber(Adapt::AcceptMs, 200);
    options.SetNumber(Adapt::AcceptMs, 200);
    options.SetNumber(Adapt::ScanMs, 20);
    EXPECT_EQ(options.Number(Adapt::ScanMs), 2000);
    options.SetNumber(Adapt::AcceptMs, 5000);
    EXPECT_EQ(options.Number(Adapt::AcceptMs), 0);
    options.SetFlag(Adapt::Pad, true);
    EXPECT_EQ(changes, (std::vector<Adapt>{Adapt::AcceptMs, Adapt::AcceptMs}));
    EXPECT_EQ(Adaptation::Least(Adapt::LockHoldMs), 1000);
    EXPECT_EQ(Adaptation::Most(Adapt::LockHoldMs), 10000);
    EXPECT_EQ(Adaptation::Default(Adapt::ScanMs), 2000);
}

}  // namespace
