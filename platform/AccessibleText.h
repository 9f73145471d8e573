#pragma once

#include <QString>

class QLabel;
class QWidget;

// What a screen reader (Orca, through AT-SPI) reads of the program's windows: the
// names of controls that show no text of their own, the labels that name their
// fields, and the role of the program's own windows.
class AccessibleText {
public:
    // Names `control`, and describes it when `description` is given; an editable
    // combo box's text field gets the same name.
    static void Name(QWidget& control, const QString& name, const QString& description = QString());

    // `label` names `control` and leads to it: a screen reader reads the label's
    // text for the control.
    static void Label(QLabel& label, QWidget& control);

    // The program's top-level windows that are not Qt's dialogs or main windows
    // (the settings window, the maker, the check) are read as windows rather than
    // as plain panels. Once, before the first window is made.
    static void InstallWindowRoles();
};
