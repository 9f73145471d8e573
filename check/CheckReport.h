#pragma once

#include "check/LibraryCheck.h"

#include <QString>
#include <array>
#include <vector>

class QTextStream;

// What the command line prints of a library check, written as the findings come:
// a line per finding or a JSON document, then the counts.
class CheckReport {
public:
    enum class Format {
        // A line per finding ("ERROR", "WARNING" or "INFO", the path, the message),
        // then the summary line. A control character of a path or message is
        // written as \t, \n, \r or \xNN, so every finding keeps to its line.
        Text,
        // One JSON object: "findings", a list of objects of "severity", "folder",
        // "path", "code" and "message", then the counts "folders", "files",
        // "errors", "warnings" and "notes". A folder or path whose bytes on the disk
        // are not UTF-8 reads as Windows-1252 there, and comes with its bytes in
        // base64 too: "folder_bytes", "path_bytes".
        Json,
    };

    CheckReport(QTextStream& out, Format format);

    // Writes the findings of a folder.
    void Add(const std::vector<CheckFinding>& findings);
    // Writes the summary of the check, or the counts that end the JSON document.
    void Finish(const LibraryCheck::Result& result);

    // The findings of a severity written so far.
    int Count(CheckFinding::Severity severity) const { return counts_[static_cast<int>(severity)]; }
    // "Checked 5 folders and 30 files: 1 error, 2 warnings, 3 notes."
    QString Summary(const LibraryCheck::Result& result) const;
    // The exit status: 1 when there is an error, otherwise 0.
    int ExitCode() const { return Count(CheckFinding::Severity::Error) > 0 ? 1 : 0; }

    // A count with its word, `one` (UTF-8) for one and `many` otherwise: "1 error",
    // "3 notes".
    static QString Counted(int count, const char* one, const char* many);
    // `text` with each control character written as \t, \n, \r or \xNN.
    static QString Escaped(const QString& text);

private:
    void WriteJson(const CheckFinding& finding);

    QTextStream& out_;
    const Format format_;
    std::array<int, 3> counts_{};
    bool begun_ = false;  // whether a JSON finding has been written
};
