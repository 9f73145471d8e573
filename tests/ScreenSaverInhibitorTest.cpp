#include "platform/ScreenSaverInhibitor.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QVariantMap>
#include <memory>

namespace {

// The names of the services that hold a screen saver off, and of one more that the
// test asks itself.
const QStringList kNames = {QStringLiteral("org.freedesktop.ScreenSaver"),
                            QStringLiteral("org.gnome.SessionManager"),
                            QStringLiteral("org.freedesktop.portal.Desktop")};
const QString kProbe = QStringLiteral("org.pomilo.Probe");
const QString kRequest = QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/pomilo");

// Stand-ins of the desktops' services, recording the calls they get in one list.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    explicit FakeScreenSaver(QStringList& calls) : calls_(calls) {}

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        calls_.append(QStringLiteral("ScreenSaver.Inhibit %1: %2").arg(application, reason));
        return 42;
    }
    void UnInhibit(uint cookie) {
        calls_.append(QStringLiteral("ScreenSaver.UnInhibit %1").arg(cookie));
    }

private:
    QStringList& calls_;
};

class FakeSessionManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")

public:
    explicit FakeSessionManager(QStringList& calls) : calls_(calls) {}

public slots:
    uint Inhibit(const QString& application, uint window, const QString& reason, uint flags) {
        calls_.append(QStringLiteral("SessionManager.Inhibit %1 %2 flags %3: %4")
                          .arg(application)
                          .arg(window)
                          .arg(flags)
                          .arg(reason));
        return 7;
    }
    void Uninhibit(uint cookie) {
        calls_.append(QStringLiteral("SessionManager.Uninhibit %1").arg(cookie));
    }

private:
    QStringList& calls_;
};

class FakePortalRequest : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Request")

public:
    explicit FakePortalRequest(QStringList& calls) : calls_(calls) {}

public slots:
    void Close() { calls_.append(QStringLiteral("Request.Close")); }

private:
    QStringList& calls_;
};

class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Inhibit")

public:
    FakePortal(QStringList& calls, QDBusConnection bus)
        : calls_(calls), bus_(bus), request_(calls) {}

public slots:
    QDBusObjectPath Inhibit(const QString& window, uint flags, const QVariantMap& options) {
        calls_.append(QStringLiteral("Portal.Inhibit '%1' flags %2: %3")
                          .arg(window)
                          .arg(flags)
                          .arg(options.value(QStringLiteral("reason")).toString()));
        bus_.registerObject(kRequest, &request_, QDBusConnection::ExportAllSlots);
        return QDBusObjectPath(kRequest);
    }

private:
    QStringList& calls_;
    QDBusConnection bus_;
    FakePortalRequest request_;
};

// A bus of the test's own, from a configuration that lets it start each of the
// services (and the probe) on demand: a program asking it to would show in its log.
// The stand-ins that a test puts on it answer on a connection of their own.
class ScreenSaverInhibitorTest : public testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
            GTEST_SKIP() << "no dbus-daemon";
        }
        for (const QString& name : kNames + QStringList{kProbe}) {
            folder.Write(
                QStringLiteral("services/%1.service").arg(name),
                QStringLiteral("[D-BUS Service]\nName=%1\nExec=/bin/false\n").arg(name).toUtf8());
        }
        const QString config = folder.Write(
            QStringLiteral("bus.conf"),
            QStringLiteral("<busconfig>\n<type>session</type>\n"
                           "<listen>unix:tmpdir=%1</listen>\n"
                           "<servicedir>%1/services</servicedir>\n"
                           "<policy context=\"default\"><allow send_destination=\"*\"/>"
                           "<allow receive_sender=\"*\"/>"
                           "<allow own=\"*\"/></policy>\n</busconfig>\n")
                .arg(folder.Path())
                .toUtf8());
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                      QStringLiteral("--print-address"), QStringLiteral("--nosyslog")});
        ASSERT_TRUE(daemon.waitForReadyRead(5000));
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
        service = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("service")));
        ASSERT_TRUE(service->isConnected());
        client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("client")));
        ASSERT_TRUE(client->isConnected());
    }

    void TearDown() override {
        // What holds the connections goes first: the stand-ins, and the inhibitor's
        // watchers of late answers.
        fakes.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        client.reset();
        service.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        daemon.kill();
        daemon.waitForFinished();
    }

    // Puts the stand-in of the service named kNames[n] on the bus.
    void Offer(int n) {
        static const char* const paths[] = {"/org/freedesktop/ScreenSaver",
                                            "/org/gnome/SessionManager",
                                            "/org/freedesktop/portal/desktop"};
        QObject* fake = nullptr;
        if (n == 0) {
            fake = new FakeScreenSaver(calls);
        } else if (n == 1) {
            fake = new FakeSessionManager(calls);
        } else {
            fake = new FakePortal(calls, *service);
        }
        fakes.emplace_back(fake);
        ASSERT_TRUE(service->registerObject(QLatin1String(paths[n]), fake,
                                            QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service->registerService(kNames[n]));
    }

    bool CallsBecome(const QStringList& expected) {
        const QDeadlineTimer deadline(5000);
        while (!SameCalls(expected) && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return SameCalls(expected);
    }

    // The calls in any order: each service answers on its own.
    bool SameCalls(QStringList expected) const {
        QStringList got = calls;
        got.sort();
        expected.sort();
        return got == expected;
    }

    // The names that the bus was asked to start up to now. Whatever the client
    // asked before the probe the bus has taken in before it: once the probe's start
    // is in the bus's log, so is every start asked before it.
    QStringList StartedNames() {
        client->asyncCall(QDBusMessage::createMethodCall(kProbe, QStringLiteral("/"), kProbe,
                                                         QStringLiteral("Ping")));
        const QString probeStarted = QStringLiteral("Activating service name='%1'").arg(kProbe);
        const QDeadlineTimer deadline(10000);
        while (!log.contains(probeStarted) && !deadline.hasExpired()) {
            daemon.waitForReadyRead(10);
            log += QString::fromUtf8(daemon.readAllStandardError());
        }
        EXPECT_TRUE(log.contains(probeStarted)) << log.toStdString();
        QStringList started;
        for (const QString& name : kNames) {
            if (log.contains(QStringLiteral("Activating service name='%1'").arg(name))) {
                started.append(name);
            }
        }
        return started;
    }

    TempFolder folder;
    QProcess daemon;
    QString log;
    QStringList calls;
    std::vector<std::unique_ptr<QObject>> fakes;
    std::unique_ptr<QDBusConnection> service;
    std::unique_ptr<QDBusConnection> client;
};

// What each service is asked, and what it is given back at the end.
QStringList Inhibits(int n) {
    const QString application = QCoreApplication::applicationName();
    const QStringList inhibits = {
        QStringLiteral("ScreenSaver.Inhibit %1: BildSpel").arg(application),
        QStringLiteral("SessionManager.Inhibit %1 0 flags 8: BildSpel").arg(application),
        QStringLiteral("Portal.Inhibit '' flags 8: BildSpel")};
    return {inhibits[n]};
}

QStringList Releases(int n) {
    const QStringList releases = {QStringLiteral("ScreenSaver.UnInhibit 42"),
                                  QStringLiteral("SessionManager.Uninhibit 7"),
                                  QStringLiteral("Request.Close")};
    return {releases[n]};
}

// The services of one desktop, by their places in kNames.
class ScreenSaverDesktopTest : public ScreenSaverInhibitorTest,
                               public testing::WithParamInterface<std::vector<int>> {};

TEST_P(ScreenSaverDesktopTest, UsesTheServicesThatAreThereAndHandsThemBackAtTheEnd) {
    QStringList inhibits;
    QStringList all;
    for (int n : GetParam()) {
        Offer(n);
        inhibits += Inhibits(n);
        all += Inhibits(n) + Releases(n);
    }
    {
        ScreenSaverInhibitor inhibitor(QStringLiteral("BildSpel"), *client);
        EXPECT_TRUE(CallsBecome(inhibits)) << calls.join('\n').toStdString();
    }
    EXPECT_TRUE(CallsBecome(all)) << calls.join('\n').toStdString();
    EXPECT_EQ(StartedNames().join(QLatin1Char(' ')).toStdString(), "");
}

// KDE, Xfce and LXQt; GNOME; the portal alone (a sandbox, sway with the portal);
// GNOME with its portal.
INSTANTIATE_TEST_SUITE_P(Desktops, ScreenSaverDesktopTest,
                         testing::Values(std::vector<int>{0}, std::vector<int>{1},
                                         std::vector<int>{2}, std::vector<int>{1, 2}));

TEST_F(ScreenSaverInhibitorTest, HandsBackWhatIsGrantedAfterTheEnd) {
    for (int n = 0; n < int(kNames.size()); ++n) {
        Offer(n);
    }
    // Gone before any service has answered.
    { ScreenSaverInhibitor inhibitor(QStringLiteral("BildSpel"), *client); }
    EXPECT_TRUE(CallsBecome(Inhibits(0) + Inhibits(1) + Inhibits(2) + Releases(0) + Releases(1) +
                            Releases(2)))
        << calls.join('\n').toStdString();
}

TEST_F(ScreenSaverInhibitorTest, StartsNoServiceThatIsNotThere) {
    { ScreenSaverInhibitor inhibitor(QStringLiteral("BildSpel"), *client); }
    EXPECT_EQ(StartedNames().join(QLatin1Char(' ')).toStdString(), "");
    EXPECT_TRUE(calls.isEmpty());
}

}  // namespace

#include "ScreenSaverInhibitorTest.moc"
