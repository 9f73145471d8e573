#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// The hidden folders the program works in while it writes into a library: a game
// being saved (".pomilo-spara-XXXXXX") and the user's folder being copied at the
// first start (".pomilo-XXXXXX"). What is made there is put in place with one
// rename once whole, and what it replaces goes into the work folder with one
// rename, so the library always shows a whole folder.
//
// A work folder carries a mark: a file made first in it, locked by the program for
// as long as it works there. A program that was killed leaves its work folder with
// a mark that nobody holds, or empty when it was killed before it made the mark;
// the clean-up knows the program's own folders by that and removes only those.
class WorkFolder {
public:
    // The start of the name of a work folder of a save, and of the first start's copy.
    static constexpr const char* kSavePrefix = ".pomilo-spara-";
    static constexpr const char* kCopyPrefix = ".pomilo-";
    // The mark inside a work folder.
    static constexpr const char* kMark = "pomilo.lock";

    // Whether `name` (a bare folder name) is one the program gives its work folders.
    static bool IsWorkName(const QString& name);

    // Makes a new work folder in the folder `parent` (its bytes on disk) with a name
    // of `prefix` and six letters and digits, marked as this program's. Returns
    // nothing when it cannot, with the reason in errno.
    static std::unique_ptr<WorkFolder> Make(const QByteArray& parent, const char* prefix);

    // Removes the work folders in the folder `parent` that a program that is gone
    // left behind: hidden folders with a work folder's name, owned by the user, whose
    // mark nobody holds, or that are empty. A folder in use, another user's, or one
    // that only has such a name is left alone, and no link is ever followed. Returns
    // how many it removed.
    static int CleanUp(const QByteArray& parent);

    // Removes the folder and what it holds, unless Remove did.
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // The folder's path, in bytes.
    const QByteArray& Path() const { return path_; }

    // Removes everything in the folder, then the mark, then the folder. Returns
    // false when something could not be removed: the folder then keeps its mark
    // and the next clean-up removes the rest.
    bool Remove();

private:
    WorkFolder(QByteArray path, int mark) : path_(std::move(path)), mark_(mark) {}

    QByteArray path_;
    int mark_;  // the open, locked mark; -1 once the folder is removed
};
