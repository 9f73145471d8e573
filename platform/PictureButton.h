#pragma once

#include <QPushButton>

// A button of the program's windows. Enter or Space presses it while it has the
// focus; it is never a default button, so Enter elsewhere in its window does not
// press it. A button with a picture (a name of the program's pictures, such as
// "tick") shows it to the left of its caption, and a greyed copy while disabled.
class PictureButton : public QPushButton {
    Q_OBJECT

public:
    PictureButton(const QString& name, const QString& caption, const QString& picture,
                  QWidget* parent);
};
