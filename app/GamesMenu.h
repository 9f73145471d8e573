#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class GameLibrary;
class QAction;
class QMenuBar;
class QWidget;
class Settings;

// The start window's "Spel" menu: the game maker on a new game or on the game the
// window shows, the library check of the folder it shows, that folder in the
// desktop's file manager, the options that adapt play to one child and the session
// log. Each item is a row of one table; a new tool of the games menu is a new row.
class GamesMenu : public QObject {
    Q_OBJECT

public:
    // `playShow` plays a library's current game as a picture show; `window` is the
    // start window, the parent of the tools it opens.
    GamesMenu(QMenuBar& bar, GameLibrary& library, Settings& settings,
              std::function<void(GameLibrary&)> playShow, QWidget& window);

    // The players whose sessions are logged, which "Anpassa" offers.
    std::function<QStringList()> LoggedPlayers;

    // Enables "Ändra spel...": the window shows a game, which the maker can change.
    void SetGameShown(bool shown);

    // "Nytt spel...": the game maker on a new game in the folder the window shows.
    void NyttSpel1Click();
    // "Ändra spel...": the game maker on the game the window shows.
    void AndraSpel1Click();
    // "Kontrollera spel...": the library check of the folder the window shows.
    void KontrolleraSpel1Click();
    // "Visa spelmappen": the folder the window shows, in the desktop's file manager.
    void VisaSpelmappen1Click();
    // "Anpassa...": the options that adapt play to one child.
    void Anpassa1Click();
    // "Spellogg...": the session log of the program folder.
    void Spellogg1Click();

private:
    // The game maker on the game folder `game`, or on a new game in the folder the
    // window shows when `game` is empty. The window then shows what was saved.
    void OpenMaker(const QString& game);
    // Plays the game in `folder` as a picture show from its picture `first` (from
    // its first when there is none), then returns to the folder the window shows.
    void TryOutGame(const QString& folder, const QString& first);

    GameLibrary& library_;
    Settings& settings_;
    std::function<void(GameLibrary&)> playShow_;
    QWidget& window_;
    QAction* AndraSpel1 = nullptr;
};
