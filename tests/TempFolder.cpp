#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

TempFolder::TempFolder() : previousCurrent_(QDir::currentPath()) {}

TempFolder::~TempFolder() {
    QDir::setCurrent(previousCurrent_);
}

QString TempFolder::Write(const QString& relative, const QByteArray& content) const {
    const QString path = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
    }
    return path;
}

QString TempFolder::MakeDir(const QString& relative) const {
    const QString path = dir_.filePath(relative);
    QDir().mkpath(path);
    return path;
}

ino_t TempFolder::Inode(const QString& relative) const {
    struct stat info {};
    return ::stat(QFile::encodeName(dir_.filePath(relative)).constData(), &info) == 0 ? info.st_ino
                                                                                      : 0;
}
