#pragma once

#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "app/Program.h"
#include "app/frmMainl.h"
#include "settings/Settings.h"
#include "settings/frmInst.h"

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;

// The two windows that live for the whole run, made as the program makes them, on
// the recording platform. The settings file is `path`, or "Pomilo.ini" in a
// temporary folder; `ini`, when given, is written there first (lines joined with
// CR LF).
class ProgramWindows {
public:
    explicit ProgramWindows(const QStringList& ini = {}, const QString& path = {});

    // Shows the start window as the program does (show handler first) and waits
    // until it is the active window. The map at start is switched off first.
    void ShowStart();

    // A named control of the start window or of the settings window.
    template <typename T = QWidget>
    T* Main(const QString& name) const {
        return formMain->findChild<T*>(name);
    }
    template <typename T = QWidget>
    T* Inst(const QString& name) const {
        return settingsWindow->findChild<T*>(name);
    }

    RecordingPlatform platform;
    TempFolder folder;
    QString iniPath;
    Program program;
    Settings& settings;
    TFormMain* formMain;
    TfrmInstallningar* settingsWindow;
};

// Runs `act` on a window opened by a modal handler once the reference names a
// visible window; looked for every 10 ms, for at most 5 s.
void WhenOpen(const std::function<QWidget*()>& reference, const std::function<void(QWidget&)>& act,
              int triesLeft = 500);

// Picks an entry from a combo box's drop-down list, as the user does.
void Pick(QComboBox* box, const QString& entry);

// Replaces the text of a field by typing `text` into it, key by key.
void Type(QLineEdit* field, const QString& text);

// The hint that shows when the pointer rests on the control; empty for none.
QString HintOver(QWidget* control);

// The caption of a button, check box, label or group box; empty for other controls.
QString Caption(QWidget* control);
