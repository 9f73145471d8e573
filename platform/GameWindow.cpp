#include "platform/GameWindow.h"

#include "platform/GameWindowState.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

bool GameWindow::AskState(QWidget& window, bool locked) {
    const QString platform = QGuiApplication::platformName();
    const Qt::WindowState state = GameWindowState::For(platform, locked);
    if (state == Qt::WindowNoState) {
        return false;
    }
    if (GameWindowState::OverOpener(platform)) {
        // A window opened over another belongs to it: a tiling compositor then
        // floats it over the other instead of sharing the screen with it.
        window.winId();
        QWidget* opener = QApplication::activeWindow();
        if (window.windowHandle()->transientParent() == nullptr && opener != nullptr &&
            opener != &window) {
            window.windowHandle()->setTransientParent(opener->windowHandle());
        }
        // A compositor that does not maximise a window (a floating one of a tiling
        // compositor) still gets it at the size of the work area.
        window.resize(window.screen()->availableGeometry().size());
    }
    window.setWindowState(state);
    return true;
}
