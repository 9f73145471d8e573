#include "platform/ScreenSaverInhibitor.h"

#include "platform/Inhibition.h"
#include "platform/WaylandModule.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QVariantMap>

namespace {

// A bus that does not answer within this time is not waited for.
constexpr int kCallTimeoutMs = 2000;
// The flag of GNOME's session manager and of the portal that keeps the session
// from going idle, which is what blanks the screen.
constexpr uint kInhibitIdle = 8;

// A service that holds the screen saver off: how to ask it, and how to hand back
// what its answer granted.
struct Service {
    const char* name;
    const char* path;
    const char* interface;
    QVariantList (*arguments)(const QString& reason);
    // The method of the same interface that takes back the answer's cookie; none
    // where the answer names a request object that holds the inhibition until it
    // is closed (the portal).
    const char* uninhibit;
};

const Service kServices[] = {
    {"org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver",
     [](const QString& reason) {
         return QVariantList{QCoreApplication::applicationName(), reason};
     },
     "UnInhibit"},
    // No top-level window id: the inhibition is the program's.
    {"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager",
     [](const QString& reason) {
         return QVariantList{QCoreApplication::applicationName(), uint(0), reason, kInhibitIdle};
     },
     "Uninhibit"},
    {"org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
     "org.freedesktop.portal.Inhibit",
     [](const QString& reason) {
         return QVariantList{QString(), kInhibitIdle,
                             QVariantMap{{QStringLiteral("reason"), reason}}};
     },
     nullptr},
};

QDBusMessage Call(const char* service, const QString& path, const char* interface,
                  const char* method, const QVariantList& arguments) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        QLatin1String(service), path, QLatin1String(interface), QLatin1String(method));
    message.setArguments(arguments);
    // A service that is not running is not started by the bus for the program.
    message.setAutoStartService(false);
    return message;
}

QDBusMessage Inhibit(const Service& service, const QString& reason) {
    return Call(service.name, QLatin1String(service.path), service.interface, "Inhibit",
                service.arguments(reason));
}

QDBusMessage Uninhibit(const Service& service, const QDBusMessage& answer) {
    const QVariant granted = answer.arguments().value(0);
    if (service.uninhibit != nullptr) {
        return Call(service.name, QLatin1String(service.path), service.interface, service.uninhibit,
                    {granted});
    }
    return Call(service.name, granted.value<QDBusObjectPath>().path(),
                "org.freedesktop.portal.Request", "Close", {});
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

void Release(QDBusConnection bus, int service, const QDBusPendingCall& call) {
    const QDBusMessage answer = call.reply();
    if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty()) {
        bus.send(Uninhibit(kServices[service], answer));
    }
}

}  // namespace

ScreenSaverInhibitor::ScreenSaverInhibitor(const QString& reason, QWindow* window)
    : ScreenSaverInhibitor(reason, SessionBusIfAny()) {
    if (const WaylandModule::Parts* wayland = WaylandModule::Get()) {
        compositor_ = wayland->inhibitor(WaylandInhibitor::Kind::Idle, window);
    }
}

ScreenSaverInhibitor::ScreenSaverInhibitor(const QString& reason, const QDBusConnection& bus)
    : bus_(bus) {
    if (!bus_.isConnected()) {
        return;
    }
    for (int service = 0; service < int(std::size(kServices)); ++service) {
        asked_.push_back(
            {service, bus_.asyncCall(Inhibit(kServices[service], reason), kCallTimeoutMs)});
    }
}

ScreenSaverInhibitor::~ScreenSaverInhibitor() {
    for (const Asked& asked : asked_) {
        if (asked.call.isFinished()) {
            Release(bus_, asked.service, asked.call);
            continue;
        }
        // The answer is still on its way: what it grants is handed back once it comes.
        auto* watcher = new QDBusPendingCallWatcher(asked.call, QCoreApplication::instance());
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished,
                         [bus = bus_, service = asked.service](QDBusPendingCallWatcher* call) {
                             Release(bus, service, *call);
                             call->deleteLater();
                         });
    }
}
