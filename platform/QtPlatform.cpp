#include "platform/QtPlatform.h"

#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/FolderChooser.h"

#include <QApplication>
#include <QAudioOutput>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QMediaPlayer>
#include <QMessageBox>
#include <QPointer>
#include <QSoundEffect>
#include <QtEndian>

namespace {

enum class WavKind {
    NotWav,    // no RIFF WAVE file with a format chunk
    Pcm16,     // 16-bit PCM, which the sound effect plays
    OtherWav,  // any other encoding, left to the media player
};

// Reads the RIFF header and the format chunk of a file.
WavKind KindOf(const QString& path) {
    QFile file;
    if (!FileSystem::OpenRegular(path, file).isEmpty()) {
        return WavKind::NotWav;
    }
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE") {
        return WavKind::NotWav;
    }
    for (;;) {
        const QByteArray header = file.read(8);
        if (header.size() < 8) {
            return WavKind::NotWav;
        }
        const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
        if (header.startsWith("fmt ")) {
            const QByteArray format = file.read(16);
            if (size < 16 || format.size() < 16) {
                return WavKind::NotWav;
            }
            const quint16 tag = qFromLittleEndian<quint16>(format.constData());
            const quint16 bits = qFromLittleEndian<quint16>(format.constData() + 14);
            return tag == 1 && bits == 16 ? WavKind::Pcm16 : WavKind::OtherWav;
        }
        // Chunks are padded to an even size.
        if (!file.seek(file.pos() + size + (size & 1))) {
            return WavKind::NotWav;
        }
    }
}

}  // namespace

QtPlatform::QtPlatform(QObject* parent)
    : QObject(parent),
      alertFile_(QDir::tempPath() + QStringLiteral("/pomilo-alert-XXXXXX.wav")),
      effect_(new QSoundEffect(this)) {
    // The alert sound lives in the resources; the players need a file.
    QFile alert(QStringLiteral(":/assets/alert.wav"));
    if (alertFile_.open() && alert.open(QIODevice::ReadOnly)) {
        alertFile_.write(alert.readAll());
        alertFile_.close();
    }
    connect(effect_, &QSoundEffect::statusChanged, this, &QtPlatform::OnEffectStatusChanged);
}

void QtPlatform::PlaySound(const QString& fileName) {
    StopSound();
    const QString path = FileSystem::ResolvePath(fileName);
    const WavKind kind = FileSystem::IsFile(path) ? KindOf(path) : WavKind::NotWav;
    if (kind == WavKind::NotWav) {
        PlayAlert();
        return;
    }
    source_ = QUrl::fromLocalFile(FileSystem::AbsolutePath(path));
    if (kind == WavKind::Pcm16) {
        PlayEffect(source_);
    } else {
        PlayMedia(source_);
    }
}

void QtPlatform::StopSound() {
    effect_->stop();
    if (media_ != nullptr) {
        media_->disconnect(this);
        media_->stop();
        media_->deleteLater();
        media_ = nullptr;
    }
}

void QtPlatform::PlayEffect(const QUrl& url) {
    if (effect_->source() != url) {
        effect_->setSource(url);  // loads; OnEffectStatusChanged goes on
    }
    OnEffectStatusChanged();
}

void QtPlatform::OnEffectStatusChanged() {
    // Only the sound of the latest request counts.
    if (effect_->source() != source_) {
        return;
    }
    if (effect_->status() == QSoundEffect::Ready) {
        effect_->play();
    } else if (effect_->status() == QSoundEffect::Error && source_ != AlertSound()) {
        PlayMedia(source_);
    }
}

void QtPlatform::PlayMedia(const QUrl& url) {
    // A new player for every sound: a player that has just rejected a file may
    // also reject the next one given to it in the same pass of the event loop.
    media_ = new QMediaPlayer(this);
    media_->setAudioOutput(new QAudioOutput(media_));
    auto failed = [this] {
        StopSound();
        PlayAlert();
    };
    connect(media_, &QMediaPlayer::errorOccurred, this, failed);
    connect(media_, &QMediaPlayer::mediaStatusChanged, this,
            [failed](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia) {
                    failed();
                }
            });
    media_->setSource(url);
    media_->play();
}

void QtPlatform::PlayAlert() {
    source_ = AlertSound();
    PlayEffect(source_);
}

bool QtPlatform::SelectDirectory(QString& directory) {
    return FolderChooser::Select(QApplication::activeWindow(), directory);
}

namespace {

// Room in a title bar beside the title, in lines of its text: the window's icon
// and its buttons, with their gaps.
constexpr int kTitleBarButtons = 8;

// The window that a report belongs to: the window whose handler runs, while it
// takes input; otherwise the active window, if that does. None when neither does:
// the report then stands by itself in the middle of the screen.
QWidget* OwnerWindow() {
    const auto* handler = qobject_cast<const QWidget*>(Platform::Owner());
    QWidget* window = handler != nullptr ? handler->window() : nullptr;
    if (window == nullptr || !window->isVisible() || !window->isEnabled()) {
        window = QApplication::activeWindow();
    }
    return window != nullptr && window->isEnabled() ? window : nullptr;
}

// A message box with one Ok button, over the window that the report belongs to,
// which has the keyboard again once the box is read.
void ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text) {
    const QPointer<QWidget> owner = OwnerWindow();
    QMessageBox box(icon, title, text, QMessageBox::Ok, owner);
    // The window manager draws the title in its own bar, beside the bar's icon and
    // buttons: the box is made wide enough for all of them.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    const int titleBar = metrics.horizontalAdvance(title) + kTitleBarButtons * metrics.height();
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid != nullptr) {
        grid->addItem(new QSpacerItem(titleBar, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box.exec();
    if (owner) {
        owner->activateWindow();
    }
}

}  // namespace

void QtPlatform::ShowFailure(const QString& text) {
    ShowBox(QMessageBox::Critical, QString::fromUtf8(kAppTitle), text);
}

void QtPlatform::ShowWarning(const QString& text) {
    ShowBox(QMessageBox::Warning, QStringLiteral("Warning"), text);
}

void QtPlatform::ShowMessage(const QString& text) {
    ShowBox(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), text);
}

void QtPlatform::OpenUrl(const QUrl& url) {
    if (!QDesktopServices::openUrl(url)) {
        throw Failure(QStringLiteral("Kunde inte öppna ") + url.toDisplayString());
    }
}

void QtPlatform::ProcessMessages() {
    // Long loops ask after every step; asking the system again within a
    // millisecond finds nothing new and only costs time, so those calls pass.
    if (sinceEvents_.isValid() && sinceEvents_.nsecsElapsed() < 1'000'000) {
        return;
    }
    QApplication::processEvents();
    sinceEvents_.start();
}
