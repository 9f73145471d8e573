#pragma once

#include "platform/Platform.h"

class QPushButton;
class QWidget;

// The buttons of the maker's window and the handlers of its parts.
class MakerButton {
public:
    // A button of the program's windows named `name` (a PictureButton).
    static QPushButton* Make(QWidget* parent, const char* name, const char* caption,
                             const char* picture = "");

    // A handler of `owner`, a part of the window, to connect to a signal: it runs as
    // a handler of the window, its failure shown by the failure report.
    template <typename Owner>
    static auto Guarded(Owner* owner, void (Owner::*handler)()) {
        return
            [owner, handler] { Platform::Guard(owner, [owner, handler] { (owner->*handler)(); }); };
    }
};
