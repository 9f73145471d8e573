#include "platform/GameWindowState.h"

namespace {

// "wayland", "wayland-egl", "wayland-xcomposite-glx" and the rest of Qt's Wayland
// plugins.
bool IsWayland(const QString& platform) {
    return platform.startsWith(QLatin1String("wayland"));
}

}  // namespace

Qt::WindowState GameWindowState::For(const QString& platform, bool locked) {
    if (locked) {
        return Qt::WindowFullScreen;
    }
    return IsWayland(platform) ? Qt::WindowMaximized : Qt::WindowNoState;
}

bool GameWindowState::OverOpener(const QString& platform) {
    return IsWayland(platform);
}
