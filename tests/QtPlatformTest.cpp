#include "ProgramWindows.h"
#include "TempFolder.h"
#include "WavFixture.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/QtPlatform.h"
#include "platform/SoundPlayer.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTest>

namespace {

// Takes the addresses that the desktop would open, in place of a browser.
class UrlRecorder : public QObject {
    Q_OBJECT

public slots:
    // setUrlHandler finds this slot by its name, so it has to stay a slot called "Open" that takes
    // a QUrl.
    void Open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

class QtPlatformTest : public testing::Test {
protected:
    // Relative names such as "katt.wav" are looked up from the current directory, which is why it
    // moves to the test's folder.
    void SetUp() override { ASSERT_TRUE(FileSystem::SetCurrentDir(folder.Path())); }
    QUrl Url(const QString& name) const { return QUrl::fromLocalFile(folder.PathOf(name)); }

    TempFolder folder;
    QtPlatform platform;
};

}  // namespace

// The player is made ahead of the first sound, so that it has connected to the
// sound server by then; a sound asked for before that makes it at once.
TEST_F(QtPlatformTest, SoundsGoToTheSoundPlayer) {
    folder.Write("Katt.wav", WavFixture::Make({}));
    for (const bool prepared : {true, false}) {
        SCOPED_TRACE(prepared ? "prepared" : "not prepared");
        QtPlatform platform;
        if (prepared) {
            platform.PrepareSound();
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return platform.findChild<SoundPlayer*>() != nullptr; }));
        } else {
            EXPECT_EQ(platform.findChild<SoundPlayer*>(), nullptr);
        }
        platform.PlaySound("katt.wav");
        const auto* sound = platform.findChild<SoundPlayer*>();
        ASSERT_NE(sound, nullptr);
        // The start is told through the window thread's events, after this.
        QStringList started;
        QObject::connect(sound, &SoundPlayer::Started,
                         [&started](const QString& file) { started.append(file); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return !started.isEmpty(); }));
        EXPECT_EQ(started, QStringList{folder.PathOf("Katt.wav")});
        EXPECT_EQ(platform.findChildren<SoundPlayer*>().size(), 1);
    }
}

// Each box is as wide as its title needs in a window manager's title bar: the
// title in bold, with room for the bar's icon and buttons.
TEST_F(QtPlatformTest, BoxesAreWideEnoughForTheirTitle) {
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const std::function<void()> reports[] = {[this] { platform.ShowFailure("x"); },
                                             [this] { platform.ShowWarning("x"); },
                                             [this] { platform.ShowMessage("x"); }};
    for (const auto& report : reports) {
        QString title;
        int width = 0;
        // Queued before report() runs. The title and width are copied out, because the box may be
        // gone once report() returns.
        WhenOpen([] { return QApplication::activeModalWidget(); },
                 [&](QWidget& box) {
                     title = box.windowTitle();
                     width = box.width();
                     // done() ends the box's own event loop and lets report() return.
                     static_cast<QMessageBox&>(box).done(QMessageBox::Ok);
                 });
        report();
        SCOPED_TRACE(title.toStdString());
        EXPECT_GE(width, metrics.horizontalAdvance(title) + 100);
    }
}

// A question is titled and answered by Enter as its asker says; by default under
// the program's title with the first button.
TEST_F(QtPlatformTest, EnterAnswersAQuestionWithItsDefaultButton) {
    const struct {
        std::function<int()> ask;
        const char* title;
        int answer;
    } cases[] = {
        {[this] {
             return platform.Ask("Ersätta?", {"Ersätt", "Avbryt"}, QStringLiteral("Skapa spel"), 1);
         },
         "Skapa spel", 1},
        {[this] {
             return platform.Ask("Spara?", {"Spara", "Spara inte", "Avbryt"});
         },
         "Pomilo - Bildspel", 0},
    };
    for (const auto& c : cases) {
        QString title;
        WhenOpen([] { return QApplication::activeModalWidget(); },
                 [&title](QWidget& box) {
                     title = box.windowTitle();
                     QTest::keyClick(&box, Qt::Key_Return);
                 });
        EXPECT_EQ(c.ask(), c.answer) << c.title;
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }
}

// Runs the rest of a test with PATH set to `path`.
class PathScope {
public:
    explicit PathScope(const QString& path) : old_(qgetenv("PATH")) {
        qputenv("PATH", path.toLocal8Bit());
    }
    ~PathScope() { qputenv("PATH", old_); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    QByteArray old_;
};

TEST_F(QtPlatformTest, TheDesktopsOpenerOpensAddressesAndItsErrorMeansNothingOpenedThem) {
    // xdg-open ends with 3 when it finds no program for the address (no browser), and
    // with 4 when the program it found fails.
    const struct {
        int exitCode;
        bool opened;
    } cases[] = {{0, true}, {3, false}, {4, false}};
    for (const auto& c : cases) {
        const QString log = folder.PathOf("opened");
        QFile::remove(log);
        const QString opener =
            folder.Write("bin/xdg-open", QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit %2\n")
                                             .arg(log)
                                             .arg(c.exitCode)
                                             .toUtf8());
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const PathScope path(folder.PathOf("bin") + ":/usr/bin:/bin");
        int unopened = 0;
        platform.OpenUrl(Url("Min manual.html"), [&unopened] { ++unopened; });
        EXPECT_EQ(unopened, 0) << "reported inside the call";
        // Until the opener has ended and its answer has come through.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return platform.findChildren<QProcess*>().isEmpty(); }, 20000));
        QCoreApplication::processEvents();
        EXPECT_EQ(unopened, c.opened ? 0 : 1) << c.exitCode;
        QFile written(log);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.exitCode;
        EXPECT_EQ(written.readAll(), Url("Min manual.html").toEncoded() + "\n") << c.exitCode;
    }
}

TEST_F(QtPlatformTest, WithoutTheDesktopsOpenerQtOpensAddressesAndWhatItCannotIsReportedLater) {
    const PathScope path(folder.PathOf("nowhere"));
    UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
    int unopened = 0;
    platform.OpenUrl(Url("manual.html"), [&unopened] { ++unopened; });
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(desktop.urls, QList<QUrl>{Url("manual.html")});

    platform.OpenUrl(QUrl(QStringLiteral("http://[nowhere")), [&unopened] { ++unopened; });
    EXPECT_EQ(unopened, 0) << "reported inside the call";
    EXPECT_TRUE(QTest::qWaitFor([&] { return unopened > 0; }, 10000));
    EXPECT_EQ(unopened, 1);
}

#include "QtPlatformTest.moc"
