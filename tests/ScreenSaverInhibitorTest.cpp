/*
 * Checks the D-Bus calls of ScreenSaverInhibitor on a private bus. SetUp starts a dbus-daemon and
 * opens two connections to it: "service" exports the fake screen saver, and "client" is given to
 * the inhibitor. A call travels from the client through the daemon to the fake, which logs it when
 * this thread processes events, so the tests run the event loop until the log matches.
 */
#include "platform/ScreenSaverInhibitor.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

namespace {

// The desktop's screen-saver service, recording the calls it gets.
class FakeScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    QStringList calls;

public slots:
    // Exported as a D-Bus method: the slot's name and parameter types form the signature that
    // callers must match.
    uint Inhibit(const QString& application, const QString& reason) {
        calls.append(QStringLiteral("Inhibit %1: %2").arg(application, reason));
        // A fixed cookie, so the tests can expect "UnInhibit 42" and see that this very number
        // came back.
        return 42;
    }
    void UnInhibit(uint cookie) { calls.append(QStringLiteral("UnInhibit %1").arg(cookie)); }
};

// A bus of the test's own with the fake service on it.
class ScreenSaverInhibitorTest : public testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
            GTEST_SKIP() << "no dbus-daemon";
        }
        // --nofork keeps the daemon as this process's own child, so that kill() reaches it;
        // --print-address makes it write its address to standard output, where readLine picks it
        // up.
        daemon.start(QStringLiteral("dbus-daemon"),
                     {QStringLiteral("--session"), QStringLiteral("--nofork"),
                      QStringLiteral("--print-address")});
        ASSERT_TRUE(daemon.waitForReadyRead(5000));
        const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
        QDBusConnection service = QDBusConnection::connectToBus(address, QStringLiteral("service"));
        ASSERT_TRUE(service.isConnected());
        // The object is registered before the service name is claimed, so a caller that sees the
        // name also finds the object.
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &fake,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
        client = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(address, QStringLiteral("client")));
        ASSERT_TRUE(client->isConnected());
    }

    // Also runs after a skipped SetUp; then client is null and the daemon was not started, and
    // these calls have nothing to do.
    void TearDown() override {
        // A connection closes only when its last QDBusConnection object is gone, so this one is
        // released before its name is disconnected.
        client.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("service"));
        daemon.kill();
        daemon.waitForFinished();
    }

    // Compares the whole log, so a repeated or misplaced call fails as well. Gives up after 5 s
    // and then returns false.
    bool CallsBecome(const QStringList& expected) {
        const QDeadlineTimer deadline(5000);
        while (fake.calls != expected && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return fake.calls == expected;
    }

    QProcess daemon;
    FakeScreenSaver fake;
    std::unique_ptr<QDBusConnection> client;
};

TEST_F(ScreenSaverInhibitorTest, HoldsTheScreenSaverOffWhileItLives) {
    const QString inhibit =
        QStringLiteral("Inhibit %1: BildSpel").arg(QCoreApplication::applicationName());
    {
        ScreenSaverInhibitor inhibitor(QStringLiteral("BildSpel"), *client);
        // Waits for the Inhibit call while the inhibitor still exists; the block's end then
        // destroys it.
        EXPECT_TRUE(CallsBecome({inhibit}));
    }
    EXPECT_TRUE(CallsBecome({inhibit, QStringLiteral("UnInhibit 42")}));
}

TEST_F(ScreenSaverInhibitorTest, GivesTheCookieBackWhenItComesAfterTheEnd) {
    const QString inhibit =
        QStringLiteral("Inhibit %1: BildVal").arg(QCoreApplication::applicationName());
    { ScreenSaverInhibitor inhibitor(QStringLiteral("BildVal"), *client); }
    // The test runs no event loop between the inhibitor's start and end, so the cookie can arrive
    // after the object is gone and must still be given back.
    EXPECT_TRUE(CallsBecome({inhibit, QStringLiteral("UnInhibit 42")}));
}

}  // namespace

#include "ScreenSaverInhibitorTest.moc"
