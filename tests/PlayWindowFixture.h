#pragma once

#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "library/GameLibrary.h"
#include "platform/ImageView.h"
#include "settings/Settings.h"
#include "settings/frmInst.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QSize>
#include <QTimer>
#include <functional>

class PlayWindow;

// A game folder with real picture files, the start window's game library on it,
// the live settings and the settings window, for driving a play window.
class PlayWindowFixture : public testing::Test {
protected:
    PlayWindowFixture();
    ~PlayWindowFixture() override;

    // Writes a picture of one colour into the game folder; the kind follows the
    // extension.
    void WritePicture(const QString& name, QColor color, QSize size = QSize(40, 30));
    // Writes a file that is no picture at all under a picture's name.
    void WriteBrokenPicture(const QString& name);
    void WriteSound(const QString& name);
    // Enters the game folder: pictures and sounds listed, both cursors on the first.
    void EnterGame();

    // The window's timer, stopped: the tests give the ticks themselves.
    static QTimer* StoppedTimer(PlayWindow& window);
    // A key event as the system sends it: with the key of the keyboard, its time,
    // and whether the system marked it as an auto-repeat.
    static void SendKey(QWidget& window, QEvent::Type type, Qt::Key key, quint64 stamp,
                        bool repeat = false);
    // The window shown at 1024 x 700, its timer stopped.
    static void ShowAtKnownSize(PlayWindow& window);
    // Runs the window's timer handler `ticks` times.
    static void Tick(PlayWindow& window, int ticks);
    static ImageView* View(PlayWindow& window, const char* name = "Image1");
    static QLabel* CloseMark(PlayWindow& window);
    // The file name of the picture that a view shows; empty when it shows none.
    static QString Shown(PlayWindow& window);
    static QColor Background(PlayWindow& window);
    // Lets events run until `done` holds, for at most two seconds; whether it held.
    static bool WaitUntil(const std::function<bool()>& done);

    RecordingPlatform platform;
    TempFolder game;
    Settings settings;
    ImageView preview;
    GameLibrary library;
    TfrmInstallningar settingsWindow;
};
