#pragma once

#include <sys/types.h>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary folder for a test's fixture files, removed with the test. The
// process's current folder is restored when it ends, so a test that enters
// folders leaves no trace for the next one.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();

    // Full path of the folder, without a trailing separator.
    QString Path() const { return dir_.path(); }
    QString PathOf(const QString& relative) const { return dir_.filePath(relative); }

    // Writes a file (creating its parent folders) and returns its full path.
    QString Write(const QString& relative, const QByteArray& content = QByteArray()) const;
    // Creates a folder with its parents and returns its full path.
    QString MakeDir(const QString& relative) const;
    // The inode of a file or folder in the folder, 0 when there is none: the same
    // inode before and after shows that a file was kept or linked, not written anew.
    ino_t Inode(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QString previousCurrent_;
};
