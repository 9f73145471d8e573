#pragma once

#include <QWidget>
#include <functional>

class Adaptation;
class QCheckBox;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class Settings;

// The window "Anpassa": the options that adapt play to one child. Its controls
// show the options and write every change back at once, as the settings window
// does; "Spara inställningar" saves them with every setting. The lock's options
// come first, and each further panel of options goes below the ones before it.
class TfrmAnpassa : public QWidget {
    Q_OBJECT

public:
    // `save` is the save of "Spara inställningar" in the settings window.
    TfrmAnpassa(Settings& settings, std::function<void()> save, QWidget* parent = nullptr);

    // Adds a panel of options below the others.
    void AddPanel(QWidget* panel);

    // "Spara inställningar": saves the settings file; the window stays open.
    void BitBtn1Click();
    // "Ok": closes the window.
    void BitBtn5Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowOption();

    Adaptation& options_;
    std::function<void()> save_;
    QVBoxLayout* panels_;
    QCheckBox* CheckBoxLock;
    QSpinBox* LockHoldMs;
};
