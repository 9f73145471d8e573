#pragma once

#include <QString>
#include <vector>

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

// The file system as the program sees it: names are looked up without regard to
// case, paths use the system's separator, and a doubled separator is harmless.
class FileSystem {
public:
    // The system's path separator ("/" here, "\" on Windows).
    static QChar Separator();

    // Lists a folder: `pattern` is a folder path, a separator and a wildcard file
    // pattern ("*.*", "*.jpg"), matched without regard to case; "*.*" matches every
    // name. An entry is skipped when it carries any of faHidden, faSysFile,
    // faVolumeId or faDirectory that `attr` does not include. "." and ".." come like
    // other folders. Entries come in the file system's own order; a missing folder
    // gives none.
    static std::vector<SearchRec> FindAll(const QString& pattern, int attr);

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

    // The folder of the program file, ending with a separator.
    static QString ProgramDir();

    // True for a root folder: "/" here, a three-character "X:\" on Windows. Every
    // rule about a root asks this.
    static bool IsRootPath(const QString& path);
};
