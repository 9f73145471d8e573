#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

class QFile;

// Attribute bits of a listed entry. On systems without them: a folder reports
// faDirectory, a regular file faArchive, a name starting with "." adds faHidden, a
// symbolic link adds faSymLink (so the folder tests, which want exactly
// faDirectory, never follow a link), a socket, device or pipe reports faSysFile,
// and faReadOnly is added to a file the user cannot write (never to a folder).
enum FileAttr : int {
    faReadOnly = 1,
    faHidden = 2,
    faSysFile = 4,
    faVolumeId = 8,
    faDirectory = 16,
    faArchive = 32,
    faAnyFile = 63,
    faSymLink = 1024,
};

// One entry of a folder listing: the bare name and its attribute bits.
struct SearchRec {
    QString Name;
    int Attr = 0;
};

// What tells one content of a file from another without reading it: its size and
// the time it was last written.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;  // nanoseconds since the epoch
    bool operator==(const FileStamp&) const = default;
};

// The file system as the program sees it: names are looked up without regard to
// case, paths use the system's separator, and a doubled separator is harmless.
//
// Names on disk are bytes. A name that is valid UTF-8 reads as such; any other (a
// folder copied from an old Windows disk) reads as Windows-1252, the program's own
// file encoding, in which every byte is a character. Every call that opens, enters
// or asks after a name finds the entry's own bytes again, so such a name works from
// the listing to the open call.
class FileSystem {
public:
    // The text of a name or path read from the disk.
    static QString NameFromBytes(QByteArrayView bytes);

    // The bytes of the entry that `fileName` names (relative names against the
    // current folder): component by component, the entry whose name reads as that
    // component, the same letters first, then without regard to case. Components
    // that match no entry are given in UTF-8, so a new file can be made there.
    static QByteArray NativePath(const QString& fileName);

    // `fileName` as a full path: relative names joined to the current folder.
    static QString AbsolutePath(const QString& fileName);

    // Opens the file `fileName` names for reading when it is a regular file, after
    // following links. A folder, pipe, device or socket is refused at once, without
    // being opened for reading, so nothing waits on it. A name starting with ":/" is
    // one of the program's own resources. Returns an empty text when `file` is open,
    // otherwise the system's reason for the failure.
    static QString OpenRegular(const QString& fileName, QFile& file);
#ifndef Q_OS_WIN
    // The same for a file read through its descriptor (not one of the program's own
    // resources): `fd` gets the open descriptor, which the caller closes, and
    // `stamp` the file's stamp as it was opened.
    static QString OpenRegular(const QString& fileName, int& fd, FileStamp& stamp);
#endif

    // The stamp of the regular file that `fileName` names, after following links;
    // nothing when there is none.
    static std::optional<FileStamp> StampOf(const QString& fileName);
    // The stamp of a file open for reading.
    static FileStamp StampOf(const QFile& file);

    // The system's path separator ("/" here, "\" on Windows).
    static QChar Separator();

    // Lists a folder: `pattern` is a folder path, a separator and a wildcard file
    // pattern ("*.*", "*.jpg"), matched without regard to case; "*.*" matches every
    // name. An entry is skipped when it carries any of faHidden, faSysFile,
    // faVolumeId or faDirectory that `attr` does not include. "." and ".." come like
    // other folders. Entries come in the file system's own order; a missing folder
    // gives none. Without `readOnly`, faReadOnly is never added, which spares a call
    // for each file.
    static std::vector<SearchRec> FindAll(const QString& pattern, int attr, bool readOnly = true);

    // True for an existing file (a folder or a missing name is false); the name is
    // looked up without regard to case, relative names against the current folder.
    static bool FileExists(const QString& fileName);

    // The path of the existing entry whose name matches `fileName` without regard to
    // case, component by component; `fileName` itself when none matches.
    static QString ResolvePath(const QString& fileName);

    // True when `path` names a regular file (after following a link).
    static bool IsFile(const QString& path);

    // The process's current folder, a full path without a trailing separator except
    // at a root.
    static QString GetCurrentDir();
    // Makes `path` the current folder (case-insensitive lookup); false on failure,
    // leaving the current folder as it was.
    static bool SetCurrentDir(const QString& path);

    // The folder of the program file, ending with a separator: where what ships with
    // the program lies. The folder the program keeps its games and settings in is
    // ProgramFolder's.
    static QString ProgramFileDir();

    // True for a root folder: "/" here, a three-character "X:\" on Windows. Every
    // rule about a root asks this.
    static bool IsRootPath(const QString& path);

private:
    // The bytes of the entry `fileName` names; `complete` tells whether every
    // component matched an entry.
    static QByteArray Resolve(const QString& fileName, bool& complete);
};
