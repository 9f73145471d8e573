#include "platform/GameWindowState.h"

Qt::WindowState GameWindowState::For(const QString& platform, bool locked) {
    if (locked) {
        return Qt::WindowFullScreen;
    }
    // "wayland", "wayland-egl", "wayland-xcomposite-glx" and the rest of Qt's
    // Wayland plugins.
    if (platform.startsWith(QLatin1String("wayland"))) {
        return Qt::WindowMaximized;
    }
    return Qt::WindowNoState;
}
