#pragma once

class QWidget;

// Shows a window modally: every visible, enabled window of the program is
// disabled, a local event loop runs until the window closes, then those windows
// are enabled again, each with the control that had its focus, and the window
// that was active before becomes active again.
// A window shown while it is open (the settings window) stays usable.
void ShowModal(QWidget& window);
