#include "platform/QtPlatform.h"

#include "platform/FolderChooser.h"
#include "platform/SoundPlayer.h"

#include <QApplication>
#include <QMessageBox>

QtPlatform::QtPlatform(QObject* parent) : QObject(parent), sound_(new SoundPlayer(this)) {}

void QtPlatform::PlaySound(const QString& fileName) {
    sound_->Play(fileName);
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

void QtPlatform::ProcessMessages() {
    // Long loops ask after every step; asking the system again within a
    // millisecond finds nothing new and only costs time, so those calls pass.
    if (sinceEvents_.isValid() && sinceEvents_.nsecsElapsed() < 1'000'000) {
        return;
    }
    QApplication::processEvents();
    sinceEvents_.start();
}
