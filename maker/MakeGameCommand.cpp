#include "maker/MakeGameCommand.h"

#include "maker/GameName.h"
#include "maker/GameSave.h"
#include "maker/PictureConverter.h"
#include "maker/SoundDecoder.h"
#include "maker/SoundShaper.h"
#include "maker/SoundTooLong.h"
#include "platform/Failure.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

const QLatin1String kOption("--make-game");

bool IsSound(const QString& path) {
    static const QStringList kSounds = {"wav", "mp3",  "ogg", "oga", "flac", "m4a",
                                        "aac", "opus", "wma", "aif", "aiff"};
    return kSounds.contains(QFileInfo(path).suffix().toLower());
}

// A picture given on the command line and the sound that followed it.
struct Entry {
    QString picture;
    QString sound;
    QByteArray jpeg;
};

}  // namespace

bool MakeGameCommand::Wanted(const QStringList& arguments) {
    return arguments.size() > 1 && arguments[1] == kOption;
}

int MakeGameCommand::Run(const QStringList& arguments, QTextStream& out, QTextStream& err,
                         SoundDecoder& sounds) {
    if (arguments.size() < 4) {
        err << "usage: pomilo --make-game DIR FILE...\n"
               "Makes the game folder DIR from pictures and sounds in order; a sound file "
               "follows the picture it belongs to.\n";
        return 2;
    }
    const QFileInfo target(arguments[2]);
    const QString name = target.fileName();
    const QString library = target.absolutePath();
    if (const QString problem = GameName::Problem(name); !problem.isEmpty()) {
        err << "Cannot make the game \"" << arguments[2] << "\": " << problem << "\n";
        return 2;
    }
    if (target.exists() || target.isSymLink()) {
        err << "Cannot make the game: \"" << arguments[2]
            << "\" exists already. Give the name of a new folder.\n";
        return 2;
    }

    int skipped = 0;
    const auto skip = [&](const QString& why) {
        err << "Skipped: " << why << "\n";
        ++skipped;
    };
    std::vector<Entry> entries;
    for (const QString& file : arguments.mid(3)) {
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
            const SoundDecoder::Pcm pcm = sounds.Decode(entries[i].sound, SoundDecoder::Watch());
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

    std::vector<GameSave::File> files;
    QStringList report;
    const int count = static_cast<int>(std::count_if(
        entries.begin(), entries.end(), [](const Entry& e) { return !e.jpeg.isEmpty(); }));
    int soundCount = 0;
    for (size_t i = 0, n = 0; i < entries.size(); ++i) {
        if (entries[i].jpeg.isEmpty()) {
            continue;
        }
        const QString picture =
            GameName::Numbered(static_cast<int>(n++), count,
                               QFileInfo(entries[i].picture).completeBaseName()) +
            QStringLiteral(".jpg");
        files.push_back({picture, {}, std::move(entries[i].jpeg)});
        report.append(QStringLiteral("%1 <- %2").arg(picture, entries[i].picture));
        if (!wavs[i].isEmpty()) {
            const QString sound = GameName::SoundOf(picture);
            files.push_back({sound, {}, std::move(wavs[i])});
            report.append(QStringLiteral("%1 <- %2").arg(sound, entries[i].sound));
            ++soundCount;
        }
    }
    if (files.empty()) {
        err << "No game made: none of the pictures could be read.\n";
        return 2;
    }
    try {
        GameSave::Save(library, QString(), name, files);
    } catch (const Failure& failure) {
        err << "No game made: " << failure.Message() << "\n";
        return 2;
    }
    for (const QString& line : report) {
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
