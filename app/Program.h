#pragma once

#include "settings/Settings.h"

#include <QString>
#include <memory>

class LogHookup;
class TFormMain;
class TfrmInstallningar;

// The program's two permanent windows and the order in which they come up: the
// start window first, then the settings window, hidden, which loads the settings
// file; then the start window is shown. Nothing is saved at the end.
class Program {
public:
    // Creates both windows; `iniPath` is the settings file to load.
    explicit Program(const QString& iniPath);
    ~Program();

    // Shows the start window, after its show handler has run.
    void Start();

    Settings& LiveSettings() { return settings_; }
    TFormMain& MainWindow() { return *formMain_; }
    TfrmInstallningar& SettingsWindow() { return *settingsWindow_; }
    LogHookup& Log() { return *log_; }

private:
    Settings settings_;
    std::unique_ptr<TFormMain> formMain_;
    std::unique_ptr<TfrmInstallningar> settingsWindow_;
    std::unique_ptr<LogHookup> log_;
};
