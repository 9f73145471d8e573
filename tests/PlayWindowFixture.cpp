#include "PlayWindowFixture.h"

#include "platform/FileSystem.h"
#include "play/PlayWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>

PlayWindowFixture::PlayWindowFixture()
    : library(settings, preview), settingsWindow(settings, game.PathOf("Pomilo.ini")) {
    frmInstallningar = &settingsWindow;
}

PlayWindowFixture::~PlayWindowFixture() {
    frmInstallningar = nullptr;
}

void PlayWindowFixture::WritePicture(const QString& name, QColor color, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(game.PathOf(name), QFileInfo(name).suffix().toLatin1().constData()));
}

void PlayWindowFixture::WriteBrokenPicture(const QString& name) {
    game.Write(name, "no picture here");
}

void PlayWindowFixture::WriteSound(const QString& name) {
    game.Write(name, "RIFF");
}

void PlayWindowFixture::EnterGame() {
    ASSERT_TRUE(FileSystem::SetCurrentDir(game.Path()));
    library.CurrentDir = game.Path();
    library.LoadFiles();
}

QTimer* PlayWindowFixture::StoppedTimer(PlayWindow& window) {
    auto* timer = window.findChild<QTimer*>(QStringLiteral("Timer1"));
    timer->stop();
    return timer;
}

void PlayWindowFixture::SendKey(QWidget& window, QEvent::Type type, Qt::Key key, quint64 stamp,
                                bool repeat) {
    QKeyEvent event(type, key, Qt::NoModifier, 40 + int(key & 0xff), 0, 0, QString(), repeat);
    event.setTimestamp(stamp);
    QApplication::sendEvent(&window, &event);
}

void PlayWindowFixture::ShowAtKnownSize(PlayWindow& window) {
    StoppedTimer(window);
    window.show();
    window.resize(1024, 700);
    ASSERT_TRUE(WaitUntil([&] { return window.width() == 1024; }));
}

void PlayWindowFixture::Tick(PlayWindow& window, int ticks) {
    for (int i = 0; i < ticks; ++i) {
        window.Timer1Timer();
    }
}

ImageView* PlayWindowFixture::View(PlayWindow& window, const char* name) {
    return window.findChild<ImageView*>(QLatin1String(name));
}

QLabel* PlayWindowFixture::CloseMark(PlayWindow& window) {
    return window.findChild<QLabel*>(QStringLiteral("Label1"));
}

QString PlayWindowFixture::Shown(PlayWindow& window) {
    const ImageView::Decoded& picture = View(window)->Picture();
    return picture.image.isNull() ? QString() : QFileInfo(picture.path).fileName();
}

QColor PlayWindowFixture::Background(PlayWindow& window) {
    return window.palette().color(QPalette::Window);
}

bool PlayWindowFixture::WaitUntil(const std::function<bool()>& done) {
    const QDeadlineTimer deadline(2000);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
