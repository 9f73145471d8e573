#include "platform/ShortcutInhibitor.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QWidget>
#include <QWindow>
#include <functional>

// Run by tests/wayland_window.sh under a sway whose binding of Super+Return writes
// the file named by POMILO_BINDING_MARK.
namespace {

class KeyWindow : public QWidget {
public:
    bool superReturn = false;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        superReturn = superReturn || (event->key() == Qt::Key_Return &&
                                      event->modifiers().testFlag(Qt::MetaModifier));
    }
};

bool Becomes(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(30000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return condition();
}

void TypeSuperReturn() {
    QProcess::execute(QStringLiteral("wtype"),
                      {QStringLiteral("-M"), QStringLiteral("logo"), QStringLiteral("-k"),
                       QStringLiteral("Return"), QStringLiteral("-m"), QStringLiteral("logo")});
}

TEST(ShortcutInhibitor, HeldTheDesktopsKeysGoToTheWindowReleasedTheDesktopHasThemAgain) {
    const QString mark = qEnvironmentVariable("POMILO_BINDING_MARK");
    if (mark.isEmpty() || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        GTEST_SKIP() << "runs under tests/wayland_window.sh";
    }
    KeyWindow window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(Becomes([&] { return window.isActiveWindow(); }));

    ShortcutInhibitor::Hold(window.windowHandle());
    ASSERT_TRUE(Becomes([&] { return ShortcutInhibitor::Active(window.windowHandle()); }));
    TypeSuperReturn();
    EXPECT_TRUE(Becomes([&] { return window.superReturn; }));
    EXPECT_FALSE(QFileInfo::exists(mark));

    ShortcutInhibitor::Release(window.windowHandle());
    EXPECT_FALSE(ShortcutInhibitor::Active(window.windowHandle()));
    // The compositor hears of the release on the program's connection and of the
    // keys on wtype's: typed until the desktop's binding answers.
    EXPECT_TRUE(Becomes([&] {
        TypeSuperReturn();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        return QFileInfo::exists(mark);
    }));
}

}  // namespace
