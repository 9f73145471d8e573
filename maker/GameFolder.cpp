#include "maker/GameFolder.h"

#include "library/GameFiles.h"
#include "platform/CursorList.h"
#include "platform/FileSystem.h"

#include <QHash>
#include <QSet>

namespace {

using Kind = GameFiles::Kind;

// A name without its last extension, folded for a comparison without regard to case.
QString BaseKey(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return (dot > 0 ? name.left(dot) : name).toCaseFolded();
}

bool IsStopSound(const QString& name) {
    return name.compare(QLatin1String(GameFiles::kStopSound), Qt::CaseInsensitive) == 0;
}

}  // namespace

GameFolder GameFolder::Open(const QString& path) {
    GameFolder game;
    game.path = path;
    const QString folder = path + FileSystem::Separator();
    // The player's own sorted list, with the pictures the maker converts in it.
    CursorList sorted(true);
    // The sounds of each name, by kind: a picture may take one of its own name.
    QHash<QString, QStringList> sounds;
    QHash<QString, QStringList> convertibleSounds;
    // The regular files of each name, without regard to case, as the player looks
    // a sound up: one listing serves every picture.
    QHash<QString, QString> files;
    QSet<QString> regular;
    for (const SearchRec& entry : FileSystem::FindAll(folder + QStringLiteral("*.*"), faAnyFile)) {
        if ((entry.Attr & faDirectory) != 0) {
            continue;
        }
        if ((entry.Attr & faSysFile) == 0) {
            files.insert(entry.Name.toCaseFolded(), entry.Name);
            regular.insert(entry.Name);
        }
        const Kind kind = GameFiles::KindOf(entry.Name);
        if (kind == Kind::Picture || kind == Kind::ConvertiblePicture) {
            sorted.Add(entry.Name);
        } else if (kind == Kind::Sound && !IsStopSound(entry.Name)) {
            sounds[BaseKey(entry.Name)].append(entry.Name);
        } else if (kind == Kind::ConvertibleSound) {
            convertibleSounds[BaseKey(entry.Name)].append(entry.Name);
        }
    }
    QSet<QString> taken;
    for (const QString& picture : sorted.Items()) {
        QString sound;
        if (GameFiles::KindOf(picture) == Kind::Picture) {
            const QString paired = GameFiles::SoundOf(picture);
            const QString name =
                regular.contains(paired) ? paired : files.value(paired.toCaseFolded());
            if (!name.isEmpty() && GameFiles::KindOf(name) == Kind::Sound && !IsStopSound(name)) {
                sound = name;
                taken.insert(name);
            }
        }
        game.pictures.push_back({picture, sound});
    }
    // A sound of a picture's own name, where only one fits and only that picture
    // wants it.
    QHash<QString, int> wanted;
    std::vector<QString> own(game.pictures.size());
    for (size_t i = 0; i < game.pictures.size(); ++i) {
        if (!game.pictures[i].sound.isEmpty()) {
            continue;
        }
        const QString key = BaseKey(game.pictures[i].picture);
        const QStringList& candidates =
            sounds.contains(key) ? sounds[key] : convertibleSounds.value(key);
        if (candidates.size() == 1 && !taken.contains(candidates.front())) {
            own[i] = candidates.front();
            ++wanted[own[i]];
        }
    }
    for (size_t i = 0; i < game.pictures.size(); ++i) {
        if (!own[i].isEmpty() && wanted.value(own[i]) == 1) {
            game.pictures[i].sound = own[i];
        }
    }
    return game;
}
