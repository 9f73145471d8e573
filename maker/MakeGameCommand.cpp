#include "maker/MakeGameCommand.h"

#include "library/GameFiles.h"
#include "maker/GameName.h"
#include "maker/GameSave.h"
#include "maker/PictureConverter.h"
#include "maker/SoundDecoder.h"
#include "maker/SoundShaper.h"
#include "maker/SoundTooLong.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSound(const QString& path) {
    const GameFiles::Kind kind = GameFiles::KindOf(path);
    return kind == GameFiles::Kind::Sound || kind == GameFiles::Kind::ConvertibleSound;
}

// Decodes the sound file `path`. The decoder opens a name as text, in UTF-8; a
// file whose name on disk is other bytes (read as FileSystem reads them) is handed
// to it through a link of a name it can open.
SoundDecoder::Pcm Decode(SoundDecoder& sounds, const QString& path) {
    const QByteArray native = FileSystem::NativePath(FileSystem::AbsolutePath(path));
    if (native == QFile::encodeName(FileSystem::AbsolutePath(path))) {
        return sounds.Decode(path, SoundDecoder::Watch());
    }
    const QTemporaryDir links;
    const QString link = links.filePath(QStringLiteral("sound.") + QFileInfo(path).suffix());
    if (!links.isValid() || ::symlink(native.constData(), QFile::encodeName(link)) != 0) {
        return sounds.Decode(path, SoundDecoder::Watch());
    }
    try {
        return sounds.Decode(link, SoundDecoder::Watch());
    } catch (const Failure& failure) {
        throw Failure(QString(failure.Message()).replace(link, path));
    }
}

// A picture given on the command line and the sound that followed it.
struct Entry {
    QString picture;
    QString sound;
    QByteArray jpeg;
};

}  // namespace

int MakeGameCommand::Run(const QString& folder, const QStringList& files, QTextStream& out,
                         QTextStream& err, SoundDecoder& sounds) {
    const QString target = FileSystem::AbsolutePath(folder);
    const QString name = QFileInfo(target).fileName();
    const QString library = QFileInfo(target).path();
    if (const QString problem = GameName::Problem(name); !problem.isEmpty()) {
        err << "Cannot make the game \"" << folder << "\": " << problem << "\n";
        return 2;
    }
    if (struct stat info{}; ::lstat(FileSystem::NativePath(target).constData(), &info) == 0) {
        err << "Cannot make the game: \"" << folder
            << "\" exists already. Give the name of a new folder.\n";
        return 2;
    }

    int skipped = 0;
    const auto skip = [&](const QString& why) {
        err << "Skipped: " << why << "\n";
        ++skipped;
    };
    std::vector<Entry> entries;
    for (const QString& file : files) {
        if (!IsSound(file)) {
            entries.push_back({file, {}, {}});
        } else if (entries.empty()) {
            skip(QStringLiteral("\"%1\": a sound file must follow the picture it belongs to.")
                     .arg(file));
        } else if (!entries.back().sound.isEmpty()) {
            skip(QStringLiteral("\"%1\": the picture \"%2\" has a sound already (\"%3\").")
                     .arg(file, entries.back().picture, entries.back().sound));
        } else {
            entries.back().sound = file;
        }
    }

    QStringList pictures;
    for (const Entry& entry : entries) {
        pictures.append(entry.picture);
    }
    PictureConverter converter(pictures);
    // The sounds are decoded here while the pictures convert on their own threads.
    std::vector<QByteArray> wavs(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].sound.isEmpty()) {
            continue;
        }
        try {
            // As long as the maker's window takes, and no longer.
            const SoundDecoder::Pcm pcm = Decode(sounds, entries[i].sound);
            wavs[i] = SoundShaper::ToWav(pcm.samples, pcm.channels, pcm.rate);
        } catch (const SoundTooLong& tooLong) {
            skip(tooLong.English());
        } catch (const Failure& failure) {
            skip(failure.Message());
        }
    }
    for (std::vector<PictureConverter::Result> batch; !(batch = converter.Take()).empty();) {
        for (PictureConverter::Result& result : batch) {
            entries[result.index].jpeg = std::move(result.jpeg);
            if (!result.problem.isEmpty()) {
                skip(result.problem);
                if (!wavs[result.index].isEmpty()) {
                    skip(QStringLiteral("\"%1\": its picture was skipped.")
                             .arg(entries[result.index].sound));
                    wavs[result.index].clear();
                }
            }
        }
    }

    GameSave::Game game;
    QStringList report;
    QStringList renamed;
    const int count = static_cast<int>(std::count_if(
        entries.begin(), entries.end(), [](const Entry& e) { return !e.jpeg.isEmpty(); }));
    int soundCount = 0;
    for (size_t i = 0, n = 0; i < entries.size(); ++i) {
        if (entries[i].jpeg.isEmpty()) {
            continue;
        }
        const QString title = QFileInfo(entries[i].picture).completeBaseName();
        const QString picture =
            GameName::PictureName(static_cast<int>(n++), count, title, QStringLiteral(".jpg"));
        if (const QString saved = GameName::TitleOf(picture); saved != title) {
            renamed.append(
                GameFiles::PairingTitle(title, QStringLiteral(".jpg")) != title
                    ? QStringLiteral("Renamed \"%1\" to \"%2\": the player finds a picture's "
                                     "sound by the first \"jpg\" of its name.")
                          .arg(title, saved)
                    : QStringLiteral("Shortened \"%1\" to \"%2\": a name may have %3 bytes.")
                          .arg(title, saved)
                          .arg(GameName::kNameMax));
        }
        game.files.push_back({picture, {}, std::move(entries[i].jpeg)});
        report.append(QStringLiteral("%1 <- %2").arg(picture, entries[i].picture));
        if (!wavs[i].isEmpty()) {
            const QString sound = GameFiles::SoundFileOf(picture);
            game.files.push_back({sound, {}, std::move(wavs[i])});
            report.append(QStringLiteral("%1 <- %2").arg(sound, entries[i].sound));
            ++soundCount;
        }
    }
    if (game.files.empty()) {
        err << "No game made: none of the pictures could be read.\n";
        return 2;
    }
    try {
        GameSave::Save(library, QString(), name, game);
    } catch (const GameSave::Failed& failure) {
        err << "No game made: " << failure.English() << "\n";
        return 2;
    }
    for (const QString& line : report + renamed) {
        out << line << "\n";
    }
    out << "Made the game " << QDir(library).filePath(name) << ": " << count << " pictures, "
        << soundCount << " sounds";
    if (skipped > 0) {
        out << ", " << skipped << " files skipped";
    }
    out << ".\n";
    return skipped > 0 ? 1 : 0;
}
