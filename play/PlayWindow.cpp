#include "play/PlayWindow.h"

#include "app/GameLibrary.h"
#include "platform/ImageView.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "platform/ScreenSaverInhibitor.h"
#include "settings/Settings.h"
#include "settings/frmInst.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

namespace {

// The close mark: a red bold "X" in a box whose right edge is the window's and
// whose top lies above the client area.
constexpr int kMarkWidth = 72;
constexpr int kMarkHeight = 120;
constexpr int kMarkTop = -24;
constexpr int kMarkFontPixels = 93;

// The keyboard layout's name for a key; empty for a key without one.
QString LayoutName(int key) {
    if (key == 0 || key == Qt::Key_unknown) {
        return QString();
    }
    const QString name = QKeySequence(key).toString(QKeySequence::NativeText);
    // A special key without a name of its own comes back as the character of its
    // code, which means nothing.
    const char32_t code = static_cast<char32_t>(key);
    if (key >= Qt::Key_Escape && name == QString::fromUcs4(&code, 1)) {
        return QString();
    }
    return name;
}

}  // namespace

PlayWindow::PlayWindow(GameLibrary& library, Settings& settings, const QString& caption)
    : QWidget(nullptr, Qt::Window),
      library_(library),
      settings_(settings),
      Image1(new ImageView(this)),
      Label1(new QLabel(QStringLiteral("X"), this)),
      Timer1(new QTimer(this)),
      picture_(*Image1),
      rules_(library, settings, picture_,
             {[this] { close(); },
              [] {
                  if (frmInstallningar != nullptr) {
                      frmInstallningar->ShowSettings();
                  }
              },
              [this](ColorValue color) { SetBackground(color); }}) {
    setWindowTitle(caption);
    Image1->setObjectName(QStringLiteral("Image1"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);

    Image1->SetCenter(true);
    Image1->SetProportional(true);

    QFont font = QApplication::font();
    font.setPixelSize(kMarkFontPixels);
    font.setBold(true);
    Label1->setFont(font);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label1->setPalette(red);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Label1->resize(kMarkWidth, kMarkHeight);
    Label1->hide();
    Label1->installEventFilter(this);

    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Run([this] { Timer1Timer(); }); });
    Timer1->start();

    connect(&settings_, &Settings::Changed, this, &PlayWindow::DecodeAhead);
}

PlayWindow::~PlayWindow() = default;

void PlayWindow::SetUp() {
    FitToScreen();
    Label1->setVisible(settings_.Checked(Setting::CheckBoxAvsluta));
    if (settings_.Checked(Setting::CheckBoxStrech)) {
        Image1->SetStretch(true);
    }
    ShowPointer();
    rules_.LoadCursorPicture();
}

void PlayWindow::ShowPointer() {
    if (settings_.Checked(Setting::CheckBoxCursor)) {
        setCursor(Qt::BlankCursor);
    } else {
        unsetCursor();
    }
}

void PlayWindow::FitToScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen->availableGeometry();
    fittedFrame_ = frameGeometry().size() - size();
    resize(work.width() - fittedFrame_.width(),
           screen->geometry().height() - fittedFrame_.height());
    move(work.topLeft());
    // A window that is not on the screen yet hears of its size only when shown.
    LayOut();
}

void PlayWindow::LayOut() {
    Label1->move(width() - kMarkWidth, kMarkTop);
    LayOutPanes();
}

void PlayWindow::SetBackground(ColorValue color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(ColorNames::Red(color), ColorNames::Green(color),
                                              ColorNames::Blue(color)));
    setPalette(colours);
}

void PlayWindow::FormClose() {
    rules_.StopSound();
}

void PlayWindow::Label1Click() {
    close();
}

void PlayWindow::Run(const std::function<void()>& handler) {
    Platform::Guard(handler);
    DecodeAhead();
}

void PlayWindow::DecodeAhead() {
    if (!isVisible()) {
        return;
    }
    const QString next = rules_.NextPictureName();
    if (!next.isEmpty()) {
        picture_.DecodeAhead(next, settings_.Checked(Setting::CheckBoxStrech));
    }
}

void PlayWindow::keyPressEvent(QKeyEvent* event) {
    const int code = KeyCodes::FromQtKey(event->key(), event->modifiers());
    const QString layoutName = LayoutName(event->key());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    Run([&] { FormKeyDown(code, modifiers, layoutName); });
}

void PlayWindow::closeEvent(QCloseEvent* event) {
    Platform::Guard([this] { FormClose(); });
    event->accept();
}

void PlayWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOut();
    DecodeAhead();
}

void PlayWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The window manager tells the frame's size only after the window is shown.
    if (frameGeometry().size() - size() != fittedFrame_) {
        FitToScreen();
    }
}

void PlayWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    inhibitor_ = std::make_unique<ScreenSaverInhibitor>(windowTitle());
    DecodeAhead();
}

void PlayWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    inhibitor_.reset();
}

bool PlayWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            labelPressed_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease && labelPressed_) {
            labelPressed_ = false;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                Label1->rect().contains(mouse->position().toPoint())) {
                Run([this] { Label1Click(); });
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
