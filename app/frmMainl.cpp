#include "app/frmMainl.h"

#include "app/ShowModal.h"
#include "overview/frmShowAll.h"
#include "platform/ImageView.h"
#include "platform/ListBox.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/frmInst.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

TFormMain* FormMain = nullptr;

namespace {

constexpr int kClientWidth = 456;
constexpr int kClientHeight = 601;
const char* const kWindowHint = "Ange vilket spelläge som skall vara förvalt.";

QIcon ButtonIcon(const QString& name) {
    QIcon icon(QStringLiteral(":/assets/%1.png").arg(name));
    icon.addFile(QStringLiteral(":/assets/%1_disabled.png").arg(name), QSize(), QIcon::Disabled);
    return icon;
}

QPushButton* MakeButton(QWidget* parent, const QRect& place, const QString& caption,
                        const QString& hint, const QString& picture = QString()) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(place);
    button->setToolTip(hint);
    button->setAutoDefault(false);
    if (!picture.isEmpty()) {
        button->setIcon(ButtonIcon(picture));
        button->setIconSize(QSize(32, 32));
    }
    return button;
}

QLabel* MakeLabel(QWidget* parent, int left, int top, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

}  // namespace

TFormMain::TFormMain(Settings& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings), Image1(new ImageView()), library_(settings, *Image1) {
    setWindowTitle(QStringLiteral("Pomilo - Start"));
    BuildControls();
    connect(&library_, &GameLibrary::FolderLineChanged, this, [this](const QString& line) {
        Label3->setText(line);
        Label3->adjustSize();
    });
    connect(&library_, &GameLibrary::PlayButtonsChanged, this, [this](bool enabled) {
        BitBtn1->setEnabled(enabled);
        BitBtn5->setEnabled(enabled);
    });
    connect(&library_, &GameLibrary::PlayModeChanged, this, &TFormMain::ShowPlayMode);
    Platform::Guard([this] { FormCreate(); });
}

TFormMain::~TFormMain() {
    if (FormMain == this) {
        FormMain = nullptr;
    }
}

void TFormMain::BuildControls() {
    client_ = new QWidget(this);
    setCentralWidget(client_);
    QFont font = QApplication::font();
    font.setPixelSize(11);
    setFont(font);
    client_->setToolTip(QString::fromUtf8(kWindowHint));
    client_->setAutoFillBackground(true);
    client_->setBackgroundRole(QPalette::Button);

    auto* menuSettings = menuBar()->addMenu(QStringLiteral("Inställningar"));
    menuSettings->addAction(QStringLiteral("Inställningar"), this, &TFormMain::Instllningar2Click);
    Hjlp1 = menuBar()->addMenu(QStringLiteral("Hjälp"))->addAction(QStringLiteral("Hjälp"));
    Om4 = menuBar()->addMenu(QStringLiteral("Om"))->addAction(QStringLiteral("Om"));

    Label4 = MakeLabel(client_, 198, 8, QStringLiteral("Spel (bibliotek)"));
    ListBoxDir = new ListBox(library_.ListBoxDir, client_);
    ListBoxDir->setGeometry(120, 40, 209, 321);
    ListBoxDir->setToolTip(QStringLiteral("Spel (bibliotek) att välja bland - klicka för att välja"));
    Image1->setParent(client_);
    Image1->setGeometry(10, 40, 97, 97);
    Image1->SetStretch(true);
    BitBtn10 = MakeButton(client_, QRect(16, 160, 97, 73), QStringLiteral("- Karta över alla -"),
                          QStringLiteral("Visa en översiktskarta över alla spel"));
    BitBtn7 = MakeButton(client_, QRect(354, 40, 71, 97), QStringLiteral("^"),
                         QStringLiteral("Ett steg uppåt"));
    BitBtn9 = MakeButton(client_, QRect(336, 165, 105, 73), QString(),
                         QStringLiteral("Öppna/Starta vald Spel (bibliotek)"), QStringLiteral("tick"));
    BitBtn8 = MakeButton(client_, QRect(354, 264, 71, 97), QStringLiteral("V"),
                         QStringLiteral("Ett steg nedåt"));
    Label1 = MakeLabel(client_, 152, 48, QStringLiteral("Bilder"));
    Label2 = MakeLabel(client_, 294, 48, QStringLiteral("Ljud"));
    lboxFiles = new ListBox(library_.lboxFiles, client_);
    lboxFiles->setGeometry(104, 64, 137, 297);
    lboxFiles->setToolTip(QStringLiteral("Bilder att visa"));
    LBoxLjudFiles = new ListBox(library_.LBoxLjudFiles, client_);
    LBoxLjudFiles->setGeometry(248, 64, 129, 297);
    LBoxLjudFiles->setToolTip(QStringLiteral("Ljud att spela upp"));
    BitBtn4 = MakeButton(client_, QRect(192, 16, 89, 25), QStringLiteral("Hämta spel"),
                         QStringLiteral("Hämt bilder (välj bibliotek) att visa i Bildval och Bildspel"));
    BitBtn1 = MakeButton(client_, QRect(96, 375, 105, 61), QStringLiteral("Bildspel"),
                         QStringLiteral("Starta bildspel"), QStringLiteral("book"));
    BitBtn5 = MakeButton(client_, QRect(240, 375, 105, 61), QStringLiteral("Bildval"),
                         QStringLiteral("Starta bildval"), QStringLiteral("handlist"));
    BitBtn6 = MakeButton(client_, QRect(160, 447, 105, 61), QStringLiteral("MP3 spelare"),
                         QStringLiteral("Starta MP3 spelaren"), QStringLiteral("cd"));
    BitBtn2 = MakeButton(client_, QRect(160, 519, 105, 51), QStringLiteral("Avsluta"), QString(),
                         QStringLiteral("cross"));
    Label3 = MakeLabel(client_, 8, 583, QStringLiteral("Dir"));
    Label3->setAlignment(Qt::AlignCenter);
    LBoxColor = new ListBox(library_.LBoxColor, client_);
    LBoxColor->setGeometry(360, 368, 89, 185);
    LBoxColor->hide();
    BitBtn1->setEnabled(false);
    BitBtn5->setEnabled(false);
    for (QWidget* hidden : std::initializer_list<QWidget*>{Label1, Label2, lboxFiles, LBoxLjudFiles, BitBtn4}) {
        hidden->hide();
    }

    tabOrder_ = {lboxFiles, BitBtn10, BitBtn9, BitBtn7, BitBtn8, BitBtn1, BitBtn5,
                 BitBtn6,   BitBtn2,  ListBoxDir, BitBtn4, LBoxLjudFiles, LBoxColor};
    for (qsizetype i = 1; i < tabOrder_.size(); ++i) {
        QWidget::setTabOrder(tabOrder_[i - 1], tabOrder_[i]);
    }
    for (QWidget* keyed : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BitBtn5, BitBtn6, BitBtn7,
                                                          BitBtn8, BitBtn9, BitBtn10, ListBoxDir}) {
        keyed->installEventFilter(this);
    }

    connect(BitBtn1, &QPushButton::clicked, this, [this] { Platform::Guard([this] { BitBtn1Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { Platform::Guard([this] { BitBtn5Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormMain::BitBtn2Click);
    connect(BitBtn10, &QPushButton::clicked, this, &TFormMain::Image1Click);
    connect(BitBtn7, &QPushButton::clicked, this,
            [this] { Platform::Guard([this] { library_.BitBtn7Click(); }); });
    connect(BitBtn8, &QPushButton::clicked, this,
            [this] { Platform::Guard([this] { library_.BitBtn8Click(); }); });
    connect(BitBtn9, &QPushButton::clicked, this,
            [this] { Platform::Guard([this] { library_.BitBtn9Click(); }); });
    connect(BitBtn4, &QPushButton::clicked, this,
            [this] { Platform::Guard([this] { library_.BitBtn4Click(); }); });
    connect(ListBoxDir, &ListBox::Click, this,
            [this] { Platform::Guard([this] { library_.ListBoxDirClick(); }); });

    resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
}

void TFormMain::FormCreate() {
    library_.FormCreate();
}

void TFormMain::FormShow() {
    library_.SetPlayMode(settings_.Text(Setting::ComboBoxSpelVal) == QLatin1String("Bildspel") ? 0 : 1);
    if (settings_.Checked(Setting::CheckBoxStart)) {
        Image1Click();
    }
}

void TFormMain::ShowPlayMode(int mode) {
    const QColor normal = palette().color(QPalette::WindowText);
    const QColor red(255, 0, 0);
    for (QPushButton* button : {BitBtn1, BitBtn5}) {
        QPalette colours = button->palette();
        colours.setColor(QPalette::ButtonText, (button == BitBtn1) == (mode == 0) ? red : normal);
        button->setPalette(colours);
    }
}

void TFormMain::ShowDirView(bool folders) {
    for (QWidget* control : std::initializer_list<QWidget*>{Label4, Label3, ListBoxDir, BitBtn7, BitBtn8, BitBtn9}) {
        control->setVisible(folders);
    }
    for (QWidget* control : std::initializer_list<QWidget*>{lboxFiles, LBoxLjudFiles, Label1, Label2, BitBtn4}) {
        control->setVisible(!folders);
    }
}

void TFormMain::ClearPreview() { Image1->Clear(); }

void TFormMain::BitBtn1Click() { library_.BitBtn1Click(); }

void TFormMain::BitBtn5Click() { library_.BitBtn5Click(); }

void TFormMain::BitBtn2Click() { close(); }

void TFormMain::Image1Click() {
    // The map's folder walk lets events run: meanwhile this window starts no second
    // map and changes no folder.
    setEnabled(false);
    TFormShowAll map(library_, settings_, this);
    setEnabled(true);
    ShowModal(map);
}

void TFormMain::Instllningar2Click() { frmInstallningar->ShowSettings(); }

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            close();
        } else if (key == Qt::Key_F2) {
            Instllningar2Click();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    LayOutBottom();
}

void TFormMain::LayOutBottom() {
    // These keep their distance to the bottom edge of the client area.
    const int height = client_->height();
    const struct {
        QWidget* control;
        int distance;
    } anchored[] = {{BitBtn1, 165}, {BitBtn5, 165}, {BitBtn6, 93}, {BitBtn2, 31}, {Label3, 5}};
    for (const auto& a : anchored) {
        a.control->move(a.control->x(), height - a.distance - a.control->height());
    }
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    FocusFirstControl();
}

void TFormMain::FocusFirstControl() {
    for (QWidget* control : tabOrder_) {
        if (control->isVisible() && control->isEnabled()) {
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
