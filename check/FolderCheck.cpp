#include "check/FolderCheck.h"

#include "library/GameFiles.h"
#include "platform/FileSystem.h"
#include "platform/PictureCheck.h"
#include "platform/PictureFile.h"
#include "platform/WavHeader.h"
#include "platform/WorkFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <utility>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using Severity = CheckFinding::Severity;
using Kind = GameFiles::Kind;

// What each kind of finding means in play, and how to mend it. Each text is made
// once, and every finding of its kind shares it.
const QHash<QString, QString>& Explanations() {
    static const QHash<QString, QString> explanations = [] {
        const std::pair<const char*, const char*> texts[] = {
            {"picture-damaged",
             "Bilden går inte att visa. I spelet kommer ett felmeddelande när den ska visas. "
             "Spara om bilden som JPEG i ett bildprogram, eller byt ut filen."},
            {"sound-damaged",
             "Ljudet går inte att spela. I spelet hörs en varningston i stället. "
             "Spara om ljudet som WAV (16 bitar PCM), eller byt ut filen."},
            {"not-regular",
             "Namnet hör till en specialfil (ett rör eller en enhet), inte till en vanlig fil. "
             "Spelet kan varken visa eller spela den. Ta bort den eller lägg en vanlig fil där."},
            {"unreadable-file",
             "Filen går inte att läsa. I spelet kommer ett felmeddelande i stället. "
             "Ge dig själv rätt att läsa filen."},
            {"unreadable-folder",
             "Mappen går inte att öppna, så spelet kan inte visa något som ligger i den. "
             "Ge dig själv rätt att öppna mappen."},
            {"path-too-long",
             "Sökvägen till mappen är längre än systemet tillåter, så spelet kan varken öppna "
             "mappen eller något som ligger i den. Flytta mappen högre upp, eller ge mapparna "
             "ovanför den kortare namn."},
            {"broken-link",
             "Länken pekar på något som inte finns. Ta bort länken eller rätta den."},
            {"link-loop", "Länken pekar runt i en cirkel och leder aldrig fram. Ta bort länken."},
            {"work-folder",
             "En dold arbetsmapp som blev kvar när en sparning eller programmets första start "
             "avbröts. Nästa sparning i biblioteket eller nästa start tar bort den, om det var "
             "programmet som gjorde den. Du kan också titta i den och sedan ta bort den själv."},
            {"picture-without-sound",
             "Bilden har inget ljud med samma namn, så den visas tyst. Det är tillåtet. "
             "Lägg en WAV-fil med samma namn bredvid om bilden ska låta."},
            {"sound-without-picture",
             "Ljudet hör inte till någon bild med samma namn och hörs bara när ljuden "
             "spelas i slumpvis ordning. Det är tillåtet. Ge det bildens namn om det ska "
             "höra till en bild."},
            {"misnamed-pair",
             "Ljudet har samma namn som en bild, men spelet hittar det aldrig: det letar efter "
             "bildens ljud genom att byta det första \"jpg\" (eller, i en BMP-bild, \"bmp\") i "
             "bildens namn mot \"wav\", och bildens namn har \"jpg\" eller \"bmp\" redan före "
             "filändelsen. Byt det ordet i både bildens och ljudets namn, till exempel "
             "\"01 jpgbild\" till \"01 jpegbild\" eller \"bmp\" till \"bitmap\"."},
            {"no-stop-sound",
             "Spelet har ingen none001.wav, ljudet som spelas vid varje steg i Bildval och när "
             "ett spelfönster stängs, för att tysta det ljud som spelas. Utan den hörs en "
             "varningston där. \"Skapa spel\" lägger till en tyst none001.wav när spelet sparas; "
             "du kan också lägga en kort tyst none001.wav i mappen."},
            {"unlisted-picture-format",
             "Bilden är i ett format som spelet inte visar (bara .jpg och .bmp visas), så "
             "den kommer aldrig med i spelet. Gör om den till JPEG med filändelsen .jpg: "
             "\"Ändra spel...\" gör om den när spelet sparas."},
            {"unpaired-sound-format",
             "Ljudet är i ett format som spelet inte spelar (bara .wav spelas), så det hörs "
             "aldrig. Gör om det till WAV, 16 bitar PCM: \"Ändra spel...\" gör om det när "
             "spelet sparas."},
            {"large-picture",
             "Bilden är mycket stor, så varje byte till den blir långsam. Förminska den till "
             "ungefär skärmens storlek."},
            {"long-sound",
             "Ljudet är längre än 30 sekunder. Det klipps av varje gång bilden byts. Korta "
             "av ljudet."},
            {"case-twins",
             "Namnen skiljer sig bara i stora och små bokstäver. Spelet tar då bara en av "
             "filerna. Byt namn på den ena."},
            {"slow-sound",
             "Ljudet är inte i WAV med 16 bitar PCM. Det spelas med en fördröjning i stället "
             "för direkt. Spara om det som WAV, 16 bitar PCM."},
            {"empty-folder",
             "Mappen är tom, så Bildspel och Bildval går inte att välja här. Lägg in "
             "bilder (.jpg eller .bmp) med ljud (.wav), eller ta bort mappen."},
            {"name-encoding",
             "Namnet är inte skrivet i UTF-8 och visas därför med Windows tecken. Det "
             "fungerar i spelet men kan se konstigt ut. Byt namn om det ser fel ut."},
        };
        QHash<QString, QString> table;
        for (const auto& [code, text] : texts) {
            table.insert(QString::fromLatin1(code), QString::fromUtf8(text));
        }
        return table;
    }();
    return explanations;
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

bool IsStopSound(const QString& name) {
    return name.compare(QLatin1String(GameFiles::kStopSound), Qt::CaseInsensitive) == 0;
}

}  // namespace

FolderCheck::FolderCheck(const QString& folder, const LibraryCheck::DecodePicture& decodePicture,
                         const std::function<bool()>& stopped)
    : folder_(folder), decodePicture_(decodePicture), stopped_(stopped) {}

int FolderCheck::ListError(const QString& folder) {
#ifdef Q_OS_WIN
    return QFileInfo(folder).isReadable() ? 0 : EACCES;
#else
    return access(FileSystem::NativePath(folder).constData(), R_OK | X_OK) == 0 ? 0 : errno;
#endif
}

void FolderCheck::Run(bool entered) {
    const qsizetype slash = folder_.lastIndexOf(FileSystem::Separator());
    if (!StoredAsUtf8(folder_, folder_.mid(slash + 1))) {
        Add(Severity::Info, folder_, "name-encoding",
            QStringLiteral("name is not UTF-8 (read as Windows-1252)"));
    }
    if (const int error = ListError(folder_); !entered || error != 0) {
        CannotList(error);
        return;
    }
    bool empty = true;
    const QString prefix =
        FileSystem::IsRootPath(folder_) ? folder_ : folder_ + FileSystem::Separator();
    for (const SearchRec& entry :
         FileSystem::FindAll(prefix + QStringLiteral("*.*"), faAnyFile, false)) {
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
    if (!pictures_.empty() && std::none_of(sounds_.begin(), sounds_.end(), &IsStopSound)) {
        Add(Severity::Info, folder_, "no-stop-sound",
            QStringLiteral("no %1: every advance of the picture choice and every close of a "
                           "play window plays the alert tone; the game maker adds a silent one "
                           "when it saves the game, or put a short silent %1 here")
                .arg(QLatin1String(GameFiles::kStopSound)));
    }
    // Sounds beside no picture at all are the music player's, not a game's.
    if (hasPictures_) {
        std::move(gameFindings_.begin(), gameFindings_.end(), std::back_inserter(findings));
    }
    if (empty) {
        Add(Severity::Warning, folder_, "empty-folder", QStringLiteral("folder is empty"));
    }
    std::stable_sort(
        findings.begin(), findings.end(), [](const CheckFinding& a, const CheckFinding& b) {
            return a.severity != b.severity ? a.severity < b.severity : a.path < b.path;
        });
}

void FolderCheck::Add(Severity severity, const QString& path, const char* code,
                      const QString& message) {
    findings.push_back(Finding(severity, path, code, message));
}

void FolderCheck::AddForGame(Severity severity, const QString& path, const char* code,
                             const QString& message) {
    gameFindings_.push_back(Finding(severity, path, code, message));
}

CheckFinding FolderCheck::Finding(Severity severity, const QString& path, const char* code,
                                  const QString& message) const {
    // The code and explanation of the table, not copies of them.
    const auto kind = Explanations().constFind(QString::fromLatin1(code));
    return {severity, folder_, path, kind.key(), message, kind.value()};
}

void FolderCheck::CannotList(int error) {
#ifdef ENAMETOOLONG
    if (error == ENAMETOOLONG) {
#ifdef PATH_MAX
        const QString limit = QStringLiteral("; the system's limit is %1").arg(PATH_MAX);
#else
        const QString limit;
#endif
        Add(Severity::Error, folder_, "path-too-long",
            QStringLiteral("path too long (%1 bytes%2): the folder cannot be opened")
                .arg(FileSystem::NativePath(folder_).size())
                .arg(limit));
        return;
    }
#endif
    Add(Severity::Error, folder_, "unreadable-folder", QStringLiteral("folder cannot be read"));
}

void FolderCheck::CheckEntry(const SearchRec& entry, const QString& path) {
    const Kind kind = GameFiles::KindOf(entry.Name);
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
            Add(severity, path, dead == QLatin1String("link-loop") ? "link-loop" : "broken-link",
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
        // A hidden folder, which no walk enters.
        if (WorkFolder::IsWorkName(entry.Name)) {
            Add(Severity::Warning, path, "work-folder",
                QStringLiteral("hidden work folder left by an interrupted save or first start: "
                               "the next save or start removes it when this program made it; "
                               "otherwise look into it and delete it by hand"));
        }
        return;
    }
    const QString extension = entry.Name.mid(entry.Name.lastIndexOf(QLatin1Char('.')) + 1);
    switch (kind) {
        case Kind::Other:
            return;
        case Kind::ConvertiblePicture:
            hasPictures_ = true;
            Add(Severity::Warning, path, "unlisted-picture-format",
                QStringLiteral("picture format .%1 is never listed by the player (only .jpg "
                               "and .bmp)")
                    .arg(extension));
            return;
        case Kind::ConvertibleSound:
            AddForGame(Severity::Warning, path, "unpaired-sound-format",
                       QStringLiteral("sound format .%1 is never played by the player (only .wav)")
                           .arg(extension));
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
                     extension.toLower() == QLatin1String("bmp") ? QByteArrayLiteral("bmp")
                                                                 : QByteArrayLiteral("jpeg"));
    } else {
        CheckSound(file, path);
    }
}

void FolderCheck::CheckPicture(PictureFile& file, const QString& path, const QByteArray& format) {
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

void FolderCheck::CheckSound(PictureFile& file, const QString& path) {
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
void FolderCheck::ReadThrough(PictureFile& file, const WavHeader& header, const QString& path) {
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
// A picture whose name the rule turns into something else than its own name with
// ".wav" keeps the sound of that name from playing: that sound is reported with
// the names that would pair. The stop sound belongs to no picture.
void FolderCheck::Pair() {
    QHash<QString, bool> paired;   // by the name case-folded
    QHash<QString, QString> name;  // the name as it is, by the name case-folded
    for (const QString& sound : sounds_) {
        paired.insert(sound.toCaseFolded(), false);
        name.insert(sound.toCaseFolded(), sound);
    }
    std::vector<const QString*> silent;
    for (const QString& picture : pictures_) {
        const auto found = paired.find(GameFiles::SoundOf(picture).toCaseFolded());
        if (found == paired.end()) {
            silent.push_back(&picture);
        } else {
            found.value() = true;
        }
    }
    for (const QString* picture : silent) {
        const qsizetype dot = picture->lastIndexOf(QLatin1Char('.'));
        const QString title = picture->left(dot);
        const QString own = (title + QStringLiteral(".wav")).toCaseFolded();
        if (const auto found = paired.find(own);
            !GameFiles::Pairs(*picture) && found != paired.end() && !found.value()) {
            found.value() = true;
            const QString safe = GameFiles::PairingTitle(title, picture->mid(dot));
            Add(Severity::Warning, Path(name.value(own)), "misnamed-pair",
                QStringLiteral("the player looks for the sound of %1 under %2, so this sound "
                               "never plays: rename %1 to %3 and %4 to %5")
                    .arg(*picture, GameFiles::SoundFileOf(*picture), safe + picture->mid(dot),
                         name.value(own), safe + QStringLiteral(".wav")));
            continue;
        }
        Add(Severity::Info, Path(*picture), "picture-without-sound",
            QStringLiteral("picture has no sound of the same name (%1)")
                .arg(GameFiles::SoundOf(*picture)));
    }
    for (const QString& sound : sounds_) {
        if (!paired.value(sound.toCaseFolded()) && !IsStopSound(sound)) {
            AddForGame(Severity::Info, Path(sound), "sound-without-picture",
                       QStringLiteral("sound has no picture of the same name"));
        }
    }
}

void FolderCheck::CaseTwins() {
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

QString FolderCheck::Path(const QString& name) const {
    return FileSystem::IsRootPath(folder_) ? folder_ + name
                                           : folder_ + FileSystem::Separator() + name;
}
