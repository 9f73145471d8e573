#include "ProgramWindows.h"
#include "TempFolder.h"
#include "platform/FolderChooser.h"
#include "platform/KeyPress.h"
#include "platform/QtPlatform.h"
#include "platform/SwedishCatalogues.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace {

// Every text of a dialog that a user reads or a screen reader speaks: captions of
// labels and buttons, tool tips, column headers, the entries of its lists.
QStringList Texts(QWidget& dialog) {
    QStringList texts;
    for (const auto* label : dialog.findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    for (const auto* button : dialog.findChildren<QAbstractButton*>()) {
        texts << button->text() << button->toolTip() << button->accessibleName();
    }
    for (const auto* view : dialog.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (model == nullptr) {
            continue;
        }
        texts.append(view->accessibleName());
        for (int column = 0; column < model->columnCount(); ++column) {
            texts.append(model->headerData(column, Qt::Horizontal).toString());
        }
        for (int row = 0; row < model->rowCount() && row < 20; ++row) {
            texts.append(model->index(row, 0).data().toString());
            texts.append(model->index(row, 0).data(Qt::ToolTipRole).toString());
        }
    }
    texts.removeAll(QString());
    return texts;
}

// The English words of Qt's dialogs that must not be left.
const char* const kEnglish[] = {"Look in",
                                "File name",
                                "Files of type",
                                "&Open",
                                "Cancel",
                                "Computer",
                                "Recent Places",
                                "&Choose",
                                "Name",
                                "Size",
                                "Type",
                                "Date Modified",
                                "Back",
                                "Forward",
                                "Parent Directory",
                                "Create New Folder",
                                "List View",
                                "Detail View",
                                "Folder",
                                "Drive",
                                "Directory:"};

void ExpectSwedish(const QStringList& texts, std::initializer_list<const char*> wanted) {
    for (const char* english : kEnglish) {
        EXPECT_FALSE(texts.contains(QLatin1String(english)))
            << english << " in " << texts.join('|').toStdString();
    }
    for (const char* swedish : wanted) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(swedish)))
            << swedish << " not in " << texts.join('|').toStdString();
    }
}

class SwedishDialogsTest : public testing::Test {
protected:
    SwedishCatalogues catalogues{QStringLiteral(POMILO_CATALOGUE_DIR)};
    QtPlatform platform;
    TempFolder folder;
};

TEST_F(SwedishDialogsTest, BothCataloguesAreFound) {
    EXPECT_TRUE(catalogues.HasQt());
    EXPECT_TRUE(catalogues.HasOwn());
}

TEST_F(SwedishDialogsTest, EveryStandardButtonSpeaksSwedish) {
    const struct {
        QDialogButtonBox::StandardButton button;
        const char* caption;
    } cases[] = {
        {QDialogButtonBox::Ok, "OK"},
        {QDialogButtonBox::Cancel, "Avbryt"},
        {QDialogButtonBox::Yes, "&Ja"},
        {QDialogButtonBox::No, "&Nej"},
        {QDialogButtonBox::Save, "Spara"},
        {QDialogButtonBox::Discard, "Förkasta"},
        {QDialogButtonBox::Close, "Stäng"},
        {QDialogButtonBox::Apply, "Verkställ"},
        {QDialogButtonBox::Help, "Hjälp"},
        {QDialogButtonBox::Open, "Öppna"},
        {QDialogButtonBox::Retry, "Försök igen"},
    };
    QMessageBox box;
    for (const auto& c : cases) {
        box.setStandardButtons(QMessageBox::StandardButton(c.button));
        EXPECT_EQ(box.button(QMessageBox::StandardButton(c.button))->text(),
                  QString::fromUtf8(c.caption));
    }
}

// The texts that the program itself gives in English stay so: the names of keys,
// the folder chooser's title and question.
TEST_F(SwedishDialogsTest, KeyNamesAndTheProgramsOwnEnglishStay) {
    EXPECT_EQ(KeyPress::LayoutName(Qt::Key_Space), QStringLiteral("Space"));
    EXPECT_EQ(KeyPress::LayoutName(Qt::Key_Backspace), QStringLiteral("Backspace"));
    EXPECT_EQ(KeyPress::LayoutName(Qt::Key_PageDown), QStringLiteral("PgDown"));

    QStringList chooser;
    QString question;
    WhenOpen([] { return qobject_cast<FolderChooser*>(QApplication::activeModalWidget()); },
             [&](QWidget& window) {
                 chooser = Texts(window) << window.windowTitle();
                 WhenOpen(
                     [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                     [&](QWidget& box) {
                         auto& message = static_cast<QMessageBox&>(box);
                         question = message.windowTitle() + '|' + message.text() + '|' +
                                    message.button(QMessageBox::Yes)->text() + '|' +
                                    message.button(QMessageBox::No)->text();
                         message.button(QMessageBox::No)->click();
                         window.findChild<QDialogButtonBox*>()
                             ->button(QDialogButtonBox::Cancel)
                             ->click();
                     });
                 window.findChild<QLineEdit*>()->setText(folder.PathOf("ny"));
                 window.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
             });
    QString directory = folder.Path();
    EXPECT_FALSE(platform.SelectDirectory(directory));
    ExpectSwedish(chooser, {"OK", "Avbryt", "Select Directory"});
    EXPECT_EQ(question, QStringLiteral(
                            "Confirm|The specified directory does not exist. Create it?|&Ja|&Nej"));
}

TEST_F(SwedishDialogsTest, TheFileDialogSpeaksSwedish) {
    folder.Write("katt.jpg", "x");
    QStringList texts;
    WhenOpen([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
             [&texts](QWidget& dialog) {
                 auto& files = static_cast<QFileDialog&>(dialog);
                 files.setViewMode(QFileDialog::Detail);
                 texts = Texts(dialog);
                 files.reject();
             });
    platform.OpenFiles(QStringLiteral("Välj bilder"), QStringLiteral("Bilder (*.jpg)"),
                       folder.Path(), true);
    ExpectSwedish(texts, {"Leta i:", "Fil&namn:", "Filer av typen:", "&Öppna", "Avbryt", "Namn",
                          "Storlek", "Typ", "Ändringsdatum", "Dator", "Tillbaka", "Skapa ny mapp"});
}

TEST_F(SwedishDialogsTest, TheFolderModeOfTheFileDialogChoosesInSwedish) {
    QFileDialog dialog(nullptr, QStringLiteral("Välj mapp"), folder.Path());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QApplication::processEvents();
    ExpectSwedish(Texts(dialog), {"&Välj", "Avbryt", "Katalog:"});
}

}  // namespace
