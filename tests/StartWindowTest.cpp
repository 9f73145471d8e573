#include "ProgramWindows.h"
#include "app/frmOm.h"
#include "library/GameLibrary.h"
#include "platform/FileSystem.h"
#include "platform/ImageView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

const QString kWindowHint = "Ange vilket spelläge som skall vara förvalt.";

class StartWindowTest : public testing::Test {
protected:
    QPushButton* Button(const QString& name) const { return windows.Main<QPushButton>(name); }
    QColor CaptionColour(const QString& name) const {
        return Button(name)->palette().color(QPalette::Active, QPalette::ButtonText);
    }
    QColor WindowText() const { return windows.formMain->palette().color(QPalette::WindowText); }
    bool Red(const QString& name) const { return CaptionColour(name) == QColor(255, 0, 0); }

    // Makes the library show a folder of the temporary folder.
    void Browse(const QString& relative) {
        windows.formMain->Library().CurrentDir = windows.folder.MakeDir(relative);
        windows.formMain->Library().LoadDir();
    }

    ProgramWindows windows;
};

struct Placed {
    const char* name;
    QRect place;  // labels size themselves: width and height 0 are not checked
    const char* caption;
    const char* hint;
    bool visible;
};

// The controls in the folder view, as they are before any setting is applied.
const Placed kControls[] = {
    {"Label4", {198, 8, 0, 0}, "Spel (bibliotek)", "", true},
    {"ListBoxDir",
     {120, 40, 209, 321},
     "",
     "Spel (bibliotek) att välja bland - klicka för att välja",
     true},
    {"Image1", {10, 40, 97, 97}, "", "", true},
    {"BitBtn10",
     {16, 160, 97, 73},
     "- Karta över alla -",
     "Visa en översiktskarta över alla spel",
     true},
    {"BitBtn7", {354, 40, 71, 97}, "^", "Ett steg uppåt", true},
    {"BitBtn9", {336, 165, 105, 73}, "", "Öppna/Starta vald Spel (bibliotek)", true},
    {"BitBtn8", {354, 264, 71, 97}, "V", "Ett steg nedåt", true},
    {"Label1", {152, 48, 0, 0}, "Bilder", "", false},
    {"Label2", {294, 48, 0, 0}, "Ljud", "", false},
    {"lboxFiles", {104, 64, 137, 297}, "", "Bilder att visa", false},
    {"LBoxLjudFiles", {248, 64, 129, 297}, "", "Ljud att spela upp", false},
    {"BitBtn4",
     {192, 16, 89, 25},
     "Hämta spel",
     "Hämt bilder (välj bibliotek) att visa i Bildval och Bildspel",
     false},
    {"BitBtn1", {96, 375, 105, 61}, "Bildspel", "Starta bildspel", true},
    {"BitBtn5", {240, 375, 105, 61}, "Bildval", "Starta bildval", true},
    {"BitBtn6", {160, 447, 105, 61}, "MP3 spelare", "Starta MP3 spelaren", true},
    {"BitBtn2", {160, 519, 105, 51}, "Avsluta", "", true},
    {"Label3", {8, 583, 0, 0}, "", "", true},
    {"LBoxColor", {360, 368, 89, 185}, "", "", false},
};

TEST_F(StartWindowTest, ControlsStandAtTheirPlacesWithTheirCaptionsAndHints) {
    windows.formMain->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.formMain));
    QWidget* client = windows.formMain->centralWidget();
    EXPECT_EQ(client->size(), QSize(456, 601));
    EXPECT_EQ(client->y(), windows.formMain->menuBar()->height());
    EXPECT_EQ(windows.formMain->windowTitle(), "Pomilo - Start");
    for (const Placed& c : kControls) {
        SCOPED_TRACE(c.name);
        QWidget* control = windows.Main(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->parentWidget(), client);
        EXPECT_EQ(control->pos(), c.place.topLeft());
        if (!c.place.size().isNull()) {
            EXPECT_EQ(control->size(), c.place.size());
        }
        if (c.name != QLatin1String("Label3")) {
            EXPECT_EQ(Caption(control), QString::fromUtf8(c.caption));
        }
        EXPECT_EQ(control->toolTip(), QString::fromUtf8(c.hint));
        EXPECT_EQ(control->isVisibleTo(windows.formMain), c.visible);
    }
    EXPECT_FALSE(Button("BitBtn1")->isEnabled());
    EXPECT_FALSE(Button("BitBtn5")->isEnabled());
    EXPECT_FALSE(Button("BitBtn9")->icon().isNull());
}

// On a high-density screen the button pictures have a pixel for every pixel of the
// screen, enabled and greyed, instead of being enlarged from the plain ones.
TEST_F(StartWindowTest, ButtonPicturesHaveThePixelsOfTheScreen) {
    windows.ShowStart();
    const qreal ratio = windows.formMain->devicePixelRatioF();
    for (const char* name : {"BitBtn9", "BitBtn1", "BitBtn5", "BitBtn6", "BitBtn2"}) {
        SCOPED_TRACE(name);
        const QPushButton* button = Button(name);
        ASSERT_FALSE(button->icon().isNull());
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const QPixmap picture = button->icon().pixmap(button->iconSize(), ratio, mode);
            EXPECT_EQ(picture.size(), button->iconSize() * ratio) << mode;
            EXPECT_EQ(picture.devicePixelRatio(), ratio) << mode;
        }
    }
}

// The preview is decoded at its size in the screen's pixels, not enlarged from points.
TEST_F(StartWindowTest, PreviewHasThePixelsOfTheScreen) {
    windows.settings.SetChecked(Setting::CheckBoxSmallPict, true);
    const QString game = windows.folder.MakeDir("Spel");
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(game + "/bild.jpg"));
    windows.ShowStart();
    GameLibrary& library = windows.formMain->Library();
    library.CurrentDir = game;
    ASSERT_TRUE(FileSystem::SetCurrentDir(game));
    library.LoadFiles();
    library.ShowSmallPict();
    const QImage& shown = windows.Main<ImageView>("Image1")->Picture().image;
    const qreal ratio = windows.formMain->devicePixelRatioF();
    EXPECT_EQ(shown.size(), QSize(97, 97) * ratio);
    EXPECT_EQ(shown.devicePixelRatio(), ratio);
}

TEST_F(StartWindowTest, OpensCentredOnTheScreen) {
    windows.formMain->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.formMain));
    const QPoint offset = windows.formMain->frameGeometry().center() -
                          windows.formMain->screen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(StartWindowTest, PartsWithoutAHintShowTheWindowsHint) {
    windows.ShowStart();
    for (const char* name : {"Label4", "Image1", "BitBtn2", "Label3"}) {
        EXPECT_EQ(HintOver(windows.Main(name)), kWindowHint) << name;
    }
    EXPECT_EQ(HintOver(windows.formMain->centralWidget()), kWindowHint);
    EXPECT_EQ(HintOver(windows.Main("BitBtn7")), "Ett steg uppåt");
}

TEST_F(StartWindowTest, ResizingMovesTheBottomControlsAndKeepsTheRest) {
    windows.ShowStart();
    windows.formMain->resize(windows.formMain->width() + 50, windows.formMain->height() + 100);
    QApplication::processEvents();
    EXPECT_EQ(windows.Main("BitBtn1")->geometry(), QRect(96, 475, 105, 61));
    EXPECT_EQ(windows.Main("BitBtn5")->geometry(), QRect(240, 475, 105, 61));
    EXPECT_EQ(windows.Main("BitBtn6")->geometry(), QRect(160, 547, 105, 61));
    EXPECT_EQ(windows.Main("BitBtn2")->geometry(), QRect(160, 619, 105, 51));
    EXPECT_EQ(windows.Main("Label3")->pos(), QPoint(8, 683));
    EXPECT_EQ(windows.Main("ListBoxDir")->geometry(), QRect(120, 40, 209, 321));
    EXPECT_EQ(windows.Main("BitBtn8")->geometry(), QRect(354, 264, 71, 97));
}

// The names of the controls that Tab visits, from `first` round to it again.
QStringList TabRound(QWidget* first) {
    QStringList names;
    QWidget* control = first;
    do {
        if (!control->objectName().isEmpty() && (control->focusPolicy() & Qt::TabFocus)) {
            names.append(control->objectName());
        }
        control = control->nextInFocusChain();
    } while (control != first);
    return names;
}

TEST_F(StartWindowTest, TabOrderFollowsTheTable) {
    EXPECT_EQ(
        TabRound(windows.Main("lboxFiles")),
        QStringList({"lboxFiles", "BitBtn10", "BitBtn9", "BitBtn7", "BitBtn8", "BitBtn1", "BitBtn5",
                     "BitBtn6", "BitBtn2", "ListBoxDir", "BitBtn4", "LBoxLjudFiles", "LBoxColor"}));
}

TEST_F(StartWindowTest, FocusGoesToTheFirstControlOfTheView) {
    windows.ShowStart();
    EXPECT_EQ(QApplication::focusWidget(), windows.Main("BitBtn10"));

    ProgramWindows fileView({"[CAPS]", "SpelDir=F", "StartShowAll=F"});
    fileView.ShowStart();
    EXPECT_EQ(QApplication::focusWidget(), fileView.Main("lboxFiles"));
}

TEST_F(StartWindowTest, SettingsFolderListSwitchesTheViewsBothWays) {
    const QStringList folderView = {"Label4",  "Label3",  "ListBoxDir",
                                    "BitBtn7", "BitBtn8", "BitBtn9"};
    const QStringList fileView = {"lboxFiles", "LBoxLjudFiles", "Label1", "Label2", "BitBtn4"};
    const QStringList both = {"Image1", "BitBtn10", "BitBtn1", "BitBtn5", "BitBtn6", "BitBtn2"};
    auto* CheckBoxDir = windows.Inst<QAbstractButton>("CheckBoxDir");
    for (bool folders : {false, true}) {
        CheckBoxDir->click();
        ASSERT_EQ(CheckBoxDir->isChecked(), folders);
        for (const QString& name : folderView + fileView + both) {
            const bool expected = both.contains(name) || folderView.contains(name) == folders;
            EXPECT_EQ(windows.Main(name)->isVisibleTo(windows.formMain), expected)
                << name.toStdString() << (folders ? " in the folder view" : " in the file view");
        }
    }
}

TEST_F(StartWindowTest, LoadingTheFileViewSettingSwitchesBeforeTheFirstShow) {
    ProgramWindows loaded({"[CAPS]", "SpelDir=F"});
    EXPECT_TRUE(loaded.Main("lboxFiles")->isVisibleTo(loaded.formMain));
    EXPECT_FALSE(loaded.Main("ListBoxDir")->isVisibleTo(loaded.formMain));
}

TEST_F(StartWindowTest, BothModeCaptionsHaveTheWindowTextColourUntilShown) {
    EXPECT_EQ(CaptionColour("BitBtn1"), WindowText());
    EXPECT_EQ(CaptionColour("BitBtn5"), WindowText());
}

TEST_F(StartWindowTest, ShowTakesTheModeFromTheSettingExactly) {
    const struct {
        const char* text;
        int mode;
    } cases[] = {{"Bildspel", 0}, {"bildspel", 1}, {"Bildval", 1}, {"", 1}};
    windows.settings.SetChecked(Setting::CheckBoxStart, false);  // no map before the window
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        windows.settings.SetText(Setting::ComboBoxSpelVal, c.text);
        windows.formMain->FormShow();
        EXPECT_EQ(windows.formMain->Library().PlayMode, c.mode);
        EXPECT_EQ(Red("BitBtn1"), c.mode == 0);
        EXPECT_EQ(Red("BitBtn5"), c.mode == 1);
        EXPECT_EQ(CaptionColour(c.mode == 0 ? "BitBtn5" : "BitBtn1"), WindowText());
    }
}

TEST_F(StartWindowTest, ModeButtonsSwitchTheHighlightEvenWithoutPictures) {
    windows.formMain->BitBtn5Click();
    EXPECT_EQ(windows.formMain->Library().PlayMode, 1);
    EXPECT_TRUE(Red("BitBtn5"));
    EXPECT_FALSE(Red("BitBtn1"));
    windows.formMain->BitBtn1Click();
    EXPECT_EQ(windows.formMain->Library().PlayMode, 0);
    EXPECT_TRUE(Red("BitBtn1"));
    EXPECT_FALSE(Red("BitBtn5"));
    // The disabled button keeps its greyed caption.
    EXPECT_NE(Button("BitBtn1")->palette().color(QPalette::Disabled, QPalette::ButtonText),
              QColor(255, 0, 0));
}

TEST_F(StartWindowTest, PlayModeSettingChangedByTheUserSwitchesTheHighlight) {
    windows.ShowStart();
    windows.settingsWindow->ShowSettings();
    auto* ComboBoxSpelVal = windows.Inst<QComboBox>("ComboBoxSpelVal");
    Pick(ComboBoxSpelVal, "Bildval");
    EXPECT_EQ(ComboBoxSpelVal->currentText(), "Bildval");
    EXPECT_EQ(windows.formMain->Library().PlayMode, 1);
    EXPECT_TRUE(Red("BitBtn5"));
    EXPECT_FALSE(Red("BitBtn1"));
    Type(ComboBoxSpelVal->lineEdit(), "Bildspel");
    EXPECT_EQ(windows.formMain->Library().PlayMode, 0);
    EXPECT_TRUE(Red("BitBtn1"));
    Type(ComboBoxSpelVal->lineEdit(), "bildspel");
    EXPECT_EQ(ComboBoxSpelVal->currentText(), "bildspel");
    EXPECT_EQ(windows.formMain->Library().PlayMode, 1);
    EXPECT_TRUE(Red("BitBtn5"));
    EXPECT_FALSE(Red("BitBtn1"));
}

TEST_F(StartWindowTest, LoadingThePlayModeLeavesTheHighlightToTheFirstShow) {
    ProgramWindows loaded({"[CAPS]", "SpelVal=Bildval", "StartShowAll=F"});
    EXPECT_EQ(loaded.Inst<QComboBox>("ComboBoxSpelVal")->currentText(), "Bildval");
    EXPECT_EQ(loaded.formMain->Library().PlayMode, 0);
    EXPECT_FALSE(loaded.formMain->findChild<QPushButton*>("BitBtn5")->palette().color(
                     QPalette::Active, QPalette::ButtonText) == QColor(255, 0, 0));
    loaded.ShowStart();
    EXPECT_EQ(loaded.formMain->Library().PlayMode, 1);
}

TEST_F(StartWindowTest, EscAndF2ActOnlyForTheWindowAndItsKeyedControls) {
    const struct {
        const char* focus;  // "" for the window itself
        bool fileView;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool ends;
        bool settingsShown;
    } cases[] = {
        {"ListBoxDir", false, Qt::Key_Escape, Qt::NoModifier, true, false},
        {"ListBoxDir", false, Qt::Key_F2, Qt::NoModifier, false, true},
        {"BitBtn10", false, Qt::Key_F2, Qt::ShiftModifier, false, true},
        {"BitBtn2", false, Qt::Key_Escape, Qt::NoModifier, true, false},
        {"BitBtn6", false, Qt::Key_A, Qt::NoModifier, false, false},
        {"", false, Qt::Key_Escape, Qt::NoModifier, true, false},
        {"", false, Qt::Key_F2, Qt::NoModifier, false, true},
        {"lboxFiles", true, Qt::Key_Escape, Qt::NoModifier, false, false},
        {"lboxFiles", true, Qt::Key_F2, Qt::NoModifier, false, false},
        {"LBoxLjudFiles", true, Qt::Key_Escape, Qt::NoModifier, false, false},
        {"BitBtn4", true, Qt::Key_F2, Qt::NoModifier, false, false},
        {"BitBtn4", true, Qt::Key_Escape, Qt::NoModifier, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + QKeySequence(c.key).toString().toStdString());
        ProgramWindows run(c.fileView ? QStringList{"[CAPS]", "SpelDir=F", "StartShowAll=F"}
                                      : QStringList{});
        run.ShowStart();
        if (*c.focus != '\0') {
            run.Main(c.focus)->setFocus();
        } else if (QApplication::focusWidget() != nullptr) {
            QApplication::focusWidget()->clearFocus();
        }
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : run.formMain;
        ASSERT_EQ(target->objectName(), QString::fromLatin1(c.focus).isEmpty()
                                            ? run.formMain->objectName()
                                            : QString::fromLatin1(c.focus));
        QTest::keyClick(target, c.key, c.modifiers);
        EXPECT_EQ(run.formMain->isVisible(), !c.ends);
        EXPECT_EQ(run.settingsWindow->isVisible(), c.settingsShown);
    }
}

TEST_F(StartWindowTest, KeysStillReachTheFocusedControl) {
    Browse("Games");
    windows.folder.MakeDir("Games/Animals");
    windows.formMain->Library().LoadDir();
    windows.ShowStart();
    // Enter on a focused button presses it: "V" highlights the first folder.
    windows.Main("BitBtn8")->setFocus();
    QTest::keyClick(windows.Main("BitBtn8"), Qt::Key_Return);
    EXPECT_EQ(windows.formMain->Library().ListBoxDir.ItemIndex(), 0);
    // An arrow key in the folder list moves the highlight and enters that folder.
    auto* list = windows.Main<QListWidget>("ListBoxDir");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(windows.formMain->Library().CurrentDir,
              QDir::toNativeSeparators(windows.folder.PathOf("Games/Animals")));
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

TEST_F(StartWindowTest, ClickInTheFolderListEntersTheFolderAndLeavesNothingHighlighted) {
    windows.folder.MakeDir("Games/Animals/Pets");
    windows.folder.MakeDir("Games/Birds");
    Browse("Games");
    windows.ShowStart();
    auto* list = windows.Main<QListWidget>("ListBoxDir");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(windows.formMain->Library().CurrentDir,
              QDir::toNativeSeparators(windows.folder.PathOf("Games/Animals")));
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(list->selectedItems().isEmpty());
}

// Focus that comes to a list, by Tab or with its window, chooses nothing: the
// folder list enters no folder and the picture list keeps its cursor.
TEST_F(StartWindowTest, FocusComingToAListChoosesNothing) {
    windows.folder.MakeDir("Games/Animals");
    Browse("Games");
    const QString games = windows.formMain->Library().CurrentDir;
    windows.ShowStart();
    auto* list = windows.Main<QListWidget>("ListBoxDir");
    // From "- Karta över alla -" past the tick, "^", "V", "MP3 spelare" and "Avsluta".
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(windows.formMain->Library().CurrentDir, games);

    // The settings window comes and goes; the list has the focus again.
    windows.settingsWindow->ShowSettings();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.settingsWindow));
    QTest::mouseClick(windows.Inst("BitBtn5"), Qt::LeftButton);
    windows.formMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.formMain));
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(windows.formMain->Library().CurrentDir, games);
    EXPECT_EQ(windows.formMain->Library().ListBoxDir.ItemIndex(), -1);

    // The user's own move still enters: Down goes to the folder after "..".
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(windows.formMain->Library().CurrentDir,
              QDir::toNativeSeparators(windows.folder.PathOf("Games/Animals")));

    windows.formMain->Library().lboxFiles.Add("a.jpg");
    windows.formMain->Library().lboxFiles.Add("b.jpg");
    windows.settings.SetChecked(Setting::CheckBoxDir, false);
    auto* pictures = windows.Main<QListWidget>("lboxFiles");
    pictures->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), pictures);
    EXPECT_EQ(windows.formMain->Library().lboxFiles.ItemIndex(), -1);
}

// A modal window takes the focus from the windows that it disables; each has its
// own focus back when it closes.
TEST_F(StartWindowTest, ClosingAModalWindowGivesTheFocusBack) {
    windows.ShowStart();
    QWidget* tick = windows.Main("BitBtn9");
    tick->setFocus(Qt::TabFocusReason);
    WhenOpen([] { return static_cast<QWidget*>(FormOm); },
             [](QWidget& about) {
                 EXPECT_TRUE(QTest::qWaitForWindowActive(&about));
                 about.close();
             });
    windows.formMain->findChild<QAction*>("Om4")->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(windows.formMain));
    EXPECT_EQ(windows.formMain->focusWidget(), tick);
    EXPECT_EQ(QApplication::focusWidget(), tick);
}

TEST_F(StartWindowTest, ClicksInTheFileViewMoveOnlyTheCursors) {
    windows.folder.Write("Game/a.jpg");
    windows.folder.Write("Game/b.jpg");
    windows.folder.Write("Game/a.wav");
    windows.folder.Write("Game/b.wav");
    ASSERT_TRUE(QDir::setCurrent(windows.folder.PathOf("Game")));
    windows.formMain->Library().CurrentDir = windows.folder.PathOf("Game");
    windows.formMain->Library().LoadFiles();
    windows.settings.SetChecked(Setting::CheckBoxDir, false);
    windows.ShowStart();
    for (const char* name : {"lboxFiles", "LBoxLjudFiles"}) {
        auto* list = windows.Main<QListWidget>(name);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(1)).center());
    }
    EXPECT_EQ(windows.formMain->Library().lboxFiles.ItemIndex(), 1);
    EXPECT_EQ(windows.formMain->Library().LBoxLjudFiles.ItemIndex(), 1);
    EXPECT_EQ(windows.formMain->Library().CurrentDir, windows.folder.PathOf("Game"));
    EXPECT_TRUE(windows.platform.sounds.isEmpty());
}

TEST_F(StartWindowTest, AvslutaClosesTheWindow) {
    windows.ShowStart();
    QTest::mouseClick(Button("BitBtn2"), Qt::LeftButton);
    EXPECT_FALSE(windows.formMain->isVisible());
}

TEST_F(StartWindowTest, MenuBarBeginsWithThreeMenusOfOneItem) {
    const struct {
        const char* menu;
        const char* caption;
        const char* item;
    } menus[] = {{"Instllningar1", "Inställningar", "Instllningar2"},
                 {"Om1", "Hjälp", "Hjlp1"},
                 {"Om3", "Om", "Om4"}};
    const QList<QAction*> bar = windows.formMain->menuBar()->actions();
    ASSERT_GE(bar.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(menus[i].menu);
        QMenu* menu = bar[i]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), menus[i].menu);
        EXPECT_EQ(menu->title(), QString::fromUtf8(menus[i].caption));
        ASSERT_EQ(menu->actions().size(), 1);
        EXPECT_EQ(menu->actions()[0]->objectName(), menus[i].item);
        EXPECT_EQ(menu->actions()[0]->text(), QString::fromUtf8(menus[i].caption));
        EXPECT_TRUE(menu->actions()[0]->shortcut().isEmpty());
    }
    windows.ShowStart();
    windows.formMain->findChild<QAction*>("Instllningar2")->trigger();
    EXPECT_TRUE(windows.settingsWindow->isVisible());
}

}  // namespace
