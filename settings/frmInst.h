#pragma once

#include "settings/Settings.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStyle;

// The settings window: its controls show the live settings and write every
// change back at once. It lives for the whole run and is only hidden.
class TfrmInstallningar : public QWidget {
    Q_OBJECT

public:
    // Creates the window hidden and loads the settings file at `iniPath`.
    TfrmInstallningar(Settings& settings, const QString& iniPath, QWidget* parent = nullptr);
    ~TfrmInstallningar() override;

    Settings& Live() { return settings_; }

    // Makes the window visible and brings it to the front.
    void ShowSettings();

    void FormCreate();
    void BitBtn1Click();
    void BitBtn5Click();
    void Button1Click();
    void CheckBoxDirClick();
    void CheckBoxSmallPictClick();
    void ComboBoxSpelValChange();
    // The typed-character filter of the two number fields: true lets the
    // character through (Backspace and the digits).
    static bool ComboBoxTimeKeyPress(QChar typed);

signals:
    // The start window is to show its folder view (true) or its file view.
    void DirViewChanged(bool folders);
    // The start window is to empty its preview picture.
    void PreviewCleared();
    // The start window's play mode is to be `mode` (0 the picture show, 1 the
    // picture choice).
    void PlayModeChanged(int mode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QGroupBox* MakeGroup(const QString& name, const QRect& place, const QString& caption);
    QCheckBox* MakeCheck(QWidget* parent, Setting setting, const QRect& place,
                         const QString& caption, const QString& hint);
    QComboBox* MakeCombo(QWidget* parent, Setting setting, const QRect& place);
    QLineEdit* MakeEdit(QWidget* parent, Setting setting, const QRect& place);
    void ShowSetting(Setting setting);

    Settings& settings_;
    QString iniPath_;
    QStyle* groupStyle_;
    QWidget* controls_[kSettingCount] = {};
    QPushButton* BitBtn1;
    QPushButton* BitBtn5;
    QPushButton* Button1;
};

// The settings window, for the whole run.
extern TfrmInstallningar* frmInstallningar;
