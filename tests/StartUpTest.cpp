#include "ProgramWindows.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>
#include <QFile>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(StartUp, WithoutASettingsFileTheDefaultsHoldAndNothingIsSaved) {
    ProgramWindows windows;
    EXPECT_EQ(FormMain, windows.formMain);
    EXPECT_EQ(frmInstallningar, windows.settingsWindow);
    EXPECT_EQ(windows.formMain->windowTitle(), "Pomilo - Start");
    EXPECT_FALSE(windows.settingsWindow->isVisible());
    EXPECT_EQ(windows.formMain->Library().CurrentDir, ProgramFolder::Path());
    EXPECT_TRUE(windows.settings.Checked(Setting::CheckBoxDir));
    EXPECT_EQ(windows.settings.Text(Setting::ComboBoxSpelVal), "Bildspel");

    windows.ShowStart();
    EXPECT_EQ(windows.formMain->Library().PlayMode, 0);
    windows.settingsWindow->ShowSettings();
    windows.formMain->close();
    EXPECT_FALSE(QFile::exists(windows.iniPath));
    EXPECT_TRUE(windows.platform.failures.isEmpty());
}

TEST(StartUp, AFileOfOnlyTheSectionLeavesEveryKeyAtOne) {
    ProgramWindows windows({"[CAPS]"});
    EXPECT_FALSE(windows.settings.Checked(Setting::CheckBoxStart));
    EXPECT_TRUE(windows.Main("lboxFiles")->isVisibleTo(windows.formMain));
    windows.ShowStart();
    EXPECT_EQ(windows.formMain->Library().PlayMode, 1);  // "1" is not "Bildspel"
    const QByteArray before = ReadAll(windows.iniPath);
    windows.formMain->close();
    EXPECT_EQ(ReadAll(windows.iniPath), before);
}

}  // namespace
