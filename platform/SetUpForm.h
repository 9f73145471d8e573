#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QWidget;

// Gives a window of the program its caption and common look: the small interface
// font (11 pixels, a little narrowed) for every control, the face colour of buttons as background,
// and `size` (the area inside the frame, below the menu bar of a main window that
// has built its menus), centred with its frame in its screen's work area when it is
// first shown. The first window of the program is shown before the window manager
// has told the size of its frame: its inner area is centred instead.
void SetUpForm(QWidget& form, const QString& caption, QSize size);

// The desktop's small interface font at 11 pixels, which every window of the
// program is laid out for.
QFont InterfaceFont();
