#include "platform/ScreenSaverInhibitor.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace {

const char* const kService = "org.freedesktop.ScreenSaver";
const char* const kPath = "/org/freedesktop/ScreenSaver";
// A bus that does not answer within this time is not waited for.
constexpr int kCallTimeoutMs = 2000;

QDBusMessage Call(const char* method) {
    return QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                          QLatin1String(kService), QLatin1String(method));
}

// The session bus, when the desktop has one. Without a bus address the bus
// library would start a bus of its own for the display, which would then outlive
// the program: that is never wanted here.
QDBusConnection SessionBusIfAny() {
    const QString runtimeBus = qEnvironmentVariable("XDG_RUNTIME_DIR") + QLatin1String("/bus");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") &&
        (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || !QFileInfo::exists(runtimeBus))) {
        return QDBusConnection(QString());
    }
    return QDBusConnection::sessionBus();
}

void UnInhibit(QDBusConnection bus, const QDBusPendingCall& inhibit) {
    const QDBusPendingReply<uint> reply(inhibit);
    if (reply.isValid()) {
        bus.send(Call("UnInhibit") << reply.value());
    }
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(const QString& reason)
    : ScreenSaverInhibitor(reason, SessionBusIfAny()) {}

ScreenSaverInhibitor::ScreenSaverInhibitor(const QString& reason, const QDBusConnection& bus)
    : bus_(bus) {
    if (!bus_.isConnected()) {
        return;
    }
    inhibit_ = bus_.asyncCall(Call("Inhibit") << QCoreApplication::applicationName() << reason,
                              kCallTimeoutMs);
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    if (!inhibit_) {
        return;
    }
    if (inhibit_->isFinished()) {
        UnInhibit(bus_, *inhibit_);
        return;
    }
    // The answer is still on its way: the cookie is handed back once it comes.
    auto* watcher = new QDBusPendingCallWatcher(*inhibit_, QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                     [bus = bus_](QDBusPendingCallWatcher* call) {
                         UnInhibit(bus, *call);
                         call->deleteLater();
                     });
}
