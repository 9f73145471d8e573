#pragma once

#include "settings/Adaptation.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

// Every setting, named by the control of the settings window that holds it. The
// first sixteen are saved, in this order; the last two never are.
enum class Setting {
    CheckBoxColor,
    CheckBoxLjud,
    CheckBoxAnySound,
    CheckBoxStrech,
    CheckBoxTime,
    CheckBoxDir,
    CheckBoxAvsluta,
    CheckBoxCursor,
    CheckBoxStart,
    ComboBoxTime,
    ComboBoxLjudKey,
    ComboBoxBildKey,
    EditDir,
    KeyTime,
    ComboBoxTextColor,
    ComboBoxSpelVal,
    CheckBoxSmallPict,
    CheckBoxMusicCD,
};

inline constexpr int kSettingCount = 18;
inline constexpr int kSavedSettingCount = 16;

// The live settings. The settings window's controls show them and write every
// change back at once, so a reader always sees what the controls show. A check
// box setting has a checked state; every other setting has a text. For the two
// key lists the readers take the selected entry: the entry whose text equals the
// box's text exactly, or none.
class Settings : public QObject {
    Q_OBJECT

public:
    explicit Settings(QObject* parent = nullptr);

    static bool IsCheckBox(Setting setting);
    // The key under which a saved setting is stored in "Pomilo.ini".
    static QString FileKey(Setting setting);
    // The fixed entries of a combo box (empty for the other settings).
    static const QStringList& Entries(Setting setting);

    bool Checked(Setting setting) const;
    QString Text(Setting setting) const;
    // Setting a value that differs from the present one reports Changed.
    void SetChecked(Setting setting, bool checked);
    void SetText(Setting setting, const QString& text);

    // The selected entry of a key list: its index (-1 for none) and its text (empty
    // for none).
    int SelectedIndex(Setting setting) const;
    QString SelectedEntry(Setting setting) const;

    // The play mode that ComboBoxSpelVal's text chooses: 0, the picture show, for
    // "Bildspel"; 1, the picture choice, for any other text.
    int PlayMode() const;

    // The options that adapt play to one child, saved beside the settings.
    Adaptation& Adapting() { return adaptation_; }
    const Adaptation& Adapting() const { return adaptation_; }

    // The default of every setting, as at a start without a settings file.
    void Reset();

signals:
    void Changed(Setting setting);

private:
    std::array<bool, kSettingCount> checked_{};
    std::array<QString, kSettingCount> text_{};
    Adaptation adaptation_;
};
