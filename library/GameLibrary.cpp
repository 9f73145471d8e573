#include "library/GameLibrary.h"

#include "library/PlayOrder.h"

#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/PictureView.h"
#include "platform/Platform.h"
#include "platform/ProgramFolder.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>

GameLibrary::GameLibrary(const Settings& settings, PictureView& preview, QObject* parent)
    : QObject(parent), settings_(settings), preview_(preview) {
    for (const char* color : {"clBlack", "clGreen", "clRed", "clNavy", "clYellow", "clBlue",
                              "clWhite", "clMarron", "clOlive", "clGrey"}) {
        LBoxColor.Add(QLatin1String(color));
    }
}

QString GameLibrary::Pattern(const QString& filePattern) const {
    return CurrentDir + FileSystem::Separator() + filePattern;
}

void GameLibrary::FormCreate() {
    CurrentDir = ProgramFolder::Path();
    LoadDir();
    PlayMode = 0;
}

void GameLibrary::LoadDir() {
    ListBoxDir.Clear();
    for (const SearchRec& entry :
         FileSystem::FindAll(Pattern(QStringLiteral("*.*")), faDirectory)) {
        if ((entry.Attr & ~faDirectory) == 0 && entry.Name != QLatin1String(".")) {
            ListBoxDir.Add(entry.Name);
        }
    }
    folderLine_ = CurrentDir;
    emit FolderLineChanged(folderLine_);
}

void GameLibrary::ListFiles(const QString& filePattern, CursorList& list) const {
    for (const SearchRec& entry : FileSystem::FindAll(Pattern(filePattern), faAnyFile)) {
        if ((entry.Attr & faDirectory) == 0) {
            list.Add(entry.Name);
        }
    }
}

void GameLibrary::LoadFiles() {
    lboxFiles.Clear();
    LBoxLjudFiles.Clear();
    for (const QString& picture : PlayOrder::Pictures(CurrentDir)) {
        lboxFiles.Add(picture);
    }
    ListFiles(QStringLiteral("*.wav"), LBoxLjudFiles);
    lboxFiles.SetItemIndex(0);
    LBoxLjudFiles.SetItemIndex(0);
    LoadDir();
    playButtonsEnabled_ = !lboxFiles.IsEmpty();
    emit PlayButtonsChanged(playButtonsEnabled_);
}

void GameLibrary::ListBoxDirClick() {
    // Entering the folder is tried quietly: with nothing highlighted, or when the
    // change fails, the lists simply follow the process's current folder.
    try {
        const QString name = ListBoxDir.Item(ListBoxDir.ItemIndex());
        CurrentDir = CurrentDir + FileSystem::Separator() + name;
        FileSystem::SetCurrentDir(CurrentDir);
    } catch (const Failure&) {
    }
    CurrentDir = FileSystem::GetCurrentDir();
    LoadFiles();
    ShowSmallPict();
}

void GameLibrary::BitBtn7Click() {
    if (ListBoxDir.ItemIndex() == -1) {
        ListBoxDir.SetItemIndex(1);
    }
    ListBoxDir.SetItemIndex(ListBoxDir.ItemIndex() - 1);
    if (ListBoxDir.ItemIndex() == -1) {
        ListBoxDir.SetItemIndex(0);
    }
    ShowSmallPict();
}

void GameLibrary::BitBtn8Click() {
    ListBoxDir.SetItemIndex(ListBoxDir.ItemIndex() + 1);
    ShowSmallPict();
}

void GameLibrary::BitBtn9Click() {
    if (ListBoxDir.ItemIndex() != -1) {
        ListBoxDirClick();
    }
    StartGame();
}

void GameLibrary::BitBtn4Click() {
    QString chosen = CurrentDir;
    if (!Platform::Get().SelectDirectory(chosen)) {
        return;
    }
    Enter(chosen);
}

void GameLibrary::Enter(const QString& folder) {
    CurrentDir = folder;
    FileSystem::SetCurrentDir(CurrentDir);
    LoadFiles();
}

void GameLibrary::StartGame() {
    if (PlayMode != 0) {
        BitBtn5Click();
    } else {
        BitBtn1Click();
    }
}

void GameLibrary::ShowSaved(const QString& game, const QString& saved) {
    if (!game.isEmpty() && QDir(game) == QDir(CurrentDir)) {
        CurrentDir = saved;
    }
    FileSystem::SetCurrentDir(CurrentDir);
    CurrentDir = FileSystem::GetCurrentDir();
    LoadFiles();
    ShowSmallPict();
    if (game.isEmpty()) {
        ListBoxDir.SetItemIndex(
            static_cast<int>(ListBoxDir.Items().indexOf(QFileInfo(saved).fileName())));
    }
}

void GameLibrary::ShowSmallPict() {
    if (!settings_.Checked(Setting::CheckBoxSmallPict)) {
        return;
    }
    if (lboxFiles.IsEmpty()) {
        preview_.Clear();
    } else {
        preview_.LoadFromFile(lboxFiles.Item(0));
    }
}

void GameLibrary::SetPlayMode(int mode) {
    PlayMode = mode;
    emit PlayModeChanged(mode);
}

void GameLibrary::BitBtn1Click() {
    SetPlayMode(0);
    if (!lboxFiles.IsEmpty() && OpenPlayWindow) {
        OpenPlayWindow(0);
    }
}

void GameLibrary::BitBtn5Click() {
    SetPlayMode(1);
    if (!lboxFiles.IsEmpty() && OpenPlayWindow) {
        OpenPlayWindow(1);
    }
}
