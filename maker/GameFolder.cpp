#include "maker/GameFolder.h"

#include "library/GameFiles.h"
#include "platform/CursorList.h"
#include "platform/FileSystem.h"

#include <QFileInfo>
#include <QSet>

GameFolder GameFolder::Open(const QString& path) {
    GameFolder game;
    game.path = path;
    const QString folder = path + FileSystem::Separator();
    // The player's own lists: both kinds of picture in one sorted list.
    CursorList sorted(true);
    for (const char* pattern : {"*.jpg", "*.bmp"}) {
        for (const SearchRec& entry :
             FileSystem::FindAll(folder + QLatin1String(pattern), faAnyFile)) {
            if ((entry.Attr & faDirectory) == 0) {
                sorted.Add(entry.Name);
            }
        }
    }
    QSet<QString> own;
    for (const QString& picture : sorted.Items()) {
        own.insert(picture);
        const QString sound = FileSystem::ResolvePath(folder + GameFiles::SoundOf(picture));
        if (FileSystem::IsFile(sound)) {
            const QString name = QFileInfo(sound).fileName();
            own.insert(name);
            game.pictures.push_back({picture, name});
        } else {
            game.pictures.push_back({picture, QString()});
        }
    }
    for (const SearchRec& entry : FileSystem::FindAll(folder + QStringLiteral("*.*"), faAnyFile)) {
        if (entry.Name != QLatin1String(".") && entry.Name != QLatin1String("..") &&
            !own.contains(entry.Name)) {
            game.others.append(entry.Name);
        }
    }
    return game;
}
