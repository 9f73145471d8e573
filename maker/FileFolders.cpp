#include "maker/FileFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace {

// The first of `folders` that is there; else the user's folder of `kind`; else home.
QString Existing(const QStringList& folders, QStandardPaths::StandardLocation kind) {
    for (const QString& candidate : folders + QStringList{QStandardPaths::writableLocation(kind)}) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir()) {
            return candidate;
        }
    }
    return QDir::homePath();
}

}  // namespace

QString FileFolders::Pictures() const {
    return Existing({pictures_}, QStandardPaths::PicturesLocation);
}

QString FileFolders::Sounds() const {
    return Existing({sounds_, pictures_}, QStandardPaths::MusicLocation);
}

void FileFolders::PicturesFrom(const QString& file) {
    pictures_ = QFileInfo(file).absolutePath();
}

void FileFolders::SoundsFrom(const QString& file) {
    sounds_ = QFileInfo(file).absolutePath();
}

FileFolders& FileFolders::OfRun() {
    static FileFolders folders;
    return folders;
}
