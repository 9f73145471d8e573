#include "maker/GameDraft.h"

#include "library/GameFiles.h"
#include "maker/GameFolder.h"
#include "maker/GameName.h"
#include "platform/Failure.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

using Kind = GameFiles::Kind;

// What the user hears of a picture saved under another title than its own.
QString Retitled(const QString& title, const QString& saved, const QString& extension) {
    if (GameFiles::PairingTitle(title, extension) != title) {
        return QStringLiteral(
                   "Bilden \"%1\" heter \"%2\" i spelet, så att spelaren hittar bildens ljud.")
            .arg(title, saved);
    }
    return QStringLiteral("Bilden \"%1\" fick det kortare namnet \"%2\": namnet var för långt.")
        .arg(title, saved);
}

}  // namespace

GameDraft::GameDraft(const QString& library) : library_(library) {}

GameDraft GameDraft::Open(const QString& path) {
    const QFileInfo folder(path);
    GameDraft draft(folder.absolutePath());
    draft.savedName_ = folder.fileName();
    const GameFolder game = GameFolder::Open(folder.absoluteFilePath());
    const QDir dir(folder.absoluteFilePath());
    for (const GameFolder::Picture& found : game.pictures) {
        Picture picture;
        picture.id = draft.nextId_++;
        picture.title = GameName::TitleOf(found.picture);
        if (GameFiles::KindOf(found.picture) == Kind::ConvertiblePicture) {
            picture.original = dir.filePath(found.picture);
            picture.extension = QStringLiteral(".jpg");
        } else {
            picture.source = dir.filePath(found.picture);
            picture.extension = QLatin1Char('.') + QFileInfo(found.picture).suffix().toLower();
        }
        draft.own_.append(found.picture);
        if (!found.sound.isEmpty()) {
            (GameFiles::KindOf(found.sound) == Kind::ConvertibleSound ? picture.soundOriginal
                                                                      : picture.soundSource) =
                dir.filePath(found.sound);
            draft.own_.append(found.sound);
        }
        draft.pictures_.push_back(std::move(picture));
    }
    return draft;
}

bool GameDraft::Unsaved(int index, const QString& typedTitle, const QString& typedName) const {
    // A picture's name counts from the first key typed, before it is taken.
    const bool typed = index >= 0 && typedTitle.trimmed() != pictures_[index].title;
    return modified_ || typed || (!pictures_.empty() && typedName.trimmed() != savedName_);
}

bool GameDraft::Converting() const {
    return std::any_of(pictures_.begin(), pictures_.end(),
                       [](const Picture& p) { return p.converting; });
}

bool GameDraft::Unconverted() const {
    return std::any_of(pictures_.begin(), pictures_.end(),
                       [](const Picture& p) { return p.Unconverted(); });
}

int GameDraft::IndexOf(int id) const {
    const auto found = std::find_if(pictures_.begin(), pictures_.end(),
                                    [id](const Picture& p) { return p.id == id; });
    return found == pictures_.end() ? -1 : static_cast<int>(found - pictures_.begin());
}

GameDraft::Picture& GameDraft::At(int index) {
    if (index < 0 || index >= static_cast<int>(pictures_.size())) {
        throw Failure(QStringLiteral("Ingen bild är vald."));
    }
    return pictures_[index];
}

int GameDraft::AddConverting(const QString& sourceFile) {
    Picture picture;
    picture.id = nextId_++;
    picture.title = QFileInfo(sourceFile).completeBaseName();
    picture.extension = QStringLiteral(".jpg");
    picture.converting = true;
    pictures_.push_back(std::move(picture));
    modified_ = true;
    return pictures_.back().id;
}

void GameDraft::Converted(int id, const QByteArray& jpeg) {
    if (const int index = IndexOf(id); index >= 0) {
        pictures_[index].jpeg = jpeg;
        pictures_[index].converting = false;
    }
}

void GameDraft::ConvertedSound(int id, const QByteArray& wav) {
    if (const int index = IndexOf(id); index >= 0 && !pictures_[index].soundOriginal.isEmpty()) {
        pictures_[index].wav = wav;
    }
}

void GameDraft::Failed(int id) {
    if (const int index = IndexOf(id); index >= 0) {
        pictures_.erase(pictures_.begin() + index);
    }
}

void GameDraft::Move(int from, int to) {
    At(from);
    At(to);
    if (from == to) {
        return;
    }
    Picture moved = std::move(pictures_[from]);
    pictures_.erase(pictures_.begin() + from);
    pictures_.insert(pictures_.begin() + to, std::move(moved));
    modified_ = true;
}

void GameDraft::Rename(int index, const QString& title) {
    Picture& picture = At(index);
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty()) {
        throw Failure(QStringLiteral("Bilden behöver ett namn."));
    }
    if (const QString problem = GameName::Problem(trimmed); !problem.isEmpty()) {
        throw Failure(problem);
    }
    if (picture.title != trimmed) {
        picture.title = trimmed;
        modified_ = true;
    }
}

void GameDraft::Remove(int index) {
    At(index);
    pictures_.erase(pictures_.begin() + index);
    modified_ = true;
}

void GameDraft::SetSound(int index, const QByteArray& wav) {
    Picture& picture = At(index);
    picture.wav = wav;
    picture.soundSource.clear();
    picture.soundOriginal.clear();
    modified_ = true;
}

void GameDraft::RemoveSound(int index) {
    Picture& picture = At(index);
    if (picture.HasSound()) {
        picture.wav.clear();
        picture.soundSource.clear();
        picture.soundOriginal.clear();
        modified_ = true;
    }
}

void GameDraft::Restore(const GameDraft& earlier) {
    const int next = std::max(nextId_, earlier.nextId_);
    *this = earlier;
    nextId_ = next;
}

std::vector<GameSave::File> GameDraft::Files() const {
    if (Unconverted()) {
        throw Failure(QStringLiteral("Spelets bilder och ljud är inte omgjorda än."));
    }
    std::vector<GameSave::File> files;
    const int count = static_cast<int>(pictures_.size());
    for (int i = 0; i < count; ++i) {
        const Picture& picture = pictures_[i];
        const QString name = GameName::PictureName(i, count, picture.title, picture.extension);
        files.push_back({name, picture.source, picture.jpeg});
        if (picture.HasSound()) {
            files.push_back({GameFiles::SoundFileOf(name), picture.soundSource, picture.wav});
        }
    }
    return files;
}

QString GameDraft::PictureFile(const std::vector<GameSave::File>& files, int index) {
    for (int pictures = 0; const GameSave::File& file : files) {
        if (GameFiles::KindOf(file.name) != Kind::Sound && pictures++ == index) {
            return file.name;
        }
    }
    return QString();
}

QStringList GameDraft::Save(const QString& name, bool replace) {
    if (Converting()) {
        throw Failure(QStringLiteral("Vänta tills alla bilder är tillagda."));
    }
    if (pictures_.empty()) {
        throw Failure(QStringLiteral("Spelet har inga bilder. Lägg till bilder först."));
    }
    GameSave::Game game;
    game.files = Files();
    QStringList notes;
    const int count = static_cast<int>(pictures_.size());
    for (int i = 0; i < count; ++i) {
        const Picture& picture = pictures_[i];
        const QString saved =
            GameName::TitleOf(GameName::PictureName(i, count, picture.title, picture.extension));
        if (saved != picture.title) {
            notes.append(Retitled(picture.title, saved, picture.extension));
        }
    }
    const QString own = replace ? name : savedName_;
    if (own == savedName_) {
        game.own = own_;
        // The converted files of the folder are kept, in "Originalfiler".
        for (const Picture& picture : pictures_) {
            for (const QString& original : {picture.original, picture.soundOriginal}) {
                if (!original.isEmpty()) {
                    game.originals.append(QFileInfo(original).fileName());
                }
            }
        }
    } else {
        // The pictures and sounds of the folder replaced, as the player finds them.
        for (const GameFolder::Picture& found :
             GameFolder::Open(QDir(library_).filePath(own)).pictures) {
            for (const QString& file : {found.picture, found.sound}) {
                const Kind kind = GameFiles::KindOf(file);
                if (kind == Kind::Picture || kind == Kind::Sound) {
                    game.own.append(file);
                }
            }
        }
    }
    for (const GameSave::Kept& entry : GameSave::Save(library_, own, name, game)) {
        notes.append(QStringLiteral("Filen \"%1\" heter nu \"%2\": spelet behövde dess namn.")
                         .arg(entry.name, entry.keptAs));
    }
    if (game.originals.size() == 1) {
        notes.append(QStringLiteral("\"%1\" gjordes om; originalet ligger i mappen \"%2\".")
                         .arg(game.originals.front(), QLatin1String(GameFiles::kOriginals)));
    } else if (!game.originals.isEmpty()) {
        notes.append(QStringLiteral("%1 filer gjordes om; originalen ligger i mappen \"%2\".")
                         .arg(game.originals.size())
                         .arg(QLatin1String(GameFiles::kOriginals)));
    }
    // The saved pictures by their file names, to give them their ids again.
    QHash<QString, int> ids;
    for (int i = 0; i < count; ++i) {
        const Picture& picture = pictures_[i];
        ids.insert(GameName::PictureName(i, count, picture.title, picture.extension), picture.id);
    }
    GameDraft saved = Open(QDir(library_).filePath(name));
    saved.nextId_ = nextId_;
    for (Picture& picture : saved.pictures_) {
        const QString file =
            QFileInfo(picture.source.isEmpty() ? picture.original : picture.source).fileName();
        picture.id = ids.value(file, 0);
        if (picture.id == 0) {
            picture.id = saved.nextId_++;
        }
    }
    *this = std::move(saved);
    return notes;
}
