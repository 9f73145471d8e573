#include "app/frmMainl.h"

#include "app/GamesMenu.h"
#include "app/SwitchNote.h"
#include "app/frmHelp.h"
#include "app/frmOm.h"
#include "music/MediaDevice.h"
#include "music/frmCD.h"
#include "overview/frmShowAll.h"
#include "platform/AccessibleText.h"
#include "platform/ImageView.h"
#include "platform/KeyCodes.h"
#include "platform/ListBox.h"
#include "platform/PictureButton.h"
#include "platform/Platform.h"
#include "platform/SetUpForm.h"
#include "platform/ShowModal.h"
#include "platform/SoundModule.h"
#include "platform/WindowKeys.h"
#include "platform/WindowLock.h"
#include "play/frmBildSpel.h"
#include "play/frmBildVal.h"
#include "settings/Settings.h"
#include "settings/frmInst.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <memory>

TFormMain* FormMain = nullptr;

namespace {

constexpr int kClientWidth = 456;
constexpr int kClientHeight = 601;
const char* const kWindowHint = "Ange vilket spelläge som skall vara förvalt.";

QPushButton* MakeButton(QWidget* parent, const QString& name, const QRect& place,
                        const QString& caption, const QString& hint,
                        const QString& picture = QString()) {
    auto* button = new PictureButton(name, caption, picture, parent);
    button->setGeometry(place);
    button->setToolTip(hint);
    button->setIconSize(QSize(32, 32));
    return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, int left, int top, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// Opens a play window: created (its creation handler runs here) and owned by the
// opening handler, reachable through its reference while it is open, shown
// modally and destroyed when it closes. It is no child widget of the start
// window, which is disabled while it is shown. A learned switch that the game
// missed is told of when it closes.
template <typename Window>
void OpenWindow(Window*& reference, GameLibrary& library, Settings& settings, SwitchNote& note) {
    const std::unique_ptr<Window> window = std::make_unique<Window>(library, settings);
    reference = window.get();
    note.Watch(*window);
    ShowModal(*window);
    WindowLock::ReportRefusal();
    note.Tell();
}

ListBox* MakeList(CursorList& list, QWidget* parent, const QString& name, const QRect& place,
                  const QString& hint) {
    auto* box = new ListBox(list, parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setToolTip(hint);
    return box;
}

}  // namespace

TFormMain::TFormMain(Settings& settings, QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      Image1(new ImageView()),
      library_(settings, *Image1),
      switchNote_(new SwitchNote(this)) {
    BuildControls();
    connect(&library_, &GameLibrary::FolderLineChanged, this, [this](const QString& line) {
        Label3->setText(line);
        Label3->adjustSize();
    });
    connect(&library_, &GameLibrary::PlayButtonsChanged, this, [this](bool enabled) {
        BitBtn1->setEnabled(enabled);
        BitBtn5->setEnabled(enabled);
        // A folder with pictures is a game that the maker can change.
        games_->SetGameShown(enabled);
    });
    connect(&library_, &GameLibrary::PlayModeChanged, this, &TFormMain::ShowPlayMode);
    // The settings file, loaded when the settings window is made, and every change
    // of "Visa Spel (bibliotek)" switch the view.
    connect(&settings_, &Settings::Changed, this, [this](Setting setting) {
        if (setting == Setting::CheckBoxDir) {
            ShowDirView(settings_.Checked(Setting::CheckBoxDir));
        }
    });
    library_.OpenPlayWindow = [this](int mode) {
        if (mode == 0) {
            OpenWindow(FormBilder, library_, settings_, *switchNote_);
        } else {
            OpenWindow(FormBildVal, library_, settings_, *switchNote_);
        }
    };
    Platform::Guard(this, [this] { FormCreate(); });
}

TFormMain::~TFormMain() {
    if (FormMain == this) {
        FormMain = nullptr;
    }
}

void TFormMain::BuildControls() {
    BuildMenu();
    SetUpForm(*this, QStringLiteral("Pomilo - Start"), QSize(kClientWidth, kClientHeight));
    client_ = new QWidget(this);
    setCentralWidget(client_);
    // Shown over every part of the window that has no hint of its own.
    client_->setToolTip(QString::fromUtf8(kWindowHint));

    Label4 =
        MakeLabel(client_, QStringLiteral("Label4"), 198, 8, QStringLiteral("Spel (bibliotek)"));
    ListBoxDir = MakeList(
        library_.ListBoxDir, client_, QStringLiteral("ListBoxDir"), QRect(120, 40, 209, 321),
        QStringLiteral("Spel (bibliotek) att välja bland - klicka för att välja"));
    Image1->setParent(client_);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(10, 40, 97, 97);
    Image1->SetStretch(true);
    BitBtn10 = MakeButton(client_, QStringLiteral("BitBtn10"), QRect(16, 160, 97, 73),
                          QStringLiteral("- Karta över alla -"),
                          QStringLiteral("Visa en översiktskarta över alla spel"));
    BitBtn7 = MakeButton(client_, QStringLiteral("BitBtn7"), QRect(354, 40, 71, 97),
                         QStringLiteral("^"), QStringLiteral("Ett steg uppåt"));
    BitBtn9 =
        MakeButton(client_, QStringLiteral("BitBtn9"), QRect(336, 165, 105, 73), QString(),
                   QStringLiteral("Öppna/Starta vald Spel (bibliotek)"), QStringLiteral("tick"));
    BitBtn8 = MakeButton(client_, QStringLiteral("BitBtn8"), QRect(354, 264, 71, 97),
                         QStringLiteral("V"), QStringLiteral("Ett steg nedåt"));
    Label1 = MakeLabel(client_, QStringLiteral("Label1"), 152, 48, QStringLiteral("Bilder"));
    Label2 = MakeLabel(client_, QStringLiteral("Label2"), 294, 48, QStringLiteral("Ljud"));
    lboxFiles = MakeList(library_.lboxFiles, client_, QStringLiteral("lboxFiles"),
                         QRect(104, 64, 137, 297), QStringLiteral("Bilder att visa"));
    LBoxLjudFiles = MakeList(library_.LBoxLjudFiles, client_, QStringLiteral("LBoxLjudFiles"),
                             QRect(248, 64, 129, 297), QStringLiteral("Ljud att spela upp"));
    BitBtn4 = MakeButton(
        client_, QStringLiteral("BitBtn4"), QRect(192, 16, 89, 25), QStringLiteral("Hämta spel"),
        QStringLiteral("Hämt bilder (välj bibliotek) att visa i Bildval och Bildspel"));
    BitBtn1 = MakeButton(client_, QStringLiteral("BitBtn1"), QRect(96, 375, 105, 61),
                         QStringLiteral("Bildspel"), QStringLiteral("Starta bildspel"),
                         QStringLiteral("book"));
    BitBtn5 = MakeButton(client_, QStringLiteral("BitBtn5"), QRect(240, 375, 105, 61),
                         QStringLiteral("Bildval"), QStringLiteral("Starta bildval"),
                         QStringLiteral("handlist"));
    BitBtn6 = MakeButton(client_, QStringLiteral("BitBtn6"), QRect(160, 447, 105, 61),
                         QStringLiteral("MP3 spelare"), QStringLiteral("Starta MP3 spelaren"),
                         QStringLiteral("cd"));
    BitBtn2 = MakeButton(client_, QStringLiteral("BitBtn2"), QRect(160, 519, 105, 51),
                         QStringLiteral("Avsluta"), QString(), QStringLiteral("cross"));
    Label3 = MakeLabel(client_, QStringLiteral("Label3"), 8, 583, QStringLiteral("Dir"));
    Label3->setAlignment(Qt::AlignCenter);
    AccessibleText::Label(*Label4, *ListBoxDir);
    AccessibleText::Label(*Label1, *lboxFiles);
    AccessibleText::Label(*Label2, *LBoxLjudFiles);
    AccessibleText::Name(*BitBtn9, QStringLiteral("Öppna/Starta"),
                         QStringLiteral("Öppna/Starta vald Spel (bibliotek)"));
    AccessibleText::Name(*Image1, QStringLiteral("Bild för valt spel"));
    LBoxColor = MakeList(library_.LBoxColor, client_, QStringLiteral("LBoxColor"),
                         QRect(360, 368, 89, 185), QString());
    LBoxColor->hide();
    BitBtn1->setEnabled(false);
    BitBtn5->setEnabled(false);
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{Label1, Label2, lboxFiles, LBoxLjudFiles, BitBtn4}) {
        hidden->hide();
    }

    tabOrder_ = {lboxFiles, BitBtn10, BitBtn9,    BitBtn7, BitBtn8,       BitBtn1,  BitBtn5,
                 BitBtn6,   BitBtn2,  ListBoxDir, BitBtn4, LBoxLjudFiles, LBoxColor};
    for (qsizetype i = 1; i < tabOrder_.size(); ++i) {
        QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
    }
    // The picture list, the sound list and "Hämta spel" handle their keys alone.
    for (QWidget* keyed : std::initializer_list<QWidget*>{
             BitBtn1, BitBtn2, BitBtn5, BitBtn6, BitBtn7, BitBtn8, BitBtn9, BitBtn10, ListBoxDir}) {
        keyed->installEventFilter(this);
    }

    connect(BitBtn1, &QPushButton::clicked, this,
            [this] { Platform::Guard(this, [this] { BitBtn1Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this,
            [this] { Platform::Guard(this, [this] { BitBtn5Click(); }); });
    connect(BitBtn6, &QPushButton::clicked, this,
            [this] { Platform::Guard(this, [this] { BitBtn6Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormMain::BitBtn2Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TFormMain::Image1Click);
    connect(BitBtn7, &QPushButton::clicked, this,
            [this] { Platform::Guard(this, [this] { library_.BitBtn7Click(); }); });
    connect(BitBtn8, &QPushButton::clicked, this,
            [this] { Platform::Guard(this, [this] { library_.BitBtn8Click(); }); });
    connect(BitBtn9, &QPushButton::clicked, this,
            [this] { Platform::Guard(this, [this] { library_.BitBtn9Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this,
            [this] { Platform::Guard(this, [this] { library_.BitBtn4Click(); }); });
    connect(ListBoxDir, &ListBox::Click, this,
            [this] { Platform::Guard(this, [this] { library_.ListBoxDirClick(); }); });
}

void TFormMain::BuildMenu() {
    // Three menus of one item each, without shortcut keys.
    const struct {
        const char* menuName;
        const char* menuCaption;
        const char* itemName;
        const char* itemCaption;
        void (TFormMain::*handler)();
    } menus[] = {
        {"Instllningar1", "Inställningar", "Instllningar2", "Inställningar",
         &TFormMain::Instllningar2Click},
        {"Om1", "Hjälp", "Hjlp1", "Hjälp", &TFormMain::Hjlp1Click},
        {"Om3", "Om", "Om4", "Om", &TFormMain::Om2Click},
    };
    for (const auto& m : menus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.menuCaption));
        menu->setObjectName(QString::fromUtf8(m.menuName));
        QAction* item = menu->addAction(QString::fromUtf8(m.itemCaption));
        item->setObjectName(QString::fromUtf8(m.itemName));
        connect(item, &QAction::triggered, this, [this, handler = m.handler] {
            Platform::Guard(this, [this, handler] { (this->*handler)(); });
        });
    }
    games_ = new GamesMenu(
        *menuBar(), library_, settings_,
        [this](GameLibrary& library) { OpenWindow(FormBilder, library, settings_, *switchNote_); },
        *this);
}

void TFormMain::FormCreate() {
    library_.FormCreate();
}

void TFormMain::FormShow() {
    library_.SetPlayMode(settings_.PlayMode());
    if (settings_.Checked(Setting::CheckBoxStart)) {
        Image1Click();
    }
}

void TFormMain::ShowPlayMode(int mode) {
    const QColor normal = palette().color(QPalette::WindowText);
    const QColor red(255, 0, 0);
    for (QPushButton* button : {BitBtn1, BitBtn5}) {
        // A disabled button keeps its greyed caption.
        QPalette colours = button->palette();
        const QColor colour = (button == BitBtn1) == (mode == 0) ? red : normal;
        colours.setColor(QPalette::Active, QPalette::ButtonText, colour);
        colours.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
        button->setPalette(colours);
    }
}

void TFormMain::ShowDirView(bool folders) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{Label4, Label3, ListBoxDir, BitBtn7, BitBtn8, BitBtn9}) {
        control->setVisible(folders);
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{lboxFiles, LBoxLjudFiles, Label1, Label2, BitBtn4}) {
        control->setVisible(!folders);
    }
}

void TFormMain::ClearPreview() {
    Image1->Clear();
}

void TFormMain::BitBtn1Click() {
    library_.BitBtn1Click();
}

void TFormMain::BitBtn5Click() {
    library_.BitBtn5Click();
}

void TFormMain::BitBtn6Click() {
    TFormCD window(settings_, library_.LBoxColor, SoundModule::Get().music(), this);
    FormCD = &window;
    ShowModal(window);
}

void TFormMain::BitBtn2Click() {
    close();
}

void TFormMain::Image1Click() {
    // The map's folder walk lets events run: meanwhile this window starts no second
    // map and changes no folder.
    setEnabled(false);
    TFormShowAll map(library_, settings_, this);
    setEnabled(true);
    ShowModal(map);
    WindowLock::ReportRefusal();
}

void TFormMain::Instllningar2Click() {
    frmInstallningar->ShowSettings();
}

void TFormMain::Hjlp1Click() {
    TFormHelp form(this);
    FormHelp = &form;
    ShowModal(form);
}

void TFormMain::Om2Click() {
    TFormOm form(this);
    FormOm = &form;
    ShowModal(form);
}

void TFormMain::FormKeyDown(int key) {
    WindowKeys::Handle(KeyCodes::FromQtKey(key, Qt::NoModifier),
                       {[this] { close(); }, [this] { Instllningar2Click(); }});
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    // Runs before the control itself, which still gets the key.
    if (event->type() == QEvent::KeyPress) {
        FormKeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::keyPressEvent(QKeyEvent* event) {
    // The window's own keys come when no control has the focus; a key that a
    // focused control passes on is not the window's.
    if (focusWidget() == nullptr) {
        FormKeyDown(event->key());
    }
    QMainWindow::keyPressEvent(event);
}

void TFormMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayOutBottom();
}

void TFormMain::LayOutBottom() {
    // These keep their distance to the bottom edge of the client area.
    const int grown = client_->height() - kClientHeight;
    const struct {
        QWidget* control;
        int top;
    } anchored[] = {{BitBtn1, 375}, {BitBtn5, 375}, {BitBtn6, 447}, {BitBtn2, 519}, {Label3, 583}};
    for (const auto& a : anchored) {
        a.control->move(a.control->x(), a.top + grown);
    }
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!event->spontaneous()) {
        FocusFirstControl();
    }
}

void TFormMain::FocusFirstControl() {
    for (QWidget* control : tabOrder_) {
        if (control->isVisibleTo(this) && control->isEnabled()) {
            control->setFocus();
            return;
        }
    }
}

void TFormMain::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // Closing the start window ends the program, whatever else is open.
    QApplication::quit();
}
