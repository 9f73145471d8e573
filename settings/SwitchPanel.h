#pragma once

#include <QWidget>

class Adaptation;
class QCheckBox;
class QSpinBox;

// The switch options of the window "Anpassa": how long a press must be held before
// it counts, whether a held key acts once, and whether gamepads and joystick-type
// switch interfaces play. Its controls show the options and write every change back
// at once.
class SwitchPanel : public QWidget {
    Q_OBJECT

public:
    explicit SwitchPanel(Adaptation& options, QWidget* parent = nullptr);

private:
    void ShowOptions();

    Adaptation& options_;
    QSpinBox* accept_;
    QCheckBox* onePerPress_;
    QCheckBox* pad_;
};
