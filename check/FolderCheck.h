#pragma once

#include "check/LibraryCheck.h"

#include <QString>
#include <functional>
#include <vector>

struct SearchRec;
class PictureFile;
class WavHeader;

// The library check of one folder: its own files, not the folders below it.
class FolderCheck {
public:
    FolderCheck(const QString& folder, const LibraryCheck::DecodePicture& decodePicture,
                const std::function<bool()>& stopped);

    // Checks the folder; `entered` tells whether the walk could enter it. Its
    // findings come worst first, then by path.
    void Run(bool entered);

    std::vector<CheckFinding> findings;
    int files = 0;  // pictures and sounds checked

    // Why `folder` cannot be listed and entered: the system's error number, 0 when
    // it can.
    static int ListError(const QString& folder);

private:
    void Add(CheckFinding::Severity severity, const QString& path, const char* code,
             const QString& message);
    // A finding that only a game folder, a folder that holds pictures, reports.
    void AddForGame(CheckFinding::Severity severity, const QString& path, const char* code,
                    const QString& message);
    CheckFinding Finding(CheckFinding::Severity severity, const QString& path, const char* code,
                         const QString& message) const;

    void CannotList(int error);
    void CheckEntry(const SearchRec& entry, const QString& path);
    void CheckPicture(PictureFile& file, const QString& path, const QByteArray& format);
    void CheckSound(PictureFile& file, const QString& path);
    void ReadThrough(PictureFile& file, const WavHeader& header, const QString& path);
    void Pair();
    void CaseTwins();
    QString Path(const QString& name) const;

    const QString& folder_;
    const LibraryCheck::DecodePicture& decodePicture_;
    const std::function<bool()>& stopped_;
    std::vector<QString> pictures_;  // that play lists
    std::vector<QString> sounds_;    // that play plays
    bool hasPictures_ = false;       // of any format
    std::vector<CheckFinding> gameFindings_;
};
