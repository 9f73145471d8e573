#pragma once

#include "library/GameLibrary.h"

#include <QMainWindow>

class GamesMenu;
class ImageView;
class ListBox;
class QLabel;
class QPushButton;
class Settings;
class SwitchNote;

// The start window: browses the game library, chooses the play mode and starts
// games, the overview map, the music player, settings, Help and About.
class TFormMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormMain(Settings& settings, QWidget* parent = nullptr);
    ~TFormMain() override;

    GameLibrary& Library() { return library_; }
    GamesMenu& Games() { return *games_; }

    // Shows the folder view (true) or the file view (false).
    void ShowDirView(bool folders);
    // Empties the preview picture.
    void ClearPreview();

    // Handlers of the window.
    void FormCreate();
    void FormShow();
    void BitBtn1Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn2Click();
    void Image1Click();
    void Instllningar2Click();
    void Hjlp1Click();
    void Om2Click();
    // A key pressed while the window or one of its keyed controls has the focus:
    // Esc ends the program, F2 shows the settings.
    void FormKeyDown(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void BuildMenu();
    void ShowPlayMode(int mode);
    void LayOutBottom();
    void FocusFirstControl();

    Settings& settings_;
    ImageView* Image1;
    GameLibrary library_;
    QWidget* client_;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    ListBox* ListBoxDir;
    ListBox* lboxFiles;
    ListBox* LBoxLjudFiles;
    ListBox* LBoxColor;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn4;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn9;
    QPushButton* BitBtn10;
    GamesMenu* games_;
    SwitchNote* switchNote_;
    QList<QWidget*> tabOrder_;
};

// The start window, for the whole run.
extern TFormMain* FormMain;
