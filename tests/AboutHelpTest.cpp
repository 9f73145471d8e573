/*
 * Opens the About and Help windows through the main form's menu and checks their layout, text,
 * focus, links and lifetime. Each test goes through OpenAndClose, which arranges a callback,
 * triggers the menu item and lets the callback inspect the window before a key closes it. The
 * expected text comes from HelpLine and LinkText, and the expected link target from LinkUrl, which
 * is compared with the platform's list of opened addresses. The closing key goes to the focused
 * control, so a callback that moves the focus has to hand it back to "Ok" before it returns.
 */
#include "ProgramWindows.h"
#include "app/frmHelp.h"
#include "app/frmOm.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// The first 47 lines of the help text, indices 0 to 46. They are compared exactly, so the empty
// entries and the double spaces count. HelpLine and the line numbers in the tests depend on this
// length: a line added here moves the link from index 47 to 48.
const char* const kHelpLines[] = {
    "\"Karta över alla\"",
    "Klicka på denna för att visa en översiktsbild med miniatyrbilder för varje",
    "\"spel\" som finns. Genom att klicka på en bild så startar du det \"spelet\"",
    "(Bildspel startas, men har du valt Bildval så kommer det att startas).",
    "",
    "\"Spel (bibliotek)\"",
    "Här väljer du genom att klicka från vilket bibliotek programmet skall",
    "läsa bild och  ljudfilerna ifrån.",
    "- bild och ljud filen skall ha samma namn.",
    "",
    "Med pil knapparna till höger om \"Spel (bibliotek)\" förflyttar du dig bland",
    "spelen och med gröna bocken så startar du eller går djupare ner bland",
    "\"spelen\".",
    "",
    "\"Bildval\"",
    "Starta bildval.",
    "- du byter bild genom att klicka på någon knapp eller",
    "  genom att klicka på pil bilden.",
    "- du spelar upp ljudet till bilden genom att trycka på SPACE",
    "  eller klicka på bilden.",
    "  ESC - avsluta.",
    "  F2 - inställningar",
    "",
    "\"Bildspel\"",
    "Starta bildspelet.",
    "- du byter bild genom att klicka på någon knapp.",
    "  ESC - avsluta.",
    "  F2 - inställningar",
    "",
    "\"MP3 spelare\"",
    "Startar musik spelare.",
    "- du byter låt (*.wav, *.mp3, m.m.) genom att klicka på",
    "  någon knapp  eller genom att klicka på pil bilden.",
    "- du spelar upp ljudet till bilden genom att trycka på SPACE",
    "  eller klicka på play/pause.",
    "  ESC - avsluta.",
    "  F2 - inställningar",
    "",
    "\"Avsluta\"",
    "Slå av programmet.",
    "",
    "Tryck F2",
    "För att öppna fönstret Inställningar, där kan du ställa in hur du vill att",
    "programmet skall fungera.",
    "",
    "",
    "En utförligare manual hittar du på internet:",
};

// The last line of both windows: the web address that the build names, or a link
// to the manual installed beside the program.
QString LinkText() {
    // An empty address selects the caption for the installed manual. LinkUrl tests the same
    // condition, so caption and target agree.
    const QString web = QString::fromUtf8(POMILO_WEB_ADDRESS);
    return web.isEmpty() ? QStringLiteral("Pomilos manual") : web;
}
QUrl LinkUrl() {
    const QString web = QString::fromUtf8(POMILO_WEB_ADDRESS);
    // cleanPath folds the ".." steps, because URLs are compared as text: a program in
    // /usr/lib/pomilo gives /usr/share/pomilo/manual/index.html. fromUserInput also accepts an
    // address written without a scheme.
    return web.isEmpty() ? QUrl::fromLocalFile(QDir::cleanPath(
                               QApplication::applicationDirPath() +
                               QStringLiteral("/../../share/pomilo/manual/index.html")))
                         : QUrl::fromUserInput(web);
}

// The help text line by line.
QString HelpLine(int i) {
    // `i` counts from 0, so 46 is the last entry of the array and 47 is the link line below it.
    return i < 47 ? QString::fromUtf8(kHelpLines[i]) : LinkText();
}

// Clicks a window at `place` as the pointer does: the click goes to whatever lies
// there.
void ClickAt(QWidget& window, QPoint place) {
    // Sending the click to the native window instead of a widget leaves it to Qt to find the child
    // under the point, so a covered or misplaced control is noticed. `place` is in window
    // coordinates.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, place);
}

// A new fixture is made for each test, so every test begins with its own start window and its own
// lists in `windows.platform`.
class AboutHelpTest : public testing::Test {
protected:
    void SetUp() override { windows.ShowStart(); }

    // Opens a window through its menu item, runs `look` on it, then presses the key
    // on the focused control, which must close it.
    void OpenAndClose(const char* item, const std::function<QWidget*()>& reference,
                      const std::function<void(QWidget&)>& look, Qt::Key key) {
        // Shows that the callback ran. Without it, a window that never opened would let the test
        // pass with none of the checks in `look` made.
        bool looked = false;
        // Arranged before the trigger below, because the window is expected to be open and closed
        // again by the time trigger() returns.
        WhenOpen(reference, [&](QWidget& window) {
            // A window owned by the active one counts as active before it has the
            // focus: wait for the focus.
            EXPECT_TRUE(
                QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }));
            // A failed ASSERT inside `look` leaves only that function, so the key below is still
            // pressed afterwards.
            look(window);
            looked = true;
            QTest::keyClick(QApplication::focusWidget(), key);
            // Closing the window by hand after the failure lets the run go on instead of waiting
            // on a window that ignored its key.
            if (window.isVisible()) {
                ADD_FAILURE() << "the key did not close the window";
                window.close();
            }
        });
        windows.formMain->findChild<QAction*>(item)->trigger();
        EXPECT_TRUE(looked);
        EXPECT_EQ(reference(), nullptr);
        EXPECT_TRUE(windows.formMain->isEnabled());
    }

    ProgramWindows windows;
};

// Reads the global at each call instead of copying it once, since its value changes as the window
// opens and closes.
std::function<QWidget*()> About() {
    return [] { return FormOm; };
}
std::function<QWidget*()> Help() {
    return [] { return FormHelp; };
}

void ExpectCentredAndFocusedOnOk(QWidget& window) {
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), window.findChild<QPushButton*>("BitBtn1"));
    // Compares the window with its frame to the part of the screen left free by panels. The
    // allowance covers rounding of the centres: an offset of (1, 1) has length 2 and passes, (2,
    // 1) has length 3 and fails.
    const QPoint offset =
        window.frameGeometry().center() - window.screen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(AboutHelpTest, AboutShowsTheProgramAndClosesWithEnter) {
    OpenAndClose(
        "Om4", About(),
        [](QWidget& window) {
            EXPECT_EQ(window.windowTitle(), "Om...");
            EXPECT_EQ(window.size(), QSize(224, 248));
            const struct {
                const char* name;
                QPoint place;
                const char* caption;
                bool bold;
            } labels[] = {{"Label1", {72, 16}, "Pomilo", true},
                          {"Label3", {64, 48}, "Version:", false},
                          {"Label2", {112, 48}, "2010-12", true},
                          {"Label5", {80, 88}, "Designed by ", false},
                          {"Label4", {40, 152}, nullptr, true}};
            for (const auto& l : labels) {
                auto* label = window.findChild<QLabel*>(l.name);
                ASSERT_NE(label, nullptr) << l.name;
                EXPECT_EQ(label->pos(), l.place) << l.name;
                // Label4 has no fixed caption here because its text depends on the address in the
                // build; the link test below compares it with LinkText().
                if (l.caption != nullptr) {
                    EXPECT_EQ(label->text(), QString::fromUtf8(l.caption)) << l.name;
                }
                EXPECT_EQ(label->font().bold(), l.bold) << l.name;
            }
            EXPECT_EQ(window.findChild<QLabel*>("Label1")->font().pixelSize(), 19);
            auto* logo = window.findChild<QLabel*>("Image1");
            EXPECT_EQ(logo->geometry(), QRect(48, 104, 137, 33));
            // The logo's own pixels for every pixel of the screen.
            const qreal ratio = window.devicePixelRatioF();
            // At a ratio of 2 the pixmap must have 274 by 66 pixels and carry that ratio, so that
            // it still covers 137 by 33 units.
            EXPECT_EQ(logo->pixmap().size(), QSize(137, 33) * ratio);
            EXPECT_EQ(logo->pixmap().devicePixelRatio(), ratio);
            auto* ok = window.findChild<QPushButton*>("BitBtn1");
            EXPECT_EQ(ok->geometry(), QRect(72, 192, 75, 25));
            EXPECT_EQ(ok->text(), "Ok");
            EXPECT_FALSE(ok->icon().isNull());
            ExpectCentredAndFocusedOnOk(window);
            EXPECT_FALSE(window.parentWidget()->isEnabled());
        },
        Qt::Key_Return);
}

TEST_F(AboutHelpTest, HelpShowsItsTextLineByLineAndClosesWithSpace) {
    OpenAndClose(
        "Hjlp1", Help(),
        [](QWidget& window) {
            EXPECT_EQ(window.windowTitle(), "Hjälp");
            EXPECT_EQ(window.size(), QSize(451, 581));
            auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
            EXPECT_EQ(memo->geometry(), QRect(32, 16, 385, 513));
            EXPECT_FALSE(memo->isReadOnly());
            EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
            const QTextDocument* text = memo->document();
            // A block is a line of the text, not a wrapped row on the screen, so wrapping at the
            // widget's width does not change the count: 47 lines and the link.
            ASSERT_EQ(text->blockCount(), 48);
            for (int i = 0; i < 48; ++i) {
                EXPECT_EQ(text->findBlockByNumber(i).text(), HelpLine(i)) << "line " << i + 1;
            }
            EXPECT_EQ(window.findChild<QPushButton*>("BitBtn1")->geometry(),
                      QRect(184, 544, 75, 25));
            ExpectCentredAndFocusedOnOk(window);
            // Tab goes from "Ok" to the text and on, without typing a tab.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), memo);
            QTest::keyClick(memo, Qt::Key_Tab);
            EXPECT_EQ(text->blockCount(), 48);
            // The Tab keys have moved the focus away, and the closing Space has to reach "Ok".
            window.findChild<QPushButton*>("BitBtn1")->setFocus();
        },
        Qt::Key_Space);
}

TEST_F(AboutHelpTest, AboutLinksToTheManualByClickAndByKeyboard) {
    OpenAndClose(
        "Om4", About(),
        [this](QWidget& window) {
            auto* label = window.findChild<QLabel*>("Label4");
            // The label holds HTML. Passing it through a document leaves just the text that the
            // user sees, without the link's markup.
            QTextDocument shown;
            shown.setHtml(label->text());
            EXPECT_EQ(shown.toPlainText(), LinkText());
            // The link lies inside the window, as the other lines do.
            EXPECT_LE(label->geometry().right(), window.width() - 8);
            EXPECT_TRUE(windows.platform.openedUrls.isEmpty());

            // Tab goes from "Ok" to the link, and Enter opens it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), label);
            QTest::keyClick(label, Qt::Key_Return);
            EXPECT_EQ(windows.platform.openedUrls, QList<QUrl>{LinkUrl()});

            ClickAt(window, label->geometry().center());
            // The list grows with each opening and is not cleared: the first entry is from Enter,
            // the second from this click.
            EXPECT_EQ(windows.platform.openedUrls, (QList<QUrl>{LinkUrl(), LinkUrl()}));
            EXPECT_TRUE(window.isVisible());
            // With the focus still on the link, the closing Enter would open the address again
            // instead of pressing "Ok".
            window.findChild<QPushButton*>("BitBtn1")->setFocus();
        },
        Qt::Key_Return);
    EXPECT_TRUE(windows.platform.failures.isEmpty());
}

TEST_F(AboutHelpTest, HelpOpensTheLinkOfItsLastLineOnAClick) {
    OpenAndClose(
        "Hjlp1", Help(),
        [this](QWidget& window) {
            auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
            // To the end of the text, as Ctrl+End in the text does.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Scrolls the last line into view; its position is needed below for a click that lands
            // inside the window.
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            const QTextDocument* text = memo->document();
            // Turns a line index into a point for ClickAt. cursorRect gives the start of the line
            // in viewport coordinates, the 12 added moves the point onto the first characters, and
            // mapTo converts it to window coordinates.
            auto placeOfLine = [&](int line) {
                const QRect start = memo->cursorRect(QTextCursor(text->findBlockByNumber(line)));
                return memo->viewport()->mapTo(&window, start.center() + QPoint(12, 0));
            };
            ASSERT_TRUE(window.rect().contains(placeOfLine(47)));

            ClickAt(window, placeOfLine(46));
            EXPECT_TRUE(windows.platform.openedUrls.isEmpty()) << "line 47 is no link";
            ClickAt(window, placeOfLine(47));
            EXPECT_EQ(windows.platform.openedUrls, QList<QUrl>{LinkUrl()});
            // The click leaves the text as it was: still 48 lines, nothing to undo.
            EXPECT_EQ(text->blockCount(), 48);
            EXPECT_EQ(text->lastBlock().text(), LinkText());
            EXPECT_FALSE(text->isUndoAvailable());
            window.findChild<QPushButton*>("BitBtn1")->setFocus();
        },
        Qt::Key_Return);
    EXPECT_TRUE(windows.platform.failures.isEmpty());
}

TEST_F(AboutHelpTest, EachOpeningBuildsANewWindow) {
    // A QPointer becomes null when its widget is destroyed, so checking it after the closing tells
    // a deleted window from one that is merely hidden.
    QPointer<QWidget> first;
    OpenAndClose(
        "Hjlp1", Help(),
        [&](QWidget& window) {
            first = &window;
            auto* memo = window.findChild<QPlainTextEdit*>("Memo1");
            // Marks this window's text: its first line now starts with "typed", so a second
            // opening that kept the text would differ from HelpLine(0).
            QTest::keyClicks(memo, "typed");
            EXPECT_TRUE(memo->toPlainText().startsWith("typed"));
            window.findChild<QPushButton*>("BitBtn1")->setFocus();
        },
        Qt::Key_Return);
    EXPECT_TRUE(first.isNull());
    OpenAndClose(
        "Hjlp1", Help(),
        [](QWidget& window) {
            EXPECT_EQ(
                window.findChild<QPlainTextEdit*>("Memo1")->document()->findBlockByNumber(0).text(),
                HelpLine(0));
        },
        Qt::Key_Return);

    for (int opening = 0; opening < 2; ++opening) {
        OpenAndClose(
            "Om4", About(),
            [&](QWidget& window) {
                // The About window has no text to type in, so a dynamic property marks it instead.
                // It reads as false while unset; a window used again would show true in the second
                // round.
                EXPECT_FALSE(window.property("seen").toBool());
                window.setProperty("seen", true);
                first = &window;
            },
            Qt::Key_Return);
        EXPECT_TRUE(first.isNull());
    }
}

}  // namespace
