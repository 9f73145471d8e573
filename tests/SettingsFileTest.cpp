/*
 * Tests how a Settings model is loaded from and saved to the [CAPS] section of "Pomilo.ini". The
 * tests cover the defaults without a file, the reading of single values, the exact bytes that Save
 * writes, and failed saves that must leave the old file as it was. The setting tables below run in
 * the order of the file's keys, and the expected values are matched to them by index, so the two
 * must change together.
 */
#include "settings/SettingsFile.h"

#include "TempFolder.h"
#include "TestHome.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/resource.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// In the order of the keys from BytBck to StartShowAll. Index 3, for example, is CheckBoxStrech,
// which the file calls BildMax.
constexpr Setting kCheckBoxes[] = {
    Setting::CheckBoxColor,   Setting::CheckBoxLjud,   Setting::CheckBoxAnySound,
    Setting::CheckBoxStrech,  Setting::CheckBoxTime,   Setting::CheckBoxDir,
    Setting::CheckBoxAvsluta, Setting::CheckBoxCursor, Setting::CheckBoxStart,
};
// In the order of the keys from BildTimeSec to SpelVal, which follow the check boxes in the file.
// Index 4, for example, is KeyTime.
constexpr Setting kTexts[] = {
    Setting::ComboBoxTime, Setting::ComboBoxLjudKey,   Setting::ComboBoxBildKey, Setting::EditDir,
    Setting::KeyTime,      Setting::ComboBoxTextColor, Setting::ComboBoxSpelVal,
};

// The marker keeps a file that cannot be opened apart from an empty one, so a comparison with
// empty content would not pass by mistake.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Records every Changed report of a settings model.
struct ChangeLog {
    // The connection holds `this` and has no context object, so the log must stay in place for as
    // long as the settings can report a change.
    explicit ChangeLog(Settings& settings) {
        QObject::connect(&settings, &Settings::Changed,
                         [this](Setting setting) { changes.push_back(setting); });
    }
    std::vector<Setting> changes;
};

// Settings loaded from a "Pomilo.ini" with the given content.
class SettingsFileLoad : public testing::Test {
protected:
    // Each call replaces the file but keeps the same Settings object, so values from an earlier
    // load remain as the starting point of the next.
    void Load(const QByteArray& content) {
        SettingsFile::Load(settings, folder.Write(QStringLiteral("Pomilo.ini"), content));
    }

    TempFolder folder;
    Settings settings;
};

}  // namespace

TEST(SettingsFile, WithoutAFileEverySettingKeepsItsDefault) {
    // No Music folder is made in this home, so EditDir is expected to fall back to the Musik
    // folder beside the program.
    const TestHome home;
    TempFolder folder;
    // A folder that bears the file's name has to count as no file, just like a missing one.
    folder.MakeDir(QStringLiteral("AsFolder/Pomilo.ini"));
    for (const char* place : {"Pomilo.ini", "AsFolder/Pomilo.ini"}) {
        Settings settings;
        ChangeLog log(settings);
        SettingsFile::Load(settings, folder.PathOf(QString::fromLatin1(place)));
        EXPECT_TRUE(log.changes.empty()) << place;

        // Matched to kCheckBoxes by index: 3, 5, 6 and 8 are true, which are CheckBoxStrech,
        // CheckBoxDir, CheckBoxAvsluta and CheckBoxStart.
        const std::vector<bool> checked = {false, false, false, true, false,
                                           true,  true,  false, true};
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(settings.Checked(kCheckBoxes[i]), checked[i]) << place << " " << i;
        }
        // Save writes no key for these two, so they are not in kCheckBoxes and are checked on
        // their own.
        EXPECT_FALSE(settings.Checked(Setting::CheckBoxSmallPict));
        EXPECT_FALSE(settings.Checked(Setting::CheckBoxMusicCD));
        const QStringList texts = {
            "60",  "VK_SPACE", "-- Any key --", ProgramFolder::Path() + "Musik",
            "100", "clRed",    "Bildspel"};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(settings.Text(kTexts[i]), texts[i]) << place << " " << i;
        }
        // Both key lists start on their first entry, but the entries differ: VK_SPACE here and "--
        // Any key --" for ComboBoxBildKey.
        EXPECT_EQ(settings.SelectedIndex(Setting::ComboBoxLjudKey), 0);
        EXPECT_EQ(settings.SelectedEntry(Setting::ComboBoxLjudKey), QStringLiteral("VK_SPACE"));
        EXPECT_EQ(settings.SelectedIndex(Setting::ComboBoxBildKey), 0);
    }
}

TEST(SettingsFile, TheDefaultMusicFolderIsTheUsersWhereItExists) {
    const TestHome home;
    const QString music = home.folder.MakeDir(QStringLiteral("Music"));
    // Confirms that Qt takes the test's folder for the user's music folder; without that the next
    // check would say nothing.
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::MusicLocation), music);
    EXPECT_EQ(Settings().Text(Setting::EditDir), QDir::toNativeSeparators(music));
    // The folder is removed before another Settings object is made, which shows that the default
    // is worked out anew for each object.
    QDir(music).removeRecursively();
    // Where it does not exist, the sample tunes beside the program.
    const Settings settings;
    EXPECT_EQ(settings.Text(Setting::EditDir), ProgramFolder::Path() + "Musik");
}

// A file that exists but lacks the keys differs from no file at all: each missing value reads as
// "1" instead of keeping its default. "1" is not "T", so the check boxes end unchecked, and the
// texts become "1".
TEST_F(SettingsFileLoad, MissingKeysReadAsOneInTableOrder) {
    // An empty file, an empty section, and keys that stand in another section must give the same
    // result.
    for (const QByteArray& content : {QByteArray(), QByteArray("[CAPS]\r\n"),
                                      QByteArray("[Other]\r\nBytBck=T\r\nSpelDir=T\r\n")}) {
        // A new object for each content, so the log records changes from the defaults and not from
        // the round before.
        Settings loaded;
        ChangeLog log(loaded);
        SettingsFile::Load(loaded, folder.Write(QStringLiteral("Pomilo.ini"), content));
        for (Setting setting : kCheckBoxes) {
            EXPECT_FALSE(loaded.Checked(setting)) << content.constData();
        }
        for (Setting setting : kTexts) {
            EXPECT_EQ(loaded.Text(setting), QStringLiteral("1")) << content.constData();
        }
        // No entry equals "1", so nothing is selected, while Text still returns the "1" that was
        // read.
        for (Setting list : {Setting::ComboBoxLjudKey, Setting::ComboBoxBildKey}) {
            EXPECT_EQ(loaded.SelectedIndex(list), -1);
            EXPECT_EQ(loaded.SelectedEntry(list), QString());
        }
        // Only the settings that really change report it: the four check boxes that
        // are checked by default, then the seven texts.
        const std::vector<Setting> expected = {
            Setting::CheckBoxStrech,    Setting::CheckBoxDir,     Setting::CheckBoxAvsluta,
            Setting::CheckBoxStart,     Setting::ComboBoxTime,    Setting::ComboBoxLjudKey,
            Setting::ComboBoxBildKey,   Setting::EditDir,         Setting::KeyTime,
            Setting::ComboBoxTextColor, Setting::ComboBoxSpelVal,
        };
        // Compares order as well as content. Five of the nine check boxes are unchecked already
        // and stay silent, which leaves 4 + 7 = 11 reports.
        EXPECT_EQ(log.changes, expected) << content.constData();
    }
}

TEST_F(SettingsFileLoad, CheckBoxIsCheckedExactlyByCapitalT) {
    struct Case {
        QByteArray line;
        bool checked;
    };
    // Spaces around the key and the value are dropped, the key's case is ignored, and quotes
    // around the value are removed. What remains must be exactly "T", so "t", "True" and "TT"
    // leave the box unchecked.
    const Case cases[] = {
        {"BytBck=T", true},     {"BytBck=  T  ", true}, {"  bytbck   =T", true},
        {"BytBck=\"T\"", true}, {"BytBck=t", false},    {"BytBck=True", false},
        {"BytBck=1", false},    {"BytBck=", false},     {"BytBck=TT", false},
        {"BytBck=F", false},
    };
    for (const Case& c : cases) {
        // Starts from the opposite value, so a load that left the check box alone would fail the
        // case.
        settings.SetChecked(Setting::CheckBoxColor, !c.checked);
        Load("[CAPS]\r\n" + c.line + "\r\n");
        EXPECT_EQ(settings.Checked(Setting::CheckBoxColor), c.checked) << c.line.constData();
    }
}

TEST_F(SettingsFileLoad, KeyListSelectsTheEntryThatEqualsItsText) {
    struct Case {
        QByteArray line;
        Setting list;
        int index;
    };
    // The index depends on the list: "-- Any key --" comes first in ComboBoxBildKey and moves
    // VK_END to 2, while it is 1 in ComboBoxLjudKey. The comparison respects case, so "vk_end"
    // selects nothing.
    const Case cases[] = {
        {"LjudKey=VK_END", Setting::ComboBoxLjudKey, 1},
        {"LjudKey=VK_F1", Setting::ComboBoxLjudKey, 11},
        {"LjudKey=vk_end", Setting::ComboBoxLjudKey, -1},
        {"LjudKey=VK_ESCAPE", Setting::ComboBoxLjudKey, -1},
        {"LjudKey=-- Any key --", Setting::ComboBoxLjudKey, -1},
        {"BildKey=-- Any key --", Setting::ComboBoxBildKey, 0},
        {"BildKey=VK_END", Setting::ComboBoxBildKey, 2},
    };
    for (const Case& c : cases) {
        Load("[CAPS]\r\n" + c.line + "\r\n");
        // The text after the first equals sign: in "LjudKey=VK_END" the sign is at 7, so the text
        // starts at 8.
        const QString text = QString::fromLatin1(c.line.mid(c.line.indexOf('=') + 1));
        // The text is kept as read even when it equals no entry; only the selection shows the
        // mismatch.
        EXPECT_EQ(settings.Text(c.list), text);
        EXPECT_EQ(settings.SelectedIndex(c.list), c.index) << c.line.constData();
        EXPECT_EQ(settings.SelectedEntry(c.list), c.index < 0 ? QString() : text);
    }
}

TEST_F(SettingsFileLoad, CheckBoxDirReportsOnlyARealChange) {
    ChangeLog log(settings);
    // CheckBoxDir is checked by default, so T changes nothing and F in the second load gives the
    // single report.
    Load("[CAPS]\r\nSpelDir=T\r\n");
    // Counts this setting alone, because the keys missing from the file change other settings and
    // fill the log too.
    EXPECT_EQ(std::count(log.changes.begin(), log.changes.end(), Setting::CheckBoxDir), 0);
    Load("[CAPS]\r\nSpelDir=F\r\n");
    EXPECT_EQ(std::count(log.changes.begin(), log.changes.end(), Setting::CheckBoxDir), 1);
    EXPECT_FALSE(settings.Checked(Setting::CheckBoxDir));
}

TEST_F(SettingsFileLoad, FileNameMatchesWithoutRegardToCase) {
    // The file on disk is "pomilo.INI", while the load and the save below ask for "Pomilo.ini".
    folder.Write(QStringLiteral("pomilo.INI"), "[CAPS]\r\nSpelVal=Bildval\r\n");
    SettingsFile::Load(settings, folder.PathOf(QStringLiteral("Pomilo.ini")));
    EXPECT_EQ(settings.Text(Setting::ComboBoxSpelVal), QStringLiteral("Bildval"));
    settings.SetText(Setting::ComboBoxSpelVal, QStringLiteral("Bildspel"));
    SettingsFile::Save(settings, folder.PathOf(QStringLiteral("Pomilo.ini")));
    // Exactly one file may remain: Save has to write into the one it found and not create a second
    // beside it where the file system tells case apart.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList({"pomilo.INI"}));
    EXPECT_TRUE(Contents(folder.PathOf(QStringLiteral("pomilo.INI"))).contains("SpelVal=Bildspel"));
}

TEST(SettingsFile, SaveCreatesTheFileAndLoadsBackEveryValue) {
    TempFolder folder;
    const QString path = folder.PathOf(QStringLiteral("Pomilo.ini"));
    Settings saved;
    // Each value is the opposite of its default, so a key that Save or Load skipped would come
    // back wrong.
    const bool checked[9] = {true, true, true, false, true, false, false, true, false};
    for (int i = 0; i < 9; ++i) {
        saved.SetChecked(kCheckBoxes[i], checked[i]);
    }
    // These differ from the defaults too. The empty KeyTime shows that an empty value comes back
    // empty and is not taken for a missing key, which would read as "1".
    const QStringList texts = {"7", "VK_END", "Knappen", QStringLiteral("C:\\Musik\\åäö"),
                               "",  "clLime", "Bildval"};
    for (int i = 0; i < 7; ++i) {
        saved.SetText(kTexts[i], texts[i]);
    }
    // Set to differ from its default, so that the last check can tell that it was not stored.
    saved.SetChecked(Setting::CheckBoxSmallPict, true);
    SettingsFile::Save(saved, path);

    // Pins the layout byte for byte: CR LF after each line, backslashes written as they are, and
    // "åäö" as the single Windows-1252 bytes E5 E4 F6.
    EXPECT_EQ(Contents(path), QByteArray("[CAPS]\r\n"
                                         "BytBck=T\r\n"
                                         "LjudOn=T\r\n"
                                         "SlumpLjud=T\r\n"
                                         "BildMax=F\r\n"
                                         "BildTime=T\r\n"
                                         "SpelDir=F\r\n"
                                         "AvslutaKnapp=F\r\n"
                                         "ShowCursor=T\r\n"
                                         "StartShowAll=F\r\n"
                                         "BildTimeSec=7\r\n"
                                         "LjudKey=VK_END\r\n"
                                         "BildKey=Knappen\r\n"
                                         "EditDir=C:\\Musik\\\xe5\xe4\xf6\r\n"
                                         "KeyTime=\r\n"
                                         "TextColor=clLime\r\n"
                                         "SpelVal=Bildval\r\n"));

    // A new object starts from the defaults, so the values compared below can only come from the
    // file.
    Settings loaded;
    SettingsFile::Load(loaded, path);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(loaded.Checked(kCheckBoxes[i]), checked[i]) << i;
    }
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(loaded.Text(kTexts[i]), texts[i]) << i;
    }
    EXPECT_FALSE(loaded.Checked(Setting::CheckBoxSmallPict)) << "never saved";
}

TEST(SettingsFile, SaveRewritesItsKeysAndKeepsTheRest) {
    TempFolder folder;
    // The section and the key are spelled differently from what Save writes into a new file, and
    // the other section holds a BytBck that must not be touched.
    const QString path = folder.Write(QStringLiteral("Pomilo.ini"),
                                      "[Other]\r\nBytBck=x\r\n[caps]\r\nspeldir = T\r\n; mine\r\n");
    Settings settings;
    settings.SetChecked(Setting::CheckBoxDir, false);
    settings.SetText(Setting::EditDir, QStringLiteral("/music"));
    SettingsFile::Save(settings, path);
    // The existing key keeps its place and its spelling but loses the spaces around the equals
    // sign. The fifteen missing keys follow it in table order, and the comment line stays after
    // them.
    EXPECT_EQ(Contents(path), QByteArray("[Other]\r\nBytBck=x\r\n"
                                         "[caps]\r\n"
                                         "speldir=F\r\n"
                                         "BytBck=F\r\n"
                                         "LjudOn=F\r\n"
                                         "SlumpLjud=F\r\n"
                                         "BildMax=T\r\n"
                                         "BildTime=F\r\n"
                                         "AvslutaKnapp=T\r\n"
                                         "ShowCursor=F\r\n"
                                         "StartShowAll=T\r\n"
                                         "BildTimeSec=60\r\n"
                                         "LjudKey=VK_SPACE\r\n"
                                         "BildKey=-- Any key --\r\n"
                                         "EditDir=/music\r\n"
                                         "KeyTime=100\r\n"
                                         "TextColor=clRed\r\n"
                                         "SpelVal=Bildspel\r\n"
                                         "; mine\r\n"));
}

TEST(SettingsFile, ALineBreakInAValueIsRefusedAndTheFileKept) {
    TempFolder folder;
    const QByteArray old = "[CAPS]\r\nEditDir=/music\r\nSpelVal=Bildspel\r\n";
    const QString path = folder.Write(QStringLiteral("Pomilo.ini"), old);
    Settings settings;
    // Written as it stands, this value would end its line early and put "SpelVal=Bildval" on the
    // next one, which a later load would read as a setting.
    settings.SetText(Setting::EditDir, QStringLiteral("/media/usb/Musik\nSpelVal=Bildval"));
    try {
        SettingsFile::Save(settings, path);
        // Reached only when Save returns without throwing; ADD_FAILURE records that and lets the
        // remaining checks run.
        ADD_FAILURE() << "the save did not fail";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.Message(), QStringLiteral("Unable to save EditDir to ") +
                                         QDir::toNativeSeparators(path) +
                                         QStringLiteral(": the value holds a line break"));
    }
    EXPECT_EQ(Contents(path), old);
    // Loads the kept file again to show that the text after the line break did not reach SpelVal.
    Settings loaded;
    SettingsFile::Load(loaded, path);
    EXPECT_EQ(loaded.Text(Setting::ComboBoxSpelVal), QStringLiteral("Bildspel"));
}

TEST(SettingsFile, AValueOutsideWindows1252ComesBackAfterARestart) {
    TempFolder folder;
    const QString path = folder.PathOf(QStringLiteral("Pomilo.ini"));
    Settings saved;
    // Cyrillic letters have no Windows-1252 bytes, while the "åäö" below does. Both must survive
    // in the same file, and the test leaves open how they are stored.
    saved.SetText(Setting::EditDir, QStringLiteral("/home/anna/Музыка"));
    saved.SetText(Setting::ComboBoxBildKey, QStringLiteral("åäö"));
    saved.SetChecked(Setting::CheckBoxColor, true);
    SettingsFile::Save(saved, path);
    Settings loaded;
    SettingsFile::Load(loaded, path);
    // Walks the enum by number, which needs the saved settings to be its first kSavedSettingCount
    // values, counted from 0. Text and Checked are compared for each, whichever of the two the
    // setting uses.
    for (int i = 0; i < kSavedSettingCount; ++i) {
        const Setting setting = static_cast<Setting>(i);
        EXPECT_EQ(loaded.Text(setting), saved.Text(setting)) << i;
        EXPECT_EQ(loaded.Checked(setting), saved.Checked(setting)) << i;
    }
}

TEST(SettingsFile, FailedSaveLeavesTheOldFileByteForByte) {
    TempFolder folder;
    // The Extra key is not one that Save writes, so its loss would show that the file had been
    // replaced.
    const QByteArray old = "[CAPS]\r\nBytBck=T\r\nExtra=kept\r\n";
    const QString path = folder.Write(QStringLiteral("Pomilo.ini"), old);
    Settings settings;
    // The old content is 30 bytes, so the limit set below is 70; these 300 letters alone go beyond
    // it.
    settings.SetText(Setting::EditDir, QString(300, QLatin1Char('m')));
    const QString expected = QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(path);

    // A file size limit that lets the first keys through but not the whole file
    // makes the write fail even for a user whom no permission stops. The system's
    // answer to a write over the limit is SIGXFSZ, which by default ends the
    // process: the save runs in a child with that default.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            rlimit small{};
            getrlimit(RLIMIT_FSIZE, &small);
            small.rlim_cur = static_cast<rlim_t>(old.size() + 40);
            setrlimit(RLIMIT_FSIZE, &small);
            try {
                // The child's exit code tells the outcomes apart: 0 for the expected message, 1
                // for another Failure, and 2 when the save went through.
                SettingsFile::Save(settings, path);
            } catch (const Failure& failure) {
                // EXPECT_EXIT matches its pattern against the child's standard error, so the
                // message has to be printed there.
                std::fprintf(stderr, "%s\n", failure.what());
                std::exit(failure.Message() == expected ? 0 : 1);
            }
            std::exit(2);
        },
        testing::ExitedWithCode(0), "Unable to write to");

    // Checked in the parent, whose own file size limit was not changed, on the file that the child
    // left behind.
    EXPECT_EQ(Contents(path), old);
    // Hidden entries are listed too, so a temporary file left by the failed save would be noticed.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({"Pomilo.ini"}));
}
