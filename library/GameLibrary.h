#pragma once

#include "library/PlayEvents.h"
#include "platform/CursorList.h"

#include <QObject>
#include <QString>
#include <functional>

class PictureView;
class Settings;

// The game library state of the start window: the current folder, the play mode
// and four lists with cursors, with every operation on them. Files are listed
// into bare names that are opened against the process's current folder.
class GameLibrary : public QObject {
    Q_OBJECT

public:
    // `preview` is the start window's small picture; `settings` are read only from
    // ShowSmallPict on, never while the start window is created.
    GameLibrary(const Settings& settings, PictureView& preview, QObject* parent = nullptr);

    QString CurrentDir;
    // 0: picture show; any other value: picture choice.
    int PlayMode = 0;

    CursorList lboxFiles{true};      // pictures of the current folder
    CursorList LBoxLjudFiles{true};  // sounds of the current folder
    CursorList LBoxColor{false};     // the ten background colours
    CursorList ListBoxDir{true};     // folders of the current folder, ".." included

    // What the games played from this library tell of themselves.
    PlayEvents Events;

    // The folder line under the folder list.
    const QString& FolderLine() const { return folderLine_; }
    // Whether "Bildspel" and "Bildval" can be pressed.
    bool PlayButtonsEnabled() const { return playButtonsEnabled_; }

    // Opens the play window of a mode over the start window; set by the program.
    std::function<void(int mode)> OpenPlayWindow;

    void FormCreate();
    void LoadDir();
    void LoadFiles();
    void ListBoxDirClick();
    void BitBtn7Click();
    void BitBtn8Click();
    void BitBtn9Click();
    void BitBtn4Click();
    void ShowSmallPict();

    // "Bildspel" and "Bildval": set the mode, then start the current game when
    // there are pictures.
    void BitBtn1Click();
    void BitBtn5Click();
    // Every writer of the play mode but FormCreate reports it for the highlight.
    void SetPlayMode(int mode);

    // Makes `folder` the current folder of the library and of the process and lists
    // it. A folder that cannot be entered is passed over: the lists follow the
    // process's current folder.
    void Enter(const QString& folder);
    // Starts the current game in the current play mode.
    void StartGame();
    // Shows the library after the game maker saved the game folder `saved`, made
    // from the game folder `game` (empty for a new game): a changed game that was
    // shown is shown under its saved name, and a new game is highlighted in the
    // folder list. The process's folder is entered again, for a saved game is a new
    // folder.
    void ShowSaved(const QString& game, const QString& saved);

signals:
    void FolderLineChanged(const QString& line);
    void PlayButtonsChanged(bool enabled);
    void PlayModeChanged(int mode);

private:
    QString Pattern(const QString& filePattern) const;
    void ListFiles(const QString& filePattern, CursorList& list) const;

    const Settings& settings_;
    PictureView& preview_;
    QString folderLine_;
    bool playButtonsEnabled_ = false;
};
