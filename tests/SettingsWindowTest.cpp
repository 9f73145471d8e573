#include "ProgramWindows.h"
#include "platform/ImageView.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

class SettingsWindowTest : public testing::Test {
protected:
    void ShowSettings() {
        windows.settingsWindow->ShowSettings();
        ASSERT_TRUE(QTest::qWaitForWindowActive(windows.settingsWindow));
    }
    template <typename T = QWidget>
    T* Control(const QString& name) const {
        return windows.Inst<T>(name);
    }

    ProgramWindows windows;
};

struct Placed {
    const char* name;
    const char* parent;  // "" for the window
    QRect place;         // labels size themselves: width and height 0 are not checked
    const char* caption;
    const char* hint;
};

const Placed kControls[] = {
    {"GroupBox1", "", {56, 8, 161, 433}, "  Inställningar  ", ""},
    {"GroupBox3", "", {232, 8, 161, 89}, " Timer ", ""},
    {"GroupBox2", "", {232, 104, 161, 185}, " Tangenter ", ""},
    {"GroupBox4", "", {232, 296, 161, 89}, " Music inställningar ", "Hämta musik från denna plats"},
    {"GroupBox5", "", {232, 392, 161, 49}, " Textfärg för Karta - alla ", ""},
    {"BitBtn1", "", {136, 455, 161, 25}, "Spara inställningar", "Spara dessa inställningar"},
    {"BitBtn5",
     "",
     {176, 495, 89, 25},
     "Ok",
     "Ändra inställningarna tillfälligt (tills programmet startas om)"},
    {"CheckBoxStrech",
     "GroupBox1",
     {8, 16, 129, 17},
     "Maximera bilden",
     "Fyll hela bildskärmen med bilden."},
    {"CheckBoxAvsluta",
     "GroupBox1",
     {8, 40, 129, 17},
     "Visa avslutaknapp",
     "Visa avslutaknapp (kryss i övre högra hörnet)"},
    {"CheckBoxCursor", "GroupBox1", {8, 64, 129, 17}, "Dölj muspekaren", "Gör muspekaren osynlig"},
    {"CheckBoxColor",
     "GroupBox1",
     {8, 88, 129, 17},
     "Byt bakgrundsfärg",
     "Byt bakgrundsfärg vid varje bildbyte"},
    {"CheckBoxStart",
     "GroupBox1",
     {8, 152, 145, 17},
     "Starta med \"Karta - alla\"",
     "Öppna \"- Karta över alla -\" när programmet startas"},
    {"ComboBoxSpelVal",
     "GroupBox1",
     {8, 176, 129, 21},
     "",
     "Anger vilket spelläge som skall användas"},
    {"CheckBoxAnySound",
     "GroupBox1",
     {8, 240, 129, 17},
     "Slumpmässigt ljud",
     "Slumpmässigt ljud till bilderna"},
    {"CheckBoxLjud", "GroupBox1", {8, 264, 129, 17}, "Ljud av", "Slå av ljudet"},
    {"CheckBoxSmallPict",
     "GroupBox1",
     {8, 336, 129, 17},
     "Visa bild för valt spel",
     "Visa bild för valt Spel (bibliotek)"},
    {"CheckBoxDir",
     "GroupBox1",
     {8, 360, 129, 17},
     "Visa Spel (bibliotek)",
     "Visa Spel (bibliotek) funktionen"},
    {"CheckBoxTime", "GroupBox3", {8, 24, 137, 17}, "Vävla bild efter (X) sek", ""},
    {"ComboBoxTime", "GroupBox3", {56, 48, 49, 21}, "", ""},
    {"Label1", "GroupBox2", {16, 24, 0, 0}, "Spela upp ljud", ""},
    {"ComboBoxLjudKey", "GroupBox2", {16, 40, 129, 21}, "", ""},
    {"Label2", "GroupBox2", {16, 80, 0, 0}, "Byt bild", ""},
    {"ComboBoxBildKey", "GroupBox2", {16, 96, 129, 21}, "", ""},
    {"Label3", "GroupBox2", {16, 136, 0, 0}, "Min tid (ms) mellan tangenter", ""},
    {"KeyTime", "GroupBox2", {56, 152, 41, 21}, "", "Tiden anges i ms (1000 = 1 sekund)"},
    {"EditDir", "GroupBox4", {8, 24, 113, 21}, "", "Hämta musik från denna plats"},
    {"Button1", "GroupBox4", {128, 24, 17, 25}, "...", "Ändra musik plats"},
    {"CheckBoxMusicCD", "GroupBox4", {8, 56, 129, 17}, "Music CD", "Dett är en music CD"},
    {"ComboBoxTextColor", "GroupBox5", {16, 16, 129, 21}, "", ""},
};

TEST_F(SettingsWindowTest, ControlsStandAtTheirPlacesWithTheirCaptionsAndHints) {
    ShowSettings();
    EXPECT_EQ(windows.settingsWindow->windowTitle(), "Inställningar");
    EXPECT_EQ(windows.settingsWindow->size(), QSize(453, 539));
    for (const Placed& c : kControls) {
        SCOPED_TRACE(c.name);
        QWidget* control = Control(c.name);
        ASSERT_NE(control, nullptr);
        const QString parent = QString::fromUtf8(c.parent);
        EXPECT_EQ(control->parentWidget(),
                  parent.isEmpty() ? windows.settingsWindow : Control(parent));
        EXPECT_EQ(control->pos(), c.place.topLeft());
        if (!c.place.size().isNull()) {
            EXPECT_EQ(control->size(), c.place.size());
        }
        EXPECT_EQ(Caption(control), QString::fromUtf8(c.caption));
        EXPECT_EQ(control->toolTip(), QString::fromUtf8(c.hint));
    }
    EXPECT_FALSE(Control("EditDir")->isEnabled());
    EXPECT_FALSE(Control("CheckBoxMusicCD")->isVisible());
    EXPECT_TRUE(windows.settingsWindow->toolTip().isEmpty());
}

TEST_F(SettingsWindowTest, ComboBoxesOfferTheirFixedEntries) {
    const struct {
        const char* name;
        QStringList entries;
    } combos[] = {
        {"ComboBoxTime", {"2", "3", "4", "5", "10", "15", "20", "30", "45", "60"}},
        {"ComboBoxLjudKey",
         {"VK_SPACE", "VK_END", "VK_ENTER", "VK_TAB", "VK_CONTROL", "VK_SHIFT", "VK_CAPITAL",
          "VK_RIGHT", "VK_LEFT", "VK_UP", "VK_DOWN", "VK_F1"}},
        {"ComboBoxBildKey",
         {"-- Any key --", "VK_SPACE", "VK_END", "VK_ENTER", "VK_TAB", "VK_CONTROL", "VK_SHIFT",
          "VK_CAPITAL", "VK_RIGHT", "VK_LEFT", "VK_UP", "VK_DOWN", "VK_F1"}},
        {"ComboBoxTextColor",
         {"clWindowText", "clBlack", "clWhite", "clRed", "clLime", "clYellow", "clBlue", "clAqua"}},
        {"ComboBoxSpelVal", {"Bildspel", "Bildval"}},
    };
    for (const auto& c : combos) {
        auto* box = Control<QComboBox>(c.name);
        QStringList entries;
        for (int i = 0; i < box->count(); ++i) {
            entries.append(box->itemText(i));
        }
        EXPECT_EQ(entries, c.entries) << c.name;
        EXPECT_TRUE(box->isEditable()) << c.name;
    }
    // The list shows the entry of the text as its current one.
    EXPECT_EQ(Control<QComboBox>("ComboBoxTime")->currentIndex(), 9);
}

TEST_F(SettingsWindowTest, TabVisitsTheControlsInOrder) {
    ShowSettings();
    Control("BitBtn5")->setFocus();
    QStringList visited;
    for (int i = 0; i < 20; ++i) {
        QWidget* focus = QApplication::focusWidget();
        // The text field of a combo box stands for its box.
        if (qobject_cast<QComboBox*>(focus->parentWidget()) != nullptr) {
            focus = focus->parentWidget();
        }
        visited.append(focus->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(
        visited,
        QStringList({"BitBtn5",         "CheckBoxColor", "CheckBoxLjud",      "CheckBoxAnySound",
                     "CheckBoxStrech",  "CheckBoxDir",   "CheckBoxSmallPict", "CheckBoxAvsluta",
                     "CheckBoxCursor",  "CheckBoxStart", "ComboBoxSpelVal",   "ComboBoxLjudKey",
                     "ComboBoxBildKey", "KeyTime",       "CheckBoxTime",      "ComboBoxTime",
                     "BitBtn1",         "Button1",       "ComboBoxTextColor", "BitBtn5"}));
}

TEST_F(SettingsWindowTest, AMusicFolderWithALineBreakIsNotSaved) {
    const QByteArray old = "[CAPS]\r\nSpelVal=Bildspel\r\n";
    windows.folder.Write("Pomilo.ini", old);
    const QString chosen = "/media/usb/Musik\nSpelVal=Bildval";
    windows.platform.chooser = [chosen](QString& folder) {
        folder = chosen;
        return true;
    };
    QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>("BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(windows.platform.failures,
              QStringList({"Unable to save EditDir to " + windows.iniPath +
                           ": the value holds a line break."}));
    QFile file(windows.iniPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
}

// The value of a saved setting as its control shows it.
QString Shown(const ProgramWindows& windows, Setting setting) {
    static const char* const names[kSavedSettingCount] = {
        "CheckBoxColor", "CheckBoxLjud", "CheckBoxAnySound",  "CheckBoxStrech",
        "CheckBoxTime",  "CheckBoxDir",  "CheckBoxAvsluta",   "CheckBoxCursor",
        "CheckBoxStart", "ComboBoxTime", "ComboBoxLjudKey",   "ComboBoxBildKey",
        "EditDir",       "KeyTime",      "ComboBoxTextColor", "ComboBoxSpelVal"};
    QWidget* control = windows.Inst(names[int(setting)]);
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        return box->isChecked() ? "checked" : "unchecked";
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return combo->currentText();
    }
    return qobject_cast<QLineEdit*>(control)->text();
}

// Keys as a person types them: to the window, which hands them to its focused control.
void TypeToWindow(QWidget* window, const QString& keys) {
    for (QChar key : keys) {
        QTest::keyClick(window->windowHandle(), key.toLatin1());
    }
}
void PressInWindow(QWidget* window, std::initializer_list<Qt::Key> keys) {
    for (Qt::Key key : keys) {
        QTest::keyClick(window->windowHandle(), key);
    }
}

TEST_F(SettingsWindowTest, NumberFieldsTakeOnlyTypedDigits) {
    ShowSettings();
    QWidget* window = windows.settingsWindow;
    const struct {
        const char* control;
        Setting setting;
    } fields[] = {{"KeyTime", Setting::KeyTime}, {"ComboBoxTime", Setting::ComboBoxTime}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.control);
        QWidget* control = Control(f.control);
        // Clicked into, then emptied from its end.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          control->mapTo(window, control->rect().center()));
        ASSERT_TRUE(control->isAncestorOf(QApplication::focusWidget()) ||
                    control == QApplication::focusWidget());
        PressInWindow(window, {Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace,
                               Qt::Key_Backspace});
        EXPECT_EQ(windows.settings.Text(f.setting), "");

        TypeToWindow(window, "5 sek");
        EXPECT_EQ(windows.settings.Text(f.setting), "5");
        TypeToWindow(window, "1a2 -.,x");
        EXPECT_EQ(windows.settings.Text(f.setting), "512");
        PressInWindow(window, {Qt::Key_Backspace});
        EXPECT_EQ(windows.settings.Text(f.setting), "51");
        TypeToWindow(window, "09");
        PressInWindow(window, {Qt::Key_Home, Qt::Key_Right, Qt::Key_Delete});
        EXPECT_EQ(windows.settings.Text(f.setting), "509");
        EXPECT_EQ(Shown(windows, f.setting), "509");
        // Pasting is no typing.
        QGuiApplication::clipboard()->setText(" sek");
        PressInWindow(window, {Qt::Key_End});
        QTest::keyClick(window->windowHandle(), Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(windows.settings.Text(f.setting), "509 sek");
    }
    // Text from elsewhere passes unfiltered.
    windows.settings.SetText(Setting::KeyTime, "1a2");
    EXPECT_EQ(Control<QLineEdit>("KeyTime")->text(), "1a2");
    Pick(Control<QComboBox>("ComboBoxTime"), "45");
    EXPECT_EQ(windows.settings.Text(Setting::ComboBoxTime), "45");
}

TEST_F(SettingsWindowTest, UncheckingThePreviewSettingEmptiesThePreview) {
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString path = windows.folder.PathOf("green.jpg");
    ASSERT_TRUE(picture.save(path));
    auto* preview = windows.Main<ImageView>("Image1");
    auto* CheckBoxSmallPict = Control<QCheckBox>("CheckBoxSmallPict");
    CheckBoxSmallPict->click();
    preview->LoadFromFile(path);
    ASSERT_FALSE(preview->Picture().image.isNull());
    CheckBoxSmallPict->click();
    EXPECT_TRUE(preview->Picture().image.isNull());
    CheckBoxSmallPict->click();
    EXPECT_TRUE(windows.settings.Checked(Setting::CheckBoxSmallPict));
    EXPECT_TRUE(preview->Picture().image.isNull());
}

TEST_F(SettingsWindowTest, FolderButtonOpensTheChooserAtTheCurrentFolder) {
    auto* EditDir = Control<QLineEdit>("EditDir");
    const QString before = EditDir->text();
    windows.platform.chooser = [](QString&) { return false; };
    QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(windows.platform.chooserStarts, QStringList({""}));
    EXPECT_EQ(EditDir->text(), before);

    const QString chosen = windows.folder.PathOf("No such/music");
    windows.platform.chooser = [chosen](QString& folder) {
        folder = chosen;
        return true;
    };
    QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
    EXPECT_EQ(windows.platform.chooserStarts, QStringList({"", ""}));
    EXPECT_EQ(EditDir->text(), chosen);
    EXPECT_EQ(windows.settings.Text(Setting::EditDir), chosen);
}

TEST_F(SettingsWindowTest, OkAndTheCloseBoxOnlyHide) {
    QPointer<QWidget> window = windows.settingsWindow;
    for (bool byOk : {true, false}) {
        ShowSettings();
        if (byOk) {
            QTest::mouseClick(Control<QPushButton>("BitBtn5"), Qt::LeftButton);
        } else {
            EXPECT_TRUE(window->close());
        }
        EXPECT_FALSE(window->isVisible());
        ASSERT_FALSE(window.isNull());
    }
    EXPECT_FALSE(QFile::exists(windows.iniPath));
}

TEST_F(SettingsWindowTest, OpensCentredOnTheScreen) {
    ShowSettings();
    const QPoint offset = windows.settingsWindow->frameGeometry().center() -
                          windows.settingsWindow->screen()->availableGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2);
}

TEST_F(SettingsWindowTest, SaveThatCannotWriteReportsThePath) {
    const QString path = windows.folder.PathOf("missing/Pomilo.ini");
    TfrmInstallningar elsewhere(windows.settings, path);
    elsewhere.show();
    QTest::mouseClick(elsewhere.findChild<QPushButton*>("BitBtn1"), Qt::LeftButton);
    EXPECT_EQ(windows.platform.failures, QStringList({"Unable to write to " + path + "."}));
    EXPECT_TRUE(elsewhere.isVisible());
}

TEST_F(SettingsWindowTest, SavedSettingsComeBackAfterARestart) {
    ShowSettings();
    for (const char* name :
         {"CheckBoxColor", "CheckBoxLjud", "CheckBoxAnySound", "CheckBoxStrech", "CheckBoxTime",
          "CheckBoxDir", "CheckBoxAvsluta", "CheckBoxCursor", "CheckBoxStart"}) {
        Control<QCheckBox>(name)->click();
    }
    Type(Control<QComboBox>("ComboBoxTime")->lineEdit(), "7");
    Pick(Control<QComboBox>("ComboBoxLjudKey"), "VK_END");
    Type(Control<QComboBox>("ComboBoxBildKey")->lineEdit(), "VK_F1x");
    const QString music = windows.folder.MakeDir("Musik");
    windows.platform.chooser = [music](QString& folder) {
        folder = music;
        return true;
    };
    QTest::mouseClick(Control<QPushButton>("Button1"), Qt::LeftButton);
    Type(Control<QLineEdit>("KeyTime"), "250");
    Pick(Control<QComboBox>("ComboBoxTextColor"), "clAqua");
    Pick(Control<QComboBox>("ComboBoxSpelVal"), "Bildval");
    QTest::mouseClick(Control<QPushButton>("BitBtn1"), Qt::LeftButton);
    ASSERT_TRUE(windows.platform.failures.isEmpty());

    const QStringList expected = {"checked",   "checked",   "checked",   "unchecked",
                                  "checked",   "unchecked", "unchecked", "checked",
                                  "unchecked", "7",         "VK_END",    "VK_F1x",
                                  music,       "250",       "clAqua",    "Bildval"};
    ProgramWindows restarted({}, windows.iniPath);
    for (int i = 0; i < kSavedSettingCount; ++i) {
        const Setting setting = static_cast<Setting>(i);
        EXPECT_EQ(Shown(windows, setting), expected[i]) << Settings::FileKey(setting).toStdString();
        EXPECT_EQ(Shown(restarted, setting), expected[i])
            << Settings::FileKey(setting).toStdString();
    }
    EXPECT_EQ(restarted.settings.SelectedEntry(Setting::ComboBoxLjudKey), "VK_END");
    EXPECT_EQ(restarted.settings.SelectedIndex(Setting::ComboBoxBildKey), -1);
}

}  // namespace
