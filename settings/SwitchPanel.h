#pragma once

#include <QWidget>

class Adaptation;
class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The switch options of the window "Anpassa": how long a press must be held before
// it counts, whether a held key acts once, and whether gamepads and joystick-type
// switch interfaces play; and the child's switch that play listens to alone, learned
// by one press ("Lär in kontakten...") and forgotten ("Glöm kontakten"). Its controls show the
// options and write every change back at once.
class SwitchPanel : public QWidget {
    Q_OBJECT

public:
    explicit SwitchPanel(Adaptation& options, QWidget* parent = nullptr);

private:
    void ShowOptions();
    void LearnSwitch();

    Adaptation& options_;
    QSpinBox* accept_;
    QCheckBox* onePerPress_;
    QCheckBox* pad_;
    QLabel* switch_;
    QLabel* everyKeyboard_;
    QPushButton* learn_;
    QPushButton* forget_;
};
