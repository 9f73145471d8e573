#include "settings/SettingsFile.h"

#include "platform/FileSystem.h"
#include "platform/ProgramFolder.h"
#include "settings/IniFile.h"
#include "settings/Settings.h"

namespace {

const QString kSection = QStringLiteral("CAPS");
const QString kChecked = QStringLiteral("T");
const QString kUnchecked = QStringLiteral("F");
const QString kMissing = QStringLiteral("1");

}  // namespace

QString SettingsFile::DefaultPath() {
    return ProgramFolder::Path() + QStringLiteral("Pomilo.ini");
}

void SettingsFile::Load(Settings& settings, const QString& path) {
    if (!FileSystem::FileExists(path)) {
        return;
    }
    const IniFile file(FileSystem::ResolvePath(path));
    // The nine check boxes come first in the saved order, then the seven texts.
    for (int i = 0; i < kSavedSettingCount; ++i) {
        const Setting setting = static_cast<Setting>(i);
        const QString value = file.ReadString(kSection, Settings::FileKey(setting), kMissing);
        if (Settings::IsCheckBox(setting)) {
            settings.SetChecked(setting, value == kChecked);
        } else {
            settings.SetText(setting, value);
        }
    }
    // The options of their own section read as their defaults where it is missing.
    settings.Adapting().Load(file);
}

void SettingsFile::Save(const Settings& settings, const QString& path) {
    IniFile file(FileSystem::ResolvePath(path));
    for (int i = 0; i < kSavedSettingCount; ++i) {
        const Setting setting = static_cast<Setting>(i);
        const QString value = !Settings::IsCheckBox(setting) ? settings.Text(setting)
                              : settings.Checked(setting)    ? kChecked
                                                             : kUnchecked;
        file.WriteString(kSection, Settings::FileKey(setting), value);
    }
    settings.Adapting().Save(file);
    file.UpdateFile();
}
