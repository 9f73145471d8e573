#include "play/PlayWindow.h"

#include "library/GameLibrary.h"
#include "platform/CloseMark.h"
#include "platform/GameWindow.h"
#include "platform/ImageView.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPress.h"
#include "platform/Platform.h"
#include "platform/QtColors.h"
#include "platform/ScreenSaverInhibitor.h"
#include "platform/WindowLock.h"
#include "settings/Settings.h"
#include "settings/frmInst.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

PlayWindow::PlayWindow(GameLibrary& library, Settings& settings, const QString& caption,
                       PlayEvents::Mode mode)
    : QWidget(nullptr, Qt::Window),
      library_(library),
      settings_(settings),
      Image1(new ImageView(this)),
      Label1(new CloseMark(this)),
      Timer1(new QTimer(this)),
      picture_(*Image1),
      rules_(library, settings, picture_, PlayHooks()),
      input_(settings, library.Events),
      session_(library.Events.Begin(mode, library.CurrentDir)) {
    setWindowTitle(caption);
    Image1->setObjectName(QStringLiteral("Image1"));
    Timer1->setObjectName(QStringLiteral("Timer1"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Button));
    setPalette(colours);

    Image1->SetCenter(true);
    Image1->SetProportional(true);

    connect(Label1, &CloseMark::Click, this, [this] { Run([this] { Label1Click(); }); });

    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Run([this] { Timer1Timer(); }); });
    Timer1->start();

    connect(&settings_, &Settings::Changed, this, &PlayWindow::DecodeAhead);
    if (Locked()) {
        lock_ = new WindowLock(
            *this, settings_.Adapting().Number(Adapt::LockHoldMs),
            [this](Qt::KeyboardModifiers modifiers) {
                Run([=, this] { FormKeyDown(KeyCodes::vkEscape, modifiers, QString()); });
            });
    }
    connect(&input_, &PlayInput::SwitchMissing, this, &PlayWindow::SwitchMissing);
}

bool PlayWindow::Locked() const {
    return settings_.Adapting().Flag(Adapt::Lock);
}

PlayRules::Hooks PlayWindow::PlayHooks() {
    const auto showSettings = [] {
        if (frmInstallningar != nullptr) {
            frmInstallningar->ShowSettings();
        }
    };
    const auto setBackground = [this](ColorValue color) { SetBackground(color); };
    // Locked, Esc and F2 are keys of the game like any other.
    if (Locked()) {
        return {nullptr, nullptr, setBackground};
    }
    return {[this] {
                endedBy_ = QStringLiteral("esc");
                close();
            },
            showSettings, setBackground};
}

PlayWindow::~PlayWindow() {
    library_.Events.End(session_, endedBy_);
}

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
    if (lock_ != nullptr) {
        // The window is in the full-screen state, over the whole screen.
        LayOut();
        return;
    }
    fittedFrame_ = frameGeometry().size() - size();
    if (!GameWindow::AskState(*this, false)) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect work = screen->availableGeometry();
        resize(work.width() - fittedFrame_.width(),
               screen->geometry().height() - fittedFrame_.height());
        move(work.topLeft());
    }
    // A window that is not on the screen yet hears of its size only when shown.
    LayOut();
}

void PlayWindow::LayOut() {
    Label1->Place();
    LayOutPanes();
}

void PlayWindow::SetBackground(ColorValue color) {
    QtColors::SetBackground(*this, color);
}

void PlayWindow::FormClose() {
    rules_.StopSound();
}

void PlayWindow::Label1Click() {
    endedBy_ = QStringLiteral("mark");
    close();
}

void PlayWindow::Run(const std::function<void()>& handler) {
    Platform::Guard(this, handler);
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
    const QString layoutName = KeyPress::LayoutName(event->key());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    input_.KeyPressed(*event,
                      [=, this] { Run([=, this] { FormKeyDown(code, modifiers, layoutName); }); });
}

void PlayWindow::keyReleaseEvent(QKeyEvent* event) {
    input_.KeyReleased(*event);
}

void PlayWindow::closeEvent(QCloseEvent* event) {
    Platform::Guard(this, [this] { FormClose(); });
    event->accept();
    library_.Events.End(session_, endedBy_);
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
    inhibitor_ = std::make_unique<ScreenSaverInhibitor>(windowTitle(), windowHandle());
    DecodeAhead();
}

void PlayWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    inhibitor_.reset();
}
