#pragma once

#include "check/CheckFinding.h"

#include <QString>
#include <array>
#include <string>
#include <vector>

// The findings of a library check, kept compactly for as long as they are shown: a
// few bytes a finding beside its name and message in UTF-8, while the code and
// explanation of a kind of finding are kept once. A million findings take about a
// hundred megabytes.
class CheckFindingStore {
public:
    using Severity = CheckFinding::Severity;

    // Adds the findings of one folder, which follows the folders added before.
    void Add(const std::vector<CheckFinding>& findings);

    // The folders with findings, in the order they were added.
    int Folders() const { return static_cast<int>(folders_.size()); }
    const QString& Folder(int folder) const { return folders_[folder].path; }
    // The findings of a folder, and those of a severity.
    int Findings(int folder) const;
    int Count(int folder, Severity severity) const {
        return folders_[folder].counts[static_cast<int>(severity)];
    }
    // The findings of a severity in every folder.
    int Total(Severity severity) const { return totals_[static_cast<int>(severity)]; }

    // Finding `n` of `folder`: its severity, its path as a name below the folder
    // (empty for the folder itself), its code, message and explanation.
    Severity SeverityOf(int folder, int n) const;
    QString Name(int folder, int n) const;
    QString Message(int folder, int n) const;
    const QString& Code(int folder, int n) const;
    const QString& Explanation(int folder, int n) const;

private:
    struct Record {
        quint32 chunk;
        quint32 offset;  // of the name in the chunk, the message following
        quint32 nameBytes;
        quint32 messageBytes;
        quint8 severity;
        quint8 kind;  // in kinds_
    };
    struct Kind {
        QString code;
        QString explanation;
    };
    struct FolderFindings {
        QString path;
        quint32 first;  // in records_
        std::array<int, 3> counts;
    };

    const Record& RecordOf(int folder, int n) const;
    quint8 KindOf(const CheckFinding& finding);
    // Keeps `text` and returns where: the chunk and the offset in it.
    std::pair<quint32, quint32> Keep(const QByteArray& text);

    std::vector<FolderFindings> folders_;
    std::vector<Record> records_;
    std::vector<Kind> kinds_;
    std::vector<std::string> chunks_;
    std::array<int, 3> totals_{};
};
