#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>
#include <memory>
#include <vector>

class QWindow;
class Inhibition;

// Holds the desktop's screen saver and screen blanking off for as long as it
// lives. It asks every service of the session bus that does so and is there: the
// freedesktop screen saver (KDE, Xfce, LXQt), GNOME's session manager and the
// desktop portal; and, on Wayland, the compositor for the window's surface
// (idle-inhibit), where it offers that. A service that is not running is never
// started for it; where there is no session bus, or nothing on it, nothing happens
// and nothing fails. The calls never wait for the bus: each is answered within a
// bounded time or dropped, and what was granted is handed back at the end, also when
// the answer comes after it.
class ScreenSaverInhibitor {
public:
    // Asks on the session bus when there is one, and the compositor for `window`.
    ScreenSaverInhibitor(const QString& reason, QWindow* window);
    // Asks on the given bus only.
    ScreenSaverInhibitor(const QString& reason, const QDBusConnection& bus);
    ~ScreenSaverInhibitor();

    ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
    ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

private:
    struct Asked {
        int service;  // index into the table of services
        QDBusPendingCall call;
    };

    QDBusConnection bus_;
    std::vector<Asked> asked_;
    std::unique_ptr<Inhibition> compositor_;
};
