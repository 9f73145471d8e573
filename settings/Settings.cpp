#include "settings/Settings.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct Description {
    const char* fileKey;  // empty for a setting that is never saved
    bool checkBox;
    bool checked;
    const char* text;
};

// In the order of the Setting enumeration. The music folder's default depends on
// the system (DefaultMusicFolder).
constexpr Description kDescriptions[kSettingCount] = {
    {"BytBck", true, false, ""},
    {"LjudOn", true, false, ""},
    {"SlumpLjud", true, false, ""},
    {"BildMax", true, true, ""},
    {"BildTime", true, false, ""},
    {"SpelDir", true, true, ""},
    {"AvslutaKnapp", true, true, ""},
    {"ShowCursor", true, false, ""},
    {"StartShowAll", true, true, ""},
    {"BildTimeSec", false, false, "60"},
    {"LjudKey", false, false, "VK_SPACE"},
    {"BildKey", false, false, "-- Any key --"},
    {"EditDir", false, false, ""},
    {"KeyTime", false, false, "100"},
    {"TextColor", false, false, "clRed"},
    {"SpelVal", false, false, "Bildspel"},
    {"", true, false, ""},
    {"", true, false, ""},
};

const Description& Describe(Setting setting) {
    return kDescriptions[static_cast<int>(setting)];
}

// The root of drive C where there are drive letters. Elsewhere the user's music
// folder, or where there is none, the sample tunes in "Musik" of the program folder.
QString DefaultMusicFolder() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\");
#else
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (QFileInfo(music).isDir()) {
        return QDir::toNativeSeparators(music);
    }
    return ProgramFolder::Path() + QStringLiteral("Musik");
#endif
}

QStringList KeyNames() {
    return {QStringLiteral("VK_SPACE"),   QStringLiteral("VK_END"),     QStringLiteral("VK_ENTER"),
            QStringLiteral("VK_TAB"),     QStringLiteral("VK_CONTROL"), QStringLiteral("VK_SHIFT"),
            QStringLiteral("VK_CAPITAL"), QStringLiteral("VK_RIGHT"),   QStringLiteral("VK_LEFT"),
            QStringLiteral("VK_UP"),      QStringLiteral("VK_DOWN"),    QStringLiteral("VK_F1")};
}

}  // namespace

Settings::Settings(QObject* parent) : QObject(parent) {
    Reset();
}

bool Settings::IsCheckBox(Setting setting) {
    return Describe(setting).checkBox;
}

QString Settings::FileKey(Setting setting) {
    return QString::fromLatin1(Describe(setting).fileKey);
}

const QStringList& Settings::Entries(Setting setting) {
    static const QStringList time = {
        QStringLiteral("2"),  QStringLiteral("3"),  QStringLiteral("4"),  QStringLiteral("5"),
        QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("30"),
        QStringLiteral("45"), QStringLiteral("60")};
    static const QStringList ljudKey = KeyNames();
    static const QStringList bildKey = QStringList{QStringLiteral("-- Any key --")} + KeyNames();
    static const QStringList textColor = {
        QStringLiteral("clWindowText"), QStringLiteral("clBlack"), QStringLiteral("clWhite"),
        QStringLiteral("clRed"),        QStringLiteral("clLime"),  QStringLiteral("clYellow"),
        QStringLiteral("clBlue"),       QStringLiteral("clAqua")};
    static const QStringList spelVal = {QStringLiteral("Bildspel"), QStringLiteral("Bildval")};
    static const QStringList none;
    switch (setting) {
        case Setting::ComboBoxTime:
            return time;
        case Setting::ComboBoxLjudKey:
            return ljudKey;
        case Setting::ComboBoxBildKey:
            return bildKey;
        case Setting::ComboBoxTextColor:
            return textColor;
        case Setting::ComboBoxSpelVal:
            return spelVal;
        default:
            return none;
    }
}

bool Settings::Checked(Setting setting) const {
    return checked_[static_cast<int>(setting)];
}

QString Settings::Text(Setting setting) const {
    return text_[static_cast<int>(setting)];
}

void Settings::SetChecked(Setting setting, bool checked) {
    bool& value = checked_[static_cast<int>(setting)];
    if (value != checked) {
        value = checked;
        emit Changed(setting);
    }
}

void Settings::SetText(Setting setting, const QString& text) {
    QString& value = text_[static_cast<int>(setting)];
    if (value != text) {
        value = text;
        emit Changed(setting);
    }
}

int Settings::SelectedIndex(Setting setting) const {
    return static_cast<int>(Entries(setting).indexOf(Text(setting)));
}

QString Settings::SelectedEntry(Setting setting) const {
    const int index = SelectedIndex(setting);
    return index < 0 ? QString() : Entries(setting)[index];
}

void Settings::Reset() {
    for (int i = 0; i < kSettingCount; ++i) {
        const Setting setting = static_cast<Setting>(i);
        const Description& description = Describe(setting);
        if (description.checkBox) {
            SetChecked(setting, description.checked);
        } else {
            SetText(setting, setting == Setting::EditDir ? DefaultMusicFolder()
                                                         : QString::fromLatin1(description.text));
        }
    }
    adaptation_.Reset();
}

int Settings::PlayMode() const {
    return Text(Setting::ComboBoxSpelVal) == QLatin1String("Bildspel") ? 0 : 1;
}
