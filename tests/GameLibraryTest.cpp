#include "RecordingPictureView.h"
#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "library/GameLibrary.h"
#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

namespace {

class GameLibraryTest : public testing::Test {
protected:
    GameLibraryTest() : library(settings, preview) {
        library.OpenPlayWindow = [this](int mode) {
            opened.append(QStringLiteral("%1:%2").arg(mode).arg(library.lboxFiles.ItemIndex()));
        };
    }

    // Makes `path` the current folder of the library, as entering it would.
    void Enter(const QString& path) {
        library.CurrentDir = path;
        ASSERT_TRUE(FileSystem::SetCurrentDir(path));
        library.LoadFiles();
    }

    RecordingPlatform platform;
    TempFolder root;
    Settings settings;
    RecordingPictureView preview;
    GameLibrary library;
    QStringList opened;
};

TEST_F(GameLibraryTest, StartsInTheProgramFolderWithNothingToPlay) {
    library.FormCreate();
    EXPECT_EQ(library.CurrentDir, ProgramFolder::Path());
    EXPECT_TRUE(library.CurrentDir.endsWith(FileSystem::Separator()));
    EXPECT_EQ(library.FolderLine(), library.CurrentDir);
    EXPECT_EQ(library.PlayMode, 0);
    EXPECT_TRUE(library.lboxFiles.IsEmpty());
    EXPECT_TRUE(library.LBoxLjudFiles.IsEmpty());
    EXPECT_FALSE(library.PlayButtonsEnabled());
    EXPECT_EQ(library.LBoxColor.ItemIndex(), -1);
    ASSERT_FALSE(library.ListBoxDir.IsEmpty());
    EXPECT_EQ(library.ListBoxDir.Item(0), "..");
    EXPECT_EQ(library.ListBoxDir.ItemIndex(), -1);
    for (const QString& name : library.ListBoxDir.Items()) {
        EXPECT_NE(name, ".");
        EXPECT_TRUE(QFileInfo(library.CurrentDir + name).isDir()) << name.toStdString();
    }
}

TEST_F(GameLibraryTest, FolderListHoldsOnlyPlainFolders) {
    root.MakeDir("game/Beta");
    root.MakeDir("game/alfa");
    root.MakeDir("game/.hidden");
    root.MakeDir("game/x.jpg");
    root.Write("game/notes.txt");
    QFile::link(root.PathOf("game/alfa"), root.PathOf("game/link"));
    library.CurrentDir = root.PathOf("game");
    library.LoadDir();
    EXPECT_EQ(library.ListBoxDir.Items(), QStringList({"..", "alfa", "Beta", "x.jpg"}));
    EXPECT_EQ(library.FolderLine(), root.PathOf("game"));
}

TEST_F(GameLibraryTest, FilesAreListedSortedWithCursorsOnTheFirst) {
    for (const char* name :
         {"g/b.jpg", "g/a.bmp", "g/C.jpg", "g/.dold.JPG", "g/ljud.WAV", "g/a.wav", "g/text.txt"}) {
        root.Write(name);
    }
    root.MakeDir("g/x.jpg");
    Enter(root.PathOf("g"));
    EXPECT_EQ(library.lboxFiles.Items(), QStringList({".dold.JPG", "a.bmp", "b.jpg", "C.jpg"}));
    EXPECT_EQ(library.LBoxLjudFiles.Items(), QStringList({"a.wav", "ljud.WAV"}));
    EXPECT_EQ(library.lboxFiles.ItemIndex(), 0);
    EXPECT_EQ(library.LBoxLjudFiles.ItemIndex(), 0);
    EXPECT_TRUE(library.PlayButtonsEnabled());
    EXPECT_EQ(library.ListBoxDir.Items(), QStringList({"..", "x.jpg"}));
}

TEST_F(GameLibraryTest, PlayButtonsFollowThePicturesOnly) {
    root.Write("bmp/a.bmp");
    root.Write("sounds/a.wav");
    Enter(root.PathOf("bmp"));
    EXPECT_TRUE(library.PlayButtonsEnabled());
    Enter(root.PathOf("sounds"));
    EXPECT_FALSE(library.PlayButtonsEnabled());
    EXPECT_EQ(library.lboxFiles.ItemIndex(), -1);
    EXPECT_EQ(library.LBoxLjudFiles.ItemIndex(), 0);
}

TEST_F(GameLibraryTest, EnteringFoldersAndGoingUp) {
    root.Write("Spel/Djur/katt.jpg");
    Enter(root.PathOf("Spel"));
    library.ListBoxDir.SetItemIndex(library.ListBoxDir.Items().indexOf("Djur"));
    library.ListBoxDirClick();
    EXPECT_EQ(library.CurrentDir, root.PathOf("Spel/Djur"));
    EXPECT_EQ(FileSystem::GetCurrentDir(), root.PathOf("Spel/Djur"));
    EXPECT_EQ(library.lboxFiles.Items(), QStringList({"katt.jpg"}));
    EXPECT_EQ(library.ListBoxDir.ItemIndex(), -1);

    library.ListBoxDir.SetItemIndex(0);  // ".."
    library.ListBoxDirClick();
    EXPECT_EQ(library.CurrentDir, root.PathOf("Spel"));
    EXPECT_FALSE(library.CurrentDir.endsWith(FileSystem::Separator()));
    EXPECT_TRUE(library.lboxFiles.IsEmpty());
}

TEST_F(GameLibraryTest, FolderChangeThatFailsFollowsTheCurrentFolder) {
    root.MakeDir("a/gone");
    root.Write("b/bild.jpg");
    Enter(root.PathOf("a"));
    library.ListBoxDir.SetItemIndex(library.ListBoxDir.Items().indexOf("gone"));
    QDir(root.PathOf("a/gone")).removeRecursively();
    ASSERT_TRUE(FileSystem::SetCurrentDir(root.PathOf("b")));
    library.ListBoxDirClick();
    EXPECT_EQ(library.CurrentDir, root.PathOf("b"));
    EXPECT_EQ(library.lboxFiles.Items(), QStringList({"bild.jpg"}));
    EXPECT_TRUE(platform.failures.isEmpty());

    // With nothing highlighted the lists are reloaded from the current folder.
    library.CurrentDir = root.PathOf("a");
    library.ListBoxDirClick();
    EXPECT_EQ(library.CurrentDir, root.PathOf("b"));
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(GameLibraryTest, UpAndDownMoveTheHighlightWithoutWrapping) {
    struct Case {
        int folders;  // entries besides ".."
        int before;
        int afterUp;
        int afterDown;
    };
    const Case cases[] = {
        {-1, -1, -1, -1},  // empty list
        {2, -1, 0, 0},    {0, 0, 0, 0}, {1, 0, 0, 1}, {4, 2, 1, 3}, {4, 4, 3, 4},
    };
    for (const Case& c : cases) {
        for (const bool up : {true, false}) {
            library.ListBoxDir.Clear();
            for (int i = -1; i < c.folders; ++i) {
                library.ListBoxDir.Add(i < 0 ? QStringLiteral("..") : QStringLiteral("f%1").arg(i));
            }
            library.ListBoxDir.SetItemIndex(c.before);
            up ? library.BitBtn7Click() : library.BitBtn8Click();
            EXPECT_EQ(library.ListBoxDir.ItemIndex(), up ? c.afterUp : c.afterDown)
                << "entries " << c.folders + 1 << " from " << c.before << (up ? " up" : " down");
        }
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(GameLibraryTest, OpenStartEntersTheHighlightedFolderAndStartsItsGame) {
    root.Write("Spel/Djur/katt.jpg");
    root.Write("Spel/Djur/hund.jpg");
    root.MakeDir("Spel/Tom/Under");
    Enter(root.PathOf("Spel"));
    library.SetPlayMode(1);

    library.ListBoxDir.SetItemIndex(library.ListBoxDir.Items().indexOf("Tom"));
    library.BitBtn9Click();  // a folder without pictures is only entered
    EXPECT_EQ(library.CurrentDir, root.PathOf("Spel/Tom"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(library.PlayMode, 1);

    library.ListBoxDir.SetItemIndex(0);
    library.ListBoxDirClick();
    library.ListBoxDir.SetItemIndex(library.ListBoxDir.Items().indexOf("Djur"));
    library.BitBtn9Click();
    EXPECT_EQ(library.CurrentDir, root.PathOf("Spel/Djur"));
    EXPECT_EQ(opened, QStringList({"1:0"}));

    library.SetPlayMode(0);
    library.BitBtn9Click();  // nothing highlighted: the current game starts at once
    EXPECT_EQ(opened, QStringList({"1:0", "0:0"}));
}

TEST_F(GameLibraryTest, PlayButtonsSetTheModeEvenWithoutPictures) {
    QList<int> modes;
    QObject::connect(&library, &GameLibrary::PlayModeChanged,
                     [&](int mode) { modes.append(mode); });
    library.BitBtn5Click();
    library.BitBtn1Click();
    EXPECT_EQ(modes, QList<int>({1, 0}));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(GameLibraryTest, ChoosingAFolderMakesItCurrent) {
    root.Write("vald/bild.bmp");
    library.CurrentDir = root.Path();
    library.BitBtn4Click();  // the recorder cancels
    EXPECT_EQ(library.CurrentDir, root.Path());
    EXPECT_EQ(platform.chooserStarts, QStringList({root.Path()}));

    platform.chooser = [this](QString& folder) {
        folder = root.PathOf("vald");
        return true;
    };
    library.BitBtn4Click();
    EXPECT_EQ(library.CurrentDir, root.PathOf("vald"));
    EXPECT_EQ(FileSystem::GetCurrentDir(), root.PathOf("vald"));
    EXPECT_EQ(library.lboxFiles.Items(), QStringList({"bild.bmp"}));
    EXPECT_TRUE(preview.calls.isEmpty());
}

TEST_F(GameLibraryTest, PreviewShowsTheFirstPictureWhenAsked) {
    root.Write("g/b.jpg");
    root.Write("g/a.jpg");
    root.MakeDir("tom");
    Enter(root.PathOf("g"));
    library.ShowSmallPict();
    EXPECT_TRUE(preview.calls.isEmpty());  // the preview is off

    settings.SetChecked(Setting::CheckBoxSmallPict, true);
    library.lboxFiles.SetItemIndex(1);
    library.ShowSmallPict();
    EXPECT_EQ(preview.calls, QStringList({"a.jpg"}));

    Enter(root.PathOf("tom"));
    library.ShowSmallPict();
    EXPECT_EQ(preview.calls, QStringList({"a.jpg", "clear"}));
}

TEST_F(GameLibraryTest, PreviewThatFailsStopsTheStart) {
    root.Write("Spel/Djur/trasig.jpg");
    Enter(root.PathOf("Spel"));
    settings.SetChecked(Setting::CheckBoxSmallPict, true);
    library.ListBoxDir.SetItemIndex(library.ListBoxDir.Items().indexOf("Djur"));
    EXPECT_FALSE(Platform::Guard([this] { library.BitBtn9Click(); }));
    EXPECT_EQ(library.CurrentDir, root.PathOf("Spel/Djur"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(platform.failures, QStringList({"JPEG error #53."}));
}

TEST_F(GameLibraryTest, EmptyCurrentDirListsTheTopFolder) {
    library.CurrentDir.clear();
    library.LoadFiles();
    EXPECT_EQ(library.FolderLine(), QString());
    QStringList top;
    for (const QFileInfo& info :
         QDir(QDir::rootPath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!info.isSymLink() && !info.isHidden()) {
            top.append(info.fileName());
        }
    }
    for (const QString& name : top) {
        EXPECT_TRUE(library.ListBoxDir.Items().contains(name)) << name.toStdString();
    }
}

TEST_F(GameLibraryTest, AfterASaveTheSavedGameIsShown) {
    struct Case {
        const char* shown;      // the folder the start window showed
        const char* game;       // the game the maker changed; empty for a new game
        const char* saved;      // the folder it was saved as
        const char* current;    // the folder shown after the save
        const char* highlight;  // the folder list's highlight after the save
    };
    const Case cases[] = {
        // A new game in the shown folder is highlighted there.
        {"Spel", "", "Spel/Nytt", "Spel", "Nytt"},
        // The shown game, renamed, is shown under its new name.
        {"Spel/Gammalt", "Spel/Gammalt", "Spel/Omdöpt", "Spel/Omdöpt", ""},
        // A game changed from the check, beside the shown folder, leaves it shown.
        {"Spel", "Spel/Annat", "Spel/Annat 2", "Spel", ""},
    };
    for (const Case& c : cases) {
        root.MakeDir(QStringLiteral("Spel/Annat 2"));
        root.MakeDir(QStringLiteral("Spel/Omdöpt"));
        root.MakeDir(QStringLiteral("Spel/Gammalt"));
        root.Write(QStringLiteral("Spel/Nytt/01 Hund.jpg"));
        Enter(root.PathOf(QString::fromUtf8(c.shown)));
        const QString game = *c.game ? root.PathOf(QString::fromUtf8(c.game)) : QString();
        library.ShowSaved(game, root.PathOf(QString::fromUtf8(c.saved)));
        EXPECT_EQ(QDir(library.CurrentDir), QDir(root.PathOf(QString::fromUtf8(c.current))))
            << c.saved;
        EXPECT_EQ(FileSystem::GetCurrentDir(), library.CurrentDir) << c.saved;
        const int highlight = library.ListBoxDir.ItemIndex();
        EXPECT_EQ(highlight < 0 ? QString() : library.ListBoxDir.Item(highlight),
                  QString::fromUtf8(c.highlight))
            << c.saved;
    }
    EXPECT_TRUE(opened.isEmpty());
}

}  // namespace
