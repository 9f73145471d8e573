#include "music/frmCD.h"

#include "music/MediaDevice.h"
#include "platform/ColorNames.h"
#include "platform/CursorList.h"
#include "platform/ImageView.h"
#include "platform/Platform.h"
#include "settings/Settings.h"
#include "settings/frmInst.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

TFormCD* FormCD = nullptr;

namespace {

// The close mark's box, whose top lies above the client area.
constexpr int kMarkWidth = 72;
constexpr int kMarkHeight = 120;
constexpr int kMarkTop = -24;
constexpr int kMarkFontHeight = 93;

// The name of a key press as the key settings write it: "VK_", then "SHIFT+",
// "CTRL+" and "ALT+" for the modifiers that are down (a modifier key counts as down
// itself), then the key's name, upper-cased.
QString KeyName(const QKeyEvent& event) {
    const int key = event.key();
    const QString text = key == Qt::Key_Return || key == Qt::Key_Enter
                             ? QStringLiteral("Enter")
                             : QKeySequence(key).toString(QKeySequence::PortableText);
    if (text.isEmpty()) {
        return QStringLiteral("VK_");
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    QString name = QStringLiteral("VK_");
    if (modifiers.testFlag(Qt::ShiftModifier) || key == Qt::Key_Shift) {
        name += QStringLiteral("SHIFT+");
    }
    if (modifiers.testFlag(Qt::ControlModifier) || key == Qt::Key_Control) {
        name += QStringLiteral("CTRL+");
    }
    if (modifiers.testFlag(Qt::AltModifier) || key == Qt::Key_Alt) {
        name += QStringLiteral("ALT+");
    }
    return name + text.toUpper();
}

}  // namespace

TFormCD::TFormCD(const Settings& settings, CursorList& colors, std::unique_ptr<MediaDevice> device,
                 QWidget* owner)
    : QWidget(owner, Qt::Window),
      settings_(settings),
      colors_(colors),
      device_(std::move(device)),
      player_(settings, *device_, [this] { ChangeBack(); }),
      Image1(new ImageView(this)),
      Image2(new ImageView(this)),
      Label1(new QLabel(QStringLiteral("X"), this)) {
    BuildControls();
    connect(&player_, &MusicPlayer::CaptionChanged, this, &QWidget::setWindowTitle);
    Platform::Guard([this] { FormCreate(); });
}

TFormCD::~TFormCD() {
    if (FormCD == this) {
        FormCD = nullptr;
    }
}

void TFormCD::BuildControls() {
    setWindowTitle(player_.Caption());
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    // The arrow's hint is never shown: the window shows no hints.
    Image2->setAccessibleDescription(QStringLiteral("Nästa bild..."));
    for (ImageView* view : {Image1, Image2}) {
        view->SetProportional(true);
        view->SetCenter(true);
    }
    connect(Image1, &ImageView::clicked, this,
            [this] { Platform::Guard([this] { player_.Image1Click(); }); });
    connect(Image2, &ImageView::clicked, this,
            [this] { Platform::Guard([this] { player_.Image2Click(); }); });

    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font = QApplication::font();
    font.setPixelSize(kMarkFontHeight);
    font.setBold(true);
    Label1->setFont(font);
    QPalette markColours = Label1->palette();
    markColours.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(markColours);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1->resize(kMarkWidth, kMarkHeight);
    Label1->hide();
    Label1->installEventFilter(this);
}

void TFormCD::FormCreate() {
    // Over the whole work area, keeping the title bar.
    const QRect work = screen()->availableGeometry();
    setGeometry(work);
    setWindowState(Qt::WindowMaximized);
    if (settings_.Checked(Setting::CheckBoxAvsluta)) {
        Label1->show();
    }
    Image1->LoadFromFile(QStringLiteral(":/assets/playpause.jpg"));
    Image2->LoadFromFile(QStringLiteral(":/assets/arrow.jpg"));
    player_.FormCreate();
}

void TFormCD::setVisible(bool visible) {
    if (visible && !isVisible()) {
        Platform::Guard([this] { FormShow(); });
    }
    QWidget::setVisible(visible);
}

void TFormCD::FormShow() {
    FormResize();
    player_.FormShow();
}

void TFormCD::FormResize() {
    const int half = MusicPlayer::HalfWidth(frameGeometry().width());
    Image1->setGeometry(0, 0, half, height());
    Image2->setGeometry(width() - (half - 8), 0, half - 8, height());
}

void TFormCD::Label1Click() {
    close();
}

void TFormCD::ChangeBack() {
    int i = colors_.ItemIndex() + 1;
    if (i >= colors_.Count()) {
        i = 0;
    }
    // A name that is no colour identifier leaves the background as it is.
    ColorValue colour = 0;
    if (ColorNames::IdentToColor(colors_.Item(i), colour) && colour >= 0) {
        QPalette colours = palette();
        colours.setColor(
            QPalette::Window,
            QColor(ColorNames::Red(colour), ColorNames::Green(colour), ColorNames::Blue(colour)));
        setPalette(colours);
    }
    colors_.SetItemIndex(i);
}

bool TFormCD::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            Label1->rect().contains(mouse->position().toPoint())) {
            Label1Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFormCD::keyPressEvent(QKeyEvent* event) {
    Platform::Guard([this, event] {
        if (event->key() == Qt::Key_Escape) {
            close();
        } else if (event->key() == Qt::Key_F2) {
            frmInstallningar->ShowSettings();
        } else {
            player_.FormKeyDown(KeyName(*event));
        }
    });
}

void TFormCD::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats as releases and presses that are marked as repeats: only a
    // real release opens the key gate again.
    if (!event->isAutoRepeat()) {
        player_.FormKeyUp();
    }
}

void TFormCD::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Label1->move(width() - kMarkWidth, kMarkTop);
    FormResize();
}

void TFormCD::closeEvent(QCloseEvent* event) {
    player_.FormClose();
    QWidget::closeEvent(event);
}
