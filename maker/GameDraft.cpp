#include "maker/GameDraft.h"

#include "maker/GameFolder.h"
#include "maker/GameName.h"
#include "platform/Failure.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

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
        picture.source = dir.filePath(found.picture);
        picture.extension = QLatin1Char('.') + QFileInfo(found.picture).suffix().toLower();
        if (!found.sound.isEmpty()) {
            picture.soundSource = dir.filePath(found.sound);
        }
        draft.pictures_.push_back(std::move(picture));
    }
    draft.keep_ = game.others;
    return draft;
}

bool GameDraft::Converting() const {
    return std::any_of(pictures_.begin(), pictures_.end(),
                       [](const Picture& p) { return p.converting; });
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
    modified_ = true;
}

void GameDraft::RemoveSound(int index) {
    Picture& picture = At(index);
    if (picture.HasSound()) {
        picture.wav.clear();
        picture.soundSource.clear();
        modified_ = true;
    }
}

void GameDraft::Restore(const GameDraft& earlier) {
    const int next = std::max(nextId_, earlier.nextId_);
    *this = earlier;
    nextId_ = next;
}

std::vector<GameSave::File> GameDraft::Files() const {
    std::vector<GameSave::File> files;
    const int count = static_cast<int>(pictures_.size());
    for (int i = 0; i < count; ++i) {
        const Picture& picture = pictures_[i];
        const QString name = GameName::Numbered(i, count, picture.title) + picture.extension;
        files.push_back({name, picture.source, picture.jpeg});
        if (picture.HasSound()) {
            files.push_back({GameName::SoundOf(name), picture.soundSource, picture.wav});
        }
    }
    return files;
}

void GameDraft::Save(const QString& name, bool replace) {
    if (Converting()) {
        throw Failure(QStringLiteral("Vänta tills alla bilder är tillagda."));
    }
    if (pictures_.empty()) {
        throw Failure(QStringLiteral("Spelet har inga bilder. Lägg till bilder först."));
    }
    const QString own = replace ? name : savedName_;
    const QStringList keep =
        own == savedName_ ? keep_ : GameFolder::Open(QDir(library_).filePath(own)).others;
    GameSave::Save(library_, own, name, Files(), keep);
    *this = Open(QDir(library_).filePath(name));
}
