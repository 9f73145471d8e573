#pragma once

#include "overview/OverviewPages.h"
#include "overview/TilePictureViews.h"

#include <QString>
#include <QWidget>
#include <array>

class GameLibrary;
class ImageView;
class QLabel;
class QPushButton;
class Settings;
class WindowLock;

// The overview map: every game folder below the current folder as a picture tile
// with its name, nine to a page; a click on a tile starts that game in the start
// window's play mode, over the map. It covers the screen.
class TFormShowAll : public QWidget {
    Q_OBJECT

public:
    // Walks the folders below the process's current folder and fills the first
    // page. `library` is the start window's game library, which the tiles start
    // games with and which gets the start folder back when the map closes.
    TFormShowAll(GameLibrary& library, const Settings& settings, QWidget* parent = nullptr);
    ~TFormShowAll() override;

    // The folder the map was opened at.
    const QString& RootDir() const { return rootDir_; }
    OverviewPages& Pages() { return pages_; }

    void FormCreate();
    void FormShow();
    void FormClose();
    void FormKeyDown(int key);
    // Image1Click to Image9Click, the click of tile `tile`: its folder becomes the
    // start window's folder, then ImageClick starts its game.
    void ImageNClick(int tile);
    void ImageClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void FitFrame();
    void LayOut();
    void ShowTile(int tile);
    void ShowButtons();
    void EndSession();

    GameLibrary& library_;
    const Settings& settings_;
    QString rootDir_;
    bool fitted_ = false;
    ImageView* Image0;
    std::array<ImageView*, OverviewPages::kTileCount> images_;  // Image1 to Image9
    std::array<QLabel*, OverviewPages::kTileCount> labels_;     // Label1 to Label9
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    TilePictureViews pictures_;
    OverviewPages pages_;
    WindowLock* lock_ = nullptr;
    // The map's session, and how it ends: "esc" or "window".
    int session_ = 0;
    QString endedBy_ = QStringLiteral("window");
};
