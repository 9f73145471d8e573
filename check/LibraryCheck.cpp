#include "check/LibraryCheck.h"

#include "library/FolderReader.h"
#include "library/GameFiles.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/PictureCheck.h"
#include "platform/PictureFile.h"
#include "platform/WavHeader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace {

using Severity = CheckFinding::Severity;

// What each kind of finding means in play, and how to mend it.
const QHash<QString, const char*>& Explanations() {
    static const QHash<QString, const char*> explanations = {
        {QStringLiteral("picture-damaged"),
         "Bilden går inte att visa. I spelet kommer ett felmeddelande när den ska visas. "
         "Spara om bilden som JPEG i ett bildprogram, eller byt ut filen."},
        {QStringLiteral("sound-damaged"),
         "Ljudet går inte att spela. I spelet hörs en varningston i stället. "
         "Spara om ljudet som WAV (16 bitar PCM), eller byt ut filen."},
        {QStringLiteral("not-regular"),
         "Namnet hör till en specialfil (ett rör eller en enhet), inte till en vanlig fil. "
         "Spelet kan varken visa eller spela den. Ta bort den eller lägg en vanlig fil där."},
        {QStringLiteral("unreadable-file"),
         "Filen går inte att läsa. I spelet kommer ett felmeddelande i stället. "
         "Ge dig själv rätt att läsa filen."},
        {QStringLiteral("unreadable-folder"),
         "Mappen går inte att öppna, så spelet kan inte visa något som ligger i den. "
         "Ge dig själv rätt att öppna mappen."},
        {QStringLiteral("broken-link"),
         "Länken pekar på något som inte finns. Ta bort länken eller rätta den."},
        {QStringLiteral("link-loop"),
         "Länken pekar runt i en cirkel och leder aldrig fram. Ta bort länken."},
        {QStringLiteral("picture-without-sound"),
         "Bilden har inget ljud med samma namn, så den visas tyst. Det är tillåtet. "
         "Lägg en WAV-fil med samma namn bredvid om bilden ska låta."},
        {QStringLiteral("sound-without-picture"),
         "Ljudet hör inte till någon bild med samma namn och hörs bara när ljuden "
         "spelas i slumpvis ordning. Det är tillåtet. Ge det bildens namn om det ska "
         "höra till en bild."},
        {QStringLiteral("unlisted-picture-format"),
         "Bilden är i ett format som spelet inte visar (bara .jpg och .bmp visas), så "
         "den kommer aldrig med i spelet. Gör om den till JPEG med filändelsen .jpg."},
        {QStringLiteral("unpaired-sound-format"),
         "Ljudet är i ett format som spelet inte spelar (bara .wav spelas), så det hörs "
         "aldrig. Gör om det till WAV, 16 bitar PCM."},
        {QStringLiteral("large-picture"),
         "Bilden är mycket stor, så varje byte till den blir långsam. Förminska den till "
         "ungefär skärmens storlek."},
        {QStringLiteral("long-sound"),
         "Ljudet är längre än 30 sekunder. Det klipps av varje gång bilden byts. Korta "
         "av ljudet."},
        {QStringLiteral("case-twins"),
         "Namnen skiljer sig bara i stora och små bokstäver. Spelet tar då bara en av "
         "filerna. Byt namn på den ena."},
        {QStringLiteral("slow-sound"),
         "Ljudet är inte i WAV med 16 bitar PCM. Det spelas med en fördröjning i stället "
         "för direkt. Spara om det som WAV, 16 bitar PCM."},
        {QStringLiteral("empty-folder"),
         "Mappen är tom, så Bildspel och Bildval går inte att välja här. Lägg in "
         "bilder (.jpg eller .bmp) med ljud (.wav), eller ta bort mappen."},
        {QStringLiteral("name-encoding"),
         "Namnet är inte skrivet i UTF-8 och visas därför med Windows tecken. Det "
         "fungerar i spelet men kan se konstigt ut. Byt namn om det ser fel ut."},
    };
    return explanations;
}

// The kinds of file the check looks at, by extension (without regard to case).
enum class Kind { Other, Picture, Sound, UnlistedPicture, UnpairedSound };

Kind KindOf(const QString& extension) {
    static const QHash<QString, Kind> kinds = {
        {QStringLiteral("jpg"), Kind::Picture},
        {QStringLiteral("bmp"), Kind::Picture},
        {QStringLiteral("wav"), Kind::Sound},
        {QStringLiteral("png"), Kind::UnlistedPicture},
        {QStringLiteral("heic"), Kind::UnlistedPicture},
        {QStringLiteral("webp"), Kind::UnlistedPicture},
        {QStringLiteral("gif"), Kind::UnlistedPicture},
        {QStringLiteral("jpeg"), Kind::UnlistedPicture},
        {QStringLiteral("mp3"), Kind::UnpairedSound},
        {QStringLiteral("m4a"), Kind::UnpairedSound},
        {QStringLiteral("ogg"), Kind::UnpairedSound},
    };
    return kinds.value(extension.toLower(), Kind::Other);
}

bool Listed(Kind kind) {
    return kind == Kind::Picture || kind == Kind::Sound;
}

// Whether a name or path holds characters outside ASCII.
bool HasNonAscii(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7F; });
}

// Whether the entry `path` names is stored under the UTF-8 bytes of `name`, its
// last component, rather than under bytes that only read as it.
bool StoredAsUtf8(const QString& path, const QString& name) {
    if (!HasNonAscii(name)) {
        return true;
    }
    return FileSystem::NativePath(path).endsWith(name.toUtf8());
}

// Whether the folder can be listed and entered.
bool CanList(const QString& folder) {
#ifdef Q_OS_WIN
    return QFileInfo(folder).isReadable();
#else
    return access(FileSystem::NativePath(folder).constData(), R_OK | X_OK) == 0;
#endif
}

// How a link leads nowhere: "broken-link", "link-loop", or empty when it leads to
// something.
QString DeadLink(const QString& path) {
#ifdef Q_OS_WIN
    const QFileInfo info(path);
    return info.exists() ? QString() : QStringLiteral("broken-link");
#else
    struct stat info;
    if (stat(FileSystem::NativePath(path).constData(), &info) == 0) {
        return QString();
    }
    return errno == ELOOP ? QStringLiteral("link-loop") : QStringLiteral("broken-link");
#endif
}

// Whether the link `path` in `folder` leads to that folder or one above it.
bool LinkToAbove(const QString& path, const QString& folder) {
    const QString target = QFileInfo(path).canonicalFilePath();
    const QString here = QFileInfo(folder).canonicalFilePath();
    return !target.isEmpty() && (here == target || here.startsWith(target + QLatin1Char('/')) ||
                                 target == QDir::rootPath());
}

// The findings of one folder.
class FolderCheck {
public:
    FolderCheck(const QString& folder, const LibraryCheck::DecodePicture& decodePicture,
                const std::function<bool()>& stopped)
        : folder_(folder), decodePicture_(decodePicture), stopped_(stopped) {}

    std::vector<CheckFinding> findings;
    int files = 0;

    void Run(bool entered) {
        const qsizetype slash = folder_.lastIndexOf(FileSystem::Separator());
        if (!StoredAsUtf8(folder_, folder_.mid(slash + 1))) {
            Add(Severity::Info, folder_, "name-encoding",
                QStringLiteral("name is not UTF-8 (read as Windows-1252)"));
        }
        if (!entered || !CanList(folder_)) {
            Add(Severity::Error, folder_, "unreadable-folder",
                QStringLiteral("folder cannot be read"));
            return;
        }
        bool empty = true;
        const QString prefix =
            FileSystem::IsRootPath(folder_) ? folder_ : folder_ + FileSystem::Separator();
        for (const SearchRec& entry :
             FileSystem::FindAll(prefix + QStringLiteral("*.*"), faAnyFile)) {
            if (entry.Name == QLatin1String(".") || entry.Name == QLatin1String("..")) {
                continue;
            }
            if (stopped_ && stopped_()) {
                return;
            }
            empty = false;
            CheckEntry(entry, prefix + entry.Name);
        }
        Pair();
        CaseTwins();
        // Sounds beside no picture at all are the music player's, not a game's.
        if (hasPictures_) {
            std::move(gameFindings_.begin(), gameFindings_.end(), std::back_inserter(findings));
        }
        if (empty) {
            Add(Severity::Warning, folder_, "empty-folder", QStringLiteral("folder is empty"));
        }
    }

private:
    void Add(Severity severity, const QString& path, const char* code, const QString& message) {
        findings.push_back(Finding(severity, path, code, message));
    }
    // A finding that only a game folder, a folder that holds pictures, reports.
    void AddForGame(Severity severity, const QString& path, const char* code,
                    const QString& message) {
        gameFindings_.push_back(Finding(severity, path, code, message));
    }
    CheckFinding Finding(Severity severity, const QString& path, const char* code,
                         const QString& message) const {
        const QString name = QString::fromLatin1(code);
        return {severity, folder_, path,
                name,     message, QString::fromUtf8(Explanations().value(name))};
    }

    void CheckEntry(const SearchRec& entry, const QString& path) {
        const qsizetype dot = entry.Name.lastIndexOf(QLatin1Char('.'));
        const Kind kind = dot >= 0 ? KindOf(entry.Name.mid(dot + 1)) : Kind::Other;
        if (entry.Attr == faDirectory) {
            return;  // checked on its own
        }
        if (!StoredAsUtf8(path, entry.Name)) {
            Add(Severity::Info, path, "name-encoding",
                QStringLiteral("name is not UTF-8 (read as Windows-1252)"));
        }
        const bool link = (entry.Attr & faSymLink) != 0;
        if (link) {
            if (const QString dead = DeadLink(path); !dead.isEmpty()) {
                const Severity severity = Listed(kind) ? Severity::Error : Severity::Warning;
                Add(severity, path,
                    dead == QLatin1String("link-loop") ? "link-loop" : "broken-link",
                    dead == QLatin1String("link-loop") ? QStringLiteral("link points in a circle")
                                                       : QStringLiteral("link points nowhere"));
                return;
            }
            if ((entry.Attr & faDirectory) != 0) {
                if (LinkToAbove(path, folder_)) {
                    Add(Severity::Warning, path, "link-loop",
                        QStringLiteral("link points in a circle"));
                }
                return;
            }
        }
        if ((entry.Attr & faDirectory) != 0) {
            return;
        }
        switch (kind) {
            case Kind::Other:
                return;
            case Kind::UnlistedPicture:
                hasPictures_ = true;
                Add(Severity::Warning, path, "unlisted-picture-format",
                    QStringLiteral("picture format .%1 is never listed by the player (only .jpg "
                                   "and .bmp)")
                        .arg(entry.Name.mid(dot + 1)));
                return;
            case Kind::UnpairedSound:
                AddForGame(
                    Severity::Warning, path, "unpaired-sound-format",
                    QStringLiteral("sound format .%1 is never played by the player (only .wav)")
                        .arg(entry.Name.mid(dot + 1)));
                return;
            case Kind::Picture:
                hasPictures_ = true;
                pictures_.push_back(entry.Name);
                break;
            case Kind::Sound:
                sounds_.push_back(entry.Name);
                break;
        }
        ++files;
        if ((entry.Attr & faSysFile) != 0) {
            // A pipe would block whoever opens it for reading.
            Add(Severity::Error, path, "not-regular",
                QStringLiteral("not a regular file (a pipe, device or socket); not opened"));
            return;
        }
        // Read in pieces: a header costs one read from the disk, however the reading
        // moves about it.
        PictureFile file;
        if (const QString reason = file.Open(path); !reason.isEmpty()) {
            Add(Severity::Error, path, "unreadable-file",
                QStringLiteral("cannot be read: %1").arg(reason));
            return;
        }
        if (kind == Kind::Picture) {
            CheckPicture(file, path,
                         entry.Name.mid(dot + 1).toLower() == QLatin1String("bmp")
                             ? QByteArrayLiteral("bmp")
                             : QByteArrayLiteral("jpeg"));
        } else {
            CheckSound(file, path);
        }
    }

    void CheckPicture(PictureFile& file, const QString& path, const QByteArray& format) {
        const std::optional<PictureCheck::Frame> frame = PictureCheck::ReadHeader(file, format);
        file.close();
        if (!frame) {
            Add(Severity::Error, path, "picture-damaged",
                QStringLiteral("cannot be decoded: %1").arg(PictureCheck::DamagedMessage(format)));
            return;
        }
        const qint64 pixels = qint64(frame->size.width()) * frame->size.height();
        if (pixels > LibraryCheck::kMostPixels) {
            Add(Severity::Warning, path, "large-picture",
                QStringLiteral("picture of %1 x %2 pixels (%3 MP) is over %4 MP")
                    .arg(frame->size.width())
                    .arg(frame->size.height())
                    .arg(double(pixels) / 1e6, 0, 'f', 1)
                    .arg(LibraryCheck::kMostPixels / 1'000'000));
        }
        if (decodePicture_) {
            if (const QString error = decodePicture_(path); !error.isEmpty()) {
                Add(Severity::Error, path, "picture-damaged",
                    QStringLiteral("cannot be decoded: %1").arg(error));
            }
        }
    }

    void CheckSound(PictureFile& file, const QString& path) {
        const WavHeader header = WavHeader::Read(file);
        if (header.problem != WavHeader::Problem::None) {
            Add(Severity::Error, path, "sound-damaged",
                QStringLiteral("cannot be played: %1").arg(header.Reason()));
            return;
        }
        if (!header.IsPcm16()) {
            AddForGame(Severity::Warning, path, "slow-sound",
                       QStringLiteral("not 16-bit PCM (format %1, %2 bits): plays with a delay")
                           .arg(header.formatTag)
                           .arg(header.bitsPerSample));
        }
        const qint64 seconds = header.Frames() / header.sampleRate;
        if (seconds > LibraryCheck::kMostSeconds) {
            AddForGame(Severity::Warning, path, "long-sound",
                       QStringLiteral("sound of %1 seconds is longer than %2 seconds")
                           .arg(seconds)
                           .arg(LibraryCheck::kMostSeconds));
        }
        if (decodePicture_) {
            ReadThrough(file, header, path);
        }
    }

    // The deep check of a sound: every byte of its sound data is read.
    void ReadThrough(PictureFile& file, const WavHeader& header, const QString& path) {
        constexpr qint64 kPiece = 256 * 1024;
        QByteArray piece(kPiece, Qt::Uninitialized);
        qint64 left = header.dataSize;
        if (!file.seek(header.dataOffset)) {
            left = -left;
        }
        while (left > 0) {
            const qint64 read = file.read(piece.data(), std::min(left, kPiece));
            if (read <= 0) {
                break;
            }
            left -= read;
        }
        if (left != 0) {
            Add(Severity::Error, path, "sound-damaged",
                QStringLiteral("cannot be played: the sound data cannot be read (%1)")
                    .arg(file.errorString()));
        }
    }

    // A picture's sound is the file its name turns into, found without regard to case.
    void Pair() {
        QHash<QString, bool> paired;
        for (const QString& sound : sounds_) {
            paired.insert(sound.toCaseFolded(), false);
        }
        for (const QString& picture : pictures_) {
            const QString sound = GameFiles::SoundOf(picture);
            auto found = paired.find(sound.toCaseFolded());
            if (found == paired.end()) {
                Add(Severity::Info, Path(picture), "picture-without-sound",
                    QStringLiteral("picture has no sound of the same name (%1)").arg(sound));
            } else {
                found.value() = true;
            }
        }
        for (const QString& sound : sounds_) {
            if (!paired.value(sound.toCaseFolded())) {
                AddForGame(Severity::Info, Path(sound), "sound-without-picture",
                           QStringLiteral("sound has no picture of the same name"));
            }
        }
    }

    void CaseTwins() {
        QHash<QString, QStringList> names;
        for (const std::vector<QString>* list : {&pictures_, &sounds_}) {
            for (const QString& name : *list) {
                names[name.toCaseFolded()].append(name);
            }
        }
        for (QStringList& same : names) {
            if (same.size() > 1) {
                same.sort();
                Add(Severity::Warning, Path(same.front()), "case-twins",
                    QStringLiteral("names differ only in letter case (%1): play takes one of them")
                        .arg(same.join(QStringLiteral(", "))));
            }
        }
    }

    QString Path(const QString& name) const {
        return FileSystem::IsRootPath(folder_) ? folder_ + name
                                               : folder_ + FileSystem::Separator() + name;
    }

    const QString& folder_;
    const LibraryCheck::DecodePicture& decodePicture_;
    const std::function<bool()>& stopped_;
    std::vector<QString> pictures_;
    std::vector<QString> sounds_;
    bool hasPictures_ = false;  // of any format
    std::vector<CheckFinding> gameFindings_;
};

// A folder of the library, and whether the walk could enter it.
struct Folder {
    QString path;
    bool entered = true;
};

}  // namespace

LibraryCheck::LibraryCheck(const QString& root, DecodePicture decodePicture)
    : decodePicture_(std::move(decodePicture)) {
    root_ = FileSystem::AbsolutePath(root);
    while (root_.size() > 1 && root_.endsWith(FileSystem::Separator()) &&
           !FileSystem::IsRootPath(root_)) {
        root_.chop(1);
    }
}

LibraryCheck::Result LibraryCheck::Run(const std::function<bool()>& stopped,
                                       const std::function<void(int, int)>& progress) const {
    const QFileInfo rootInfo(FileSystem::ResolvePath(root_));
    if (!rootInfo.isDir()) {
        throw Failure(QStringLiteral("%1 is not a folder").arg(root_));
    }
    if (!CanList(root_)) {
        throw Failure(QStringLiteral("%1 cannot be read").arg(root_));
    }
    Result result;
    if (progress) {
        progress(0, 0);
    }
    std::vector<Folder> folders{{root_}};
    {
        FolderReader reader(root_);
        for (bool over = false; !over;) {
            if (stopped && stopped()) {
                result.stopped = true;
                return result;
            }
            for (const FolderReader::Step& step : reader.Take()) {
                if (step.kind == FolderReader::Step::Folder) {
                    folders.push_back({step.path});
                } else if (step.kind == FolderReader::Step::CannotEnter) {
                    folders.back().entered = false;
                } else if (step.kind == FolderReader::Step::End) {
                    over = true;
                }
            }
        }
    }
    std::sort(folders.begin(), folders.end(),
              [](const Folder& a, const Folder& b) { return a.path < b.path; });

    std::vector<std::vector<CheckFinding>> found(folders.size());
    std::atomic<std::size_t> next = 0;
    std::atomic<int> files = 0;
    std::atomic<bool> halted = false;
    std::mutex progressMutex;
    int done = 0;
    const int total = static_cast<int>(folders.size());
    auto work = [&] {
        for (std::size_t at = next++; at < folders.size(); at = next++) {
            if (halted || (stopped && stopped())) {
                halted = true;
                return;
            }
            FolderCheck check(folders[at].path, decodePicture_, stopped);
            check.Run(folders[at].entered);
            found[at] = std::move(check.findings);
            files += check.files;
            const std::lock_guard lock(progressMutex);
            ++done;
            if (progress) {
                progress(done, total);
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 1; i < cores && i < folders.size(); ++i) {
            helpers.emplace_back(work);
        }
        work();
    }
    result.stopped = halted || (stopped && stopped());
    result.folders = done;
    result.files = files;
    for (std::vector<CheckFinding>& folder : found) {
        std::stable_sort(
            folder.begin(), folder.end(), [](const CheckFinding& a, const CheckFinding& b) {
                return a.severity != b.severity ? a.severity < b.severity : a.path < b.path;
            });
        std::move(folder.begin(), folder.end(), std::back_inserter(result.findings));
    }
    return result;
}
