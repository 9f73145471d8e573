#include "platform/QtPlatform.h"

#include "platform/FileSystem.h"
#include "platform/FolderChooser.h"

#include <QApplication>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryFile>

QtPlatform::QtPlatform(QObject* parent) : QObject(parent) {
    // The alert sound lives in the resources; the sound player needs a file.
    const QString alertPath =
        QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/pomilo-alert.wav";
    QFile::remove(alertPath);
    QFile::copy(QStringLiteral(":/assets/alert.wav"), alertPath);
    alertUrl_ = QUrl::fromLocalFile(alertPath);
    connect(&effect_, &QSoundEffect::statusChanged, this, &QtPlatform::OnStatusChanged);
}

void QtPlatform::PlaySound(const QString& fileName) {
    const QString path = FileSystem::ResolvePath(fileName);
    PlayUrl(FileSystem::IsFile(path) ? QUrl::fromLocalFile(path) : alertUrl_);
}

void QtPlatform::PlayUrl(const QUrl& url) {
    effect_.stop();
    if (effect_.source() == url) {
        effect_.play();
        return;
    }
    effect_.setSource(url);
    if (effect_.status() == QSoundEffect::Ready) {
        effect_.play();
    }
}

void QtPlatform::OnStatusChanged() {
    if (effect_.status() == QSoundEffect::Ready) {
        effect_.play();
    } else if (effect_.status() == QSoundEffect::Error && effect_.source() != alertUrl_) {
        PlayUrl(alertUrl_);
    }
}

bool QtPlatform::SelectDirectory(QString& directory) {
    return FolderChooser::Select(QApplication::activeWindow(), directory);
}

void QtPlatform::ShowFailure(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kAppTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtPlatform::ShowWarning(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtPlatform::ShowMessage(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(kAppTitle), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void QtPlatform::ProcessMessages() { QApplication::processEvents(); }
