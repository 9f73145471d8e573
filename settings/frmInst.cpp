#include "settings/frmInst.h"

#include "platform/AccessibleText.h"
#include "platform/PictureButton.h"
#include "platform/Platform.h"
#include "platform/SetUpForm.h"
#include "settings/SettingsFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>

TfrmInstallningar* frmInstallningar = nullptr;

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& name, int left, int top, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// The designer name of each setting's control, in the order of Setting.
QString ControlName(Setting setting) {
    static const char* const names[kSettingCount] = {
        "CheckBoxColor",     "CheckBoxLjud",   "CheckBoxAnySound",  "CheckBoxStrech",
        "CheckBoxTime",      "CheckBoxDir",    "CheckBoxAvsluta",   "CheckBoxCursor",
        "CheckBoxStart",     "ComboBoxTime",   "ComboBoxLjudKey",   "ComboBoxBildKey",
        "EditDir",           "KeyTime",        "ComboBoxTextColor", "ComboBoxSpelVal",
        "CheckBoxSmallPict", "CheckBoxMusicCD"};
    return QString::fromLatin1(names[int(setting)]);
}

// Shows a text in a combo box, with the entry of the same text (if any) as the
// list's current entry.
void ShowComboText(QComboBox& box, const QString& text) {
    const int entry = box.findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0) {
        box.setCurrentIndex(entry);
    }
    box.setEditText(text);
}

}  // namespace

TfrmInstallningar::TfrmInstallningar(Settings& settings, const QString& iniPath, QWidget* parent)
    : QWidget(parent, Qt::Window),
      settings_(settings),
      iniPath_(iniPath),
      groupStyle_(QStyleFactory::create(QStringLiteral("Windows"))) {
    groupStyle_->setParent(this);
    SetUpForm(*this, QStringLiteral("Inställningar"), QSize(453, 539));

    QGroupBox* GroupBox1 = MakeGroup(QStringLiteral("GroupBox1"), QRect(56, 8, 161, 433),
                                     QStringLiteral("  Inställningar  "));
    QGroupBox* GroupBox3 =
        MakeGroup(QStringLiteral("GroupBox3"), QRect(232, 8, 161, 89), QStringLiteral(" Timer "));
    QGroupBox* GroupBox2 = MakeGroup(QStringLiteral("GroupBox2"), QRect(232, 104, 161, 185),
                                     QStringLiteral(" Tangenter "));
    QGroupBox* GroupBox4 = MakeGroup(QStringLiteral("GroupBox4"), QRect(232, 296, 161, 89),
                                     QStringLiteral(" Music inställningar "));
    QGroupBox* GroupBox5 = MakeGroup(QStringLiteral("GroupBox5"), QRect(232, 392, 161, 49),
                                     QStringLiteral(" Textfärg för Karta - alla "));
    GroupBox4->setToolTip(QStringLiteral("Hämta musik från denna plats"));

    BitBtn1 = new PictureButton(QStringLiteral("BitBtn1"), QStringLiteral("Spara inställningar"),
                                QStringLiteral("save"), this);
    BitBtn1->setGeometry(136, 455, 161, 25);
    BitBtn1->setToolTip(QStringLiteral("Spara dessa inställningar"));
    BitBtn5 = new PictureButton(QStringLiteral("BitBtn5"), QStringLiteral("Ok"),
                                QStringLiteral("tick"), this);
    BitBtn5->setGeometry(176, 495, 89, 25);
    BitBtn5->setToolTip(
        QStringLiteral("Ändra inställningarna tillfälligt (tills programmet startas om)"));

    // In focus order within each group.
    MakeCheck(GroupBox1, Setting::CheckBoxColor, QRect(8, 88, 129, 17),
              QStringLiteral("Byt bakgrundsfärg"),
              QStringLiteral("Byt bakgrundsfärg vid varje bildbyte"));
    MakeCheck(GroupBox1, Setting::CheckBoxLjud, QRect(8, 264, 129, 17), QStringLiteral("Ljud av"),
              QStringLiteral("Slå av ljudet"));
    MakeCheck(GroupBox1, Setting::CheckBoxAnySound, QRect(8, 240, 129, 17),
              QStringLiteral("Slumpmässigt ljud"),
              QStringLiteral("Slumpmässigt ljud till bilderna"));
    MakeCheck(GroupBox1, Setting::CheckBoxStrech, QRect(8, 16, 129, 17),
              QStringLiteral("Maximera bilden"),
              QStringLiteral("Fyll hela bildskärmen med bilden."));
    MakeCheck(GroupBox1, Setting::CheckBoxDir, QRect(8, 360, 129, 17),
              QStringLiteral("Visa Spel (bibliotek)"),
              QStringLiteral("Visa Spel (bibliotek) funktionen"));
    QCheckBox* CheckBoxSmallPict =
        MakeCheck(GroupBox1, Setting::CheckBoxSmallPict, QRect(8, 336, 129, 17),
                  QStringLiteral("Visa bild för valt spel"),
                  QStringLiteral("Visa bild för valt Spel (bibliotek)"));
    MakeCheck(GroupBox1, Setting::CheckBoxAvsluta, QRect(8, 40, 129, 17),
              QStringLiteral("Visa avslutaknapp"),
              QStringLiteral("Visa avslutaknapp (kryss i övre högra hörnet)"));
    MakeCheck(GroupBox1, Setting::CheckBoxCursor, QRect(8, 64, 129, 17),
              QStringLiteral("Dölj muspekaren"), QStringLiteral("Gör muspekaren osynlig"));
    MakeCheck(GroupBox1, Setting::CheckBoxStart, QRect(8, 152, 145, 17),
              QStringLiteral("Starta med \"Karta - alla\""),
              QStringLiteral("Öppna \"- Karta över alla -\" när programmet startas"));
    QComboBox* ComboBoxSpelVal =
        MakeCombo(GroupBox1, Setting::ComboBoxSpelVal, QRect(8, 176, 129, 21));
    ComboBoxSpelVal->setToolTip(QStringLiteral("Anger vilket spelläge som skall användas"));
    AccessibleText::Name(*ComboBoxSpelVal, QStringLiteral("Spelläge"));

    AccessibleText::Label(
        *MakeLabel(GroupBox2, QStringLiteral("Label1"), 16, 24, QStringLiteral("Spela upp ljud")),
        *MakeCombo(GroupBox2, Setting::ComboBoxLjudKey, QRect(16, 40, 129, 21)));
    AccessibleText::Label(
        *MakeLabel(GroupBox2, QStringLiteral("Label2"), 16, 80, QStringLiteral("Byt bild")),
        *MakeCombo(GroupBox2, Setting::ComboBoxBildKey, QRect(16, 96, 129, 21)));
    QLabel* Label3 = MakeLabel(GroupBox2, QStringLiteral("Label3"), 16, 136,
                               QStringLiteral("Min tid (ms) mellan tangenter"));
    QLineEdit* KeyTime = MakeEdit(GroupBox2, Setting::KeyTime, QRect(56, 152, 41, 21));
    KeyTime->setToolTip(QStringLiteral("Tiden anges i ms (1000 = 1 sekund)"));
    AccessibleText::Label(*Label3, *KeyTime);

    MakeCheck(GroupBox3, Setting::CheckBoxTime, QRect(8, 24, 137, 17),
              QStringLiteral("Vävla bild efter (X) sek"), QString());
    QComboBox* ComboBoxTime = MakeCombo(GroupBox3, Setting::ComboBoxTime, QRect(56, 48, 49, 21));
    AccessibleText::Name(*ComboBoxTime, QStringLiteral("Sekunder till nästa bild"));

    Button1 =
        new PictureButton(QStringLiteral("Button1"), QStringLiteral("..."), QString(), GroupBox4);
    Button1->setGeometry(128, 24, 17, 25);
    Button1->setToolTip(QStringLiteral("Ändra musik plats"));
    AccessibleText::Name(*Button1, QStringLiteral("Ändra musik plats"));
    QLineEdit* EditDir = MakeEdit(GroupBox4, Setting::EditDir, QRect(8, 24, 113, 21));
    EditDir->setToolTip(QStringLiteral("Hämta musik från denna plats"));
    EditDir->setEnabled(false);
    AccessibleText::Name(*EditDir, QStringLiteral("Musikmapp"));
    QCheckBox* CheckBoxMusicCD =
        MakeCheck(GroupBox4, Setting::CheckBoxMusicCD, QRect(8, 56, 129, 17),
                  QStringLiteral("Music CD"), QStringLiteral("Dett är en music CD"));
    CheckBoxMusicCD->hide();

    AccessibleText::Name(*MakeCombo(GroupBox5, Setting::ComboBoxTextColor, QRect(16, 16, 129, 21)),
                         QStringLiteral("Textfärg för Karta - alla"));

    const QList<QWidget*> focusOrder = {BitBtn5,
                                        controls_[int(Setting::CheckBoxColor)],
                                        controls_[int(Setting::CheckBoxLjud)],
                                        controls_[int(Setting::CheckBoxAnySound)],
                                        controls_[int(Setting::CheckBoxStrech)],
                                        controls_[int(Setting::CheckBoxDir)],
                                        CheckBoxSmallPict,
                                        controls_[int(Setting::CheckBoxAvsluta)],
                                        controls_[int(Setting::CheckBoxCursor)],
                                        controls_[int(Setting::CheckBoxStart)],
                                        ComboBoxSpelVal,
                                        controls_[int(Setting::ComboBoxLjudKey)],
                                        controls_[int(Setting::ComboBoxBildKey)],
                                        KeyTime,
                                        controls_[int(Setting::CheckBoxTime)],
                                        ComboBoxTime,
                                        BitBtn1,
                                        Button1,
                                        EditDir,
                                        CheckBoxMusicCD,
                                        controls_[int(Setting::ComboBoxTextColor)]};
    for (qsizetype i = 1; i < focusOrder.size(); ++i) {
        QWidget::setTabOrder(focusOrder[i - 1], focusOrder[i]);
    }

    // Typed keys reach the combo box, which hands them straight to its text field
    // (past any filter of the field's own): they are filtered at the box.
    ComboBoxTime->installEventFilter(this);
    KeyTime->installEventFilter(this);

    connect(&settings_, &Settings::Changed, this, &TfrmInstallningar::ShowSetting);
    connect(CheckBoxMusicCD, &QCheckBox::clicked, this, &TfrmInstallningar::CheckBoxDirClick);
    connect(CheckBoxSmallPict, &QCheckBox::clicked, this,
            &TfrmInstallningar::CheckBoxSmallPictClick);
    connect(ComboBoxSpelVal, &QComboBox::editTextChanged, this,
            &TfrmInstallningar::ComboBoxSpelValChange);
    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { Platform::Guard(this, [this] { BitBtn1Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, &TfrmInstallningar::BitBtn5Click);
    connect(Button1, &QPushButton::clicked, this,
            [this] { Platform::Guard(this, [this] { Button1Click(); }); });

    Platform::Guard(this, [this] { FormCreate(); });
}

TfrmInstallningar::~TfrmInstallningar() {
    if (frmInstallningar == this) {
        frmInstallningar = nullptr;
    }
}

QGroupBox* TfrmInstallningar::MakeGroup(const QString& name, const QRect& place,
                                        const QString& caption) {
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(name);
    group->setGeometry(place);
    // The caption stands in a gap of the frame's top line, its blanks keeping the
    // line apart from the words.
    group->setStyle(groupStyle_);
    return group;
}

QCheckBox* TfrmInstallningar::MakeCheck(QWidget* parent, Setting setting, const QRect& place,
                                        const QString& caption, const QString& hint) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(ControlName(setting));
    box->setGeometry(place);
    box->setToolTip(hint);
    box->setChecked(settings_.Checked(setting));
    connect(box, &QCheckBox::toggled, this,
            [this, setting](bool checked) { settings_.SetChecked(setting, checked); });
    controls_[int(setting)] = box;
    return box;
}

QComboBox* TfrmInstallningar::MakeCombo(QWidget* parent, Setting setting, const QRect& place) {
    auto* box = new QComboBox(parent);
    box->setObjectName(ControlName(setting));
    box->setGeometry(place);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // The field holds what was typed, never a completion of it.
    box->setCompleter(nullptr);
    box->addItems(Settings::Entries(setting));
    ShowComboText(*box, settings_.Text(setting));
    connect(box, &QComboBox::editTextChanged, this,
            [this, setting](const QString& text) { settings_.SetText(setting, text); });
    controls_[int(setting)] = box;
    return box;
}

QLineEdit* TfrmInstallningar::MakeEdit(QWidget* parent, Setting setting, const QRect& place) {
    auto* edit = new QLineEdit(settings_.Text(setting), parent);
    edit->setCursorPosition(0);
    edit->setObjectName(ControlName(setting));
    edit->setGeometry(place);
    connect(edit, &QLineEdit::textEdited, this,
            [this, setting](const QString& text) { settings_.SetText(setting, text); });
    controls_[int(setting)] = edit;
    return edit;
}

void TfrmInstallningar::ShowSetting(Setting setting) {
    // A change that did not come from the control itself: show it without
    // running the control's own handlers.
    QWidget* control = controls_[int(setting)];
    const QSignalBlocker blocker(control);
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(settings_.Checked(setting));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->currentText() != settings_.Text(setting)) {
            ShowComboText(*combo, settings_.Text(setting));
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (edit->text() != settings_.Text(setting)) {
            edit->setText(settings_.Text(setting));
            edit->setCursorPosition(0);
        }
    }
}

void TfrmInstallningar::ShowSettings() {
    show();
    raise();
    activateWindow();
}

void TfrmInstallningar::FormCreate() {
    SettingsFile::Load(settings_, iniPath_);
}

void TfrmInstallningar::BitBtn1Click() {
    SettingsFile::Save(settings_, iniPath_);
}

void TfrmInstallningar::BitBtn5Click() {
    hide();
}

void TfrmInstallningar::Button1Click() {
    QString folder;
    if (Platform::Get().SelectDirectory(folder)) {
        settings_.SetText(Setting::EditDir, folder);
    }
}

void TfrmInstallningar::CheckBoxDirClick() {
    emit DirViewChanged(settings_.Checked(Setting::CheckBoxDir));
}

void TfrmInstallningar::CheckBoxSmallPictClick() {
    if (!settings_.Checked(Setting::CheckBoxSmallPict)) {
        emit PreviewCleared();
    }
}

void TfrmInstallningar::ComboBoxSpelValChange() {
    emit PlayModeChanged(settings_.PlayMode());
}

bool TfrmInstallningar::ComboBoxTimeKeyPress(QChar typed) {
    return typed == QChar(8) || (typed >= QLatin1Char('0') && typed <= QLatin1Char('9'));
}

bool TfrmInstallningar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that type no character (Delete, arrows, Home, End) edit as usual, and
        // Tab moves the focus on.
        const QString text = key->text();
        const bool typed = !text.isEmpty() && text != QChar(0x7F) && key->key() != Qt::Key_Tab &&
                           key->key() != Qt::Key_Backtab;
        if (typed && !std::all_of(text.begin(), text.end(), ComboBoxTimeKeyPress)) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
