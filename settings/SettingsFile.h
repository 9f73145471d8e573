#pragma once

#include <QString>

class Settings;

// "Pomilo.ini" in the program folder (ProgramFolder): section "CAPS", one line per saved setting;
// a check box is stored as "T" or "F", a text unchanged.
class SettingsFile {
public:
    // The full path of the settings file: the program folder and "Pomilo.ini".
    static QString DefaultPath();

    // Loads the file when it exists (a folder of that name counts as missing).
    // Every key of a present file is read with the default "1": a check box is
    // checked exactly when its value is "T", a text takes the value unchanged.
    static void Load(Settings& settings, const QString& path);

    // Saves the sixteen saved settings, and the options that adapt play in their own
    // section "[Anpassa]". The new content goes to a temporary file in
    // the same folder that replaces the old file in one step, so a save that fails
    // leaves the file exactly as it was; it throws Failure("Unable to write to %s")
    // with the full path.
    static void Save(const Settings& settings, const QString& path);
};
