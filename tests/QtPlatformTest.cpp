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
#include <QMessageBox>
#include <QTest>

namespace {

// Takes the addresses that the desktop would open, in place of a browser.
class UrlRecorder : public QObject {
    Q_OBJECT

public slots:
    void Open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

class QtPlatformTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FileSystem::SetCurrentDir(folder.Path())); }
    QUrl Url(const QString& name) const { return QUrl::fromLocalFile(folder.PathOf(name)); }

    TempFolder folder;
    QtPlatform platform;
};

}  // namespace

TEST_F(QtPlatformTest, SoundsGoToTheSoundPlayer) {
    folder.Write("Katt.wav", WavFixture::Make({}));
    const auto* sound = platform.findChild<SoundPlayer*>();
    ASSERT_NE(sound, nullptr);
    QStringList started;
    QObject::connect(sound, &SoundPlayer::Started,
                     [&started](const QString& file) { started.append(file); });

    platform.PlaySound("katt.wav");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !started.isEmpty(); }));
    EXPECT_EQ(started, QStringList{folder.PathOf("Katt.wav")});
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
        WhenOpen([] { return QApplication::activeModalWidget(); },
                 [&](QWidget& box) {
                     title = box.windowTitle();
                     width = box.width();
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

TEST_F(QtPlatformTest, OpensAddressesThroughTheDesktopAndReportsWhatCannotBeOpened) {
    UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Open");
    platform.OpenUrl(Url("manual.html"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(desktop.urls, QList<QUrl>{Url("manual.html")});

    try {
        platform.OpenUrl(QUrl(QStringLiteral("http://[nowhere")));
        ADD_FAILURE() << "an address that cannot be opened passed";
    } catch (const Failure& failure) {
        EXPECT_TRUE(failure.Message().startsWith(QStringLiteral("Kunde inte öppna ")))
            << failure.Message().toStdString();
    }
}

#include "QtPlatformTest.moc"
