#pragma once

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QString>
#include <optional>

// Holds the desktop's screen saver and screen blanking off for as long as it
// lives, through the freedesktop screen-saver service on the session bus. Where
// there is no session bus, or no such service on it, nothing happens and nothing
// fails; the calls never wait for the bus.
class ScreenSaverInhibitor {
public:
    // Asks on the session bus when there is one.
    explicit ScreenSaverInhibitor(const QString& reason);
    // Asks on the given bus.
    ScreenSaverInhibitor(const QString& reason, const QDBusConnection& bus);
    ~ScreenSaverInhibitor();

    ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
    ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

private:
    QDBusConnection bus_;
    std::optional<QDBusPendingCall> inhibit_;
};
