#include "ProgramWindows.h"
#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "app/ManualLink.h"
#include "app/frmManual.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

namespace {

// A manual of two pages installed as the package installs it, below the folder of
// the program file: a page with a picture beside it, a link to a place far down
// the page and a link to the second page, which links to the web.
class ManualWindowTest : public testing::Test {
protected:
    ManualWindowTest() {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(temp.Write("share/pomilo/manual/bild.png"), "PNG");
        QString page = QStringLiteral(
            "<html><body><h1>Pomilo</h1><p><a href=\"#slut\">Till slutet</a> "
            "<a href=\"tangenter.html\">Tangenter</a> <a "
            "href=\"https://example.org/\">Webben</a></p>"
            "<img src=\"bild.png\">");
        for (int i = 0; i < 200; ++i) {
            page += QStringLiteral("<p>Rad %1</p>").arg(i);
        }
        page += QStringLiteral("<h2 id=\"slut\">Slutet</h2></body></html>");
        temp.Write("share/pomilo/manual/index.html", page.toUtf8());
        temp.Write("share/pomilo/manual/tangenter.html",
                   "<html><body><h1>Tangenter</h1><a href=\"https://example.org/\">Webben</a>"
                   "</body></html>");
    }

    QUrl Page(const QString& name) const {
        return QUrl::fromLocalFile(temp.PathOf("share/pomilo/manual/" + name));
    }

    // Tab moves on to the next link of the page, Enter follows it.
    static void FollowLink(QTextBrowser& browser) {
        QTest::keyClick(&browser, Qt::Key_Tab);
        QTest::keyClick(&browser, Qt::Key_Return);
    }

    static QWidget* ManualWindow() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->windowTitle() == QStringLiteral("Pomilos manual")) {
                return window;
            }
        }
        return nullptr;
    }

    RecordingPlatform platform;
    TempFolder temp;
    const ManualLink link{QString(), temp.PathOf("lib/pomilo/")};
};

TEST_F(ManualWindowTest, ShowsThePageWithItsPictureAndFollowsItsLinksInside) {
    TFormManual form(link.Manual(), nullptr);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Pomilos manual"));
    QTextBrowser& browser = *form.Manual1;
    EXPECT_EQ(browser.document()
                  ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("bild.png")))
                  .value<QImage>()
                  .size(),
              QSize(40, 30));

    EXPECT_EQ(browser.verticalScrollBar()->value(), 0);
    FollowLink(browser);
    EXPECT_EQ(browser.source().fragment(), QStringLiteral("slut"));
    EXPECT_GT(browser.verticalScrollBar()->value(), 0) << "the place far down is not shown";

    FollowLink(browser);
    EXPECT_EQ(browser.source(), Page("tangenter.html"));
    EXPECT_EQ(browser.toPlainText(), QStringLiteral("Tangenter\nWebben"));
    EXPECT_TRUE(platform.openedUrls.isEmpty());

    // The web is the desktop's; where it opens nothing, the window says so.
    FollowLink(browser);
    EXPECT_EQ(platform.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/"))});
    EXPECT_EQ(browser.source(), Page("tangenter.html"));
    platform.unopenedCalls.last()();
    EXPECT_EQ(platform.failures,
              QStringList{QString::fromUtf8(
                  "Kunde inte öppna https://example.org/: ingen webbläsare startade.")});

    // Back to the first page.
    QTest::keyClick(&browser, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(browser.source().adjusted(QUrl::RemoveFragment), link.Manual());

    QTest::keyClick(&browser, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(ManualWindowTest, WhereNothingOpensTheManualItShowsInTheProgramAndTheFocusComesBack) {
    QWidget owner;
    auto* first = new QPushButton(QStringLiteral("Ok"), &owner);
    auto* link = new QPushButton(QStringLiteral("Pomilos manual"), &owner);
    link->move(0, 40);
    owner.show();
    QApplication::setActiveWindow(&owner);
    link->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == link; }));
    (void)first;

    TFormManual::Open(this->link, &owner);
    ASSERT_EQ(platform.openedUrls, QList<QUrl>{this->link.Url()});
    EXPECT_EQ(ManualWindow(), nullptr) << "shown while the desktop may still open it";

    bool shown = false;
    WhenOpen(&ManualWindowTest::ManualWindow, [&](QWidget& window) {
        shown = true;
        EXPECT_FALSE(owner.isEnabled());
        auto* browser = window.findChild<QTextBrowser*>(QStringLiteral("Manual1"));
        EXPECT_EQ(browser->source(), this->link.Manual());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == browser; }));
        QTest::keyClick(browser, Qt::Key_Escape);
    });
    platform.unopenedCalls.last()();
    EXPECT_TRUE(shown);
    EXPECT_EQ(ManualWindow(), nullptr);
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == link; }));
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(ManualWindowTest, WithoutAnInstalledManualWhatCannotBeOpenedIsReported) {
    QFile::remove(temp.PathOf("share/pomilo/manual/index.html"));
    QWidget owner;
    TFormManual::Open(link, &owner);
    platform.unopenedCalls.last()();
    EXPECT_EQ(ManualWindow(), nullptr);
    const QString file = link.Manual().toLocalFile();
    EXPECT_EQ(platform.failures, QStringList{QStringLiteral("Manualen %1 finns inte.").arg(file)});

    // A web address that nothing opens, without the manual to show instead.
    const ManualLink web(QStringLiteral("https://example.org/pomilo/"), temp.PathOf("lib/pomilo/"));
    TFormManual::Open(web, &owner);
    platform.unopenedCalls.last()();
    EXPECT_EQ(platform.failures.last(),
              QString::fromUtf8("Kunde inte öppna https://example.org/pomilo/: ingen webbläsare "
                                "startade, och manualen %1 finns inte.")
                  .arg(file));
}

}  // namespace
