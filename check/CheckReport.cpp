#include "check/CheckReport.h"

#include "platform/FileSystem.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <algorithm>

namespace {

using Severity = CheckFinding::Severity;

// The bytes on the disk of `path` when they are not its UTF-8: a name read as
// Windows-1252. Empty otherwise.
QByteArray OtherBytes(const QString& path) {
    if (std::all_of(path.begin(), path.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        return QByteArray();
    }
    const QByteArray native = FileSystem::NativePath(path);
    return native == path.toUtf8() ? QByteArray() : native;
}

}  // namespace

CheckReport::CheckReport(QTextStream& out, Format format) : out_(out), format_(format) {}

QString CheckReport::Counted(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

QString CheckReport::Escaped(const QString& text) {
    if (std::none_of(text.begin(), text.end(),
                     [](QChar c) { return c.category() == QChar::Other_Control; })) {
        return text;
    }
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\t')) {
            escaped += QLatin1String("\\t");
        } else if (c == QLatin1Char('\n')) {
            escaped += QLatin1String("\\n");
        } else if (c == QLatin1Char('\r')) {
            escaped += QLatin1String("\\r");
        } else if (c.category() == QChar::Other_Control) {
            escaped += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            escaped += c;
        }
    }
    return escaped;
}

void CheckReport::Add(const std::vector<CheckFinding>& findings) {
    for (const CheckFinding& finding : findings) {
        ++counts_[static_cast<int>(finding.severity)];
        if (format_ == Format::Json) {
            WriteJson(finding);
        } else {
            out_ << CheckFinding::SeverityName(finding.severity) << ' ' << Escaped(finding.path)
                 << ": " << Escaped(finding.message) << '\n';
        }
    }
}

void CheckReport::WriteJson(const CheckFinding& finding) {
    QJsonObject object{
        {QStringLiteral("severity"), CheckFinding::SeverityName(finding.severity)},
        {QStringLiteral("folder"), finding.folder},
        {QStringLiteral("path"), finding.path},
        {QStringLiteral("code"), finding.code},
        {QStringLiteral("message"), finding.message},
    };
    for (const auto& [key, path] :
         {std::pair{"folder_bytes", &finding.folder}, std::pair{"path_bytes", &finding.path}}) {
        if (const QByteArray bytes = OtherBytes(*path); !bytes.isEmpty()) {
            object.insert(QLatin1String(key), QString::fromLatin1(bytes.toBase64()));
        }
    }
    out_ << (begun_ ? ",\n    " : "{\n  \"findings\": [\n    ")
         << QJsonDocument(object).toJson(QJsonDocument::Compact);
    begun_ = true;
}

void CheckReport::Finish(const LibraryCheck::Result& result) {
    if (format_ == Format::Text) {
        out_ << Summary(result) << '\n';
        return;
    }
    out_ << (begun_ ? "\n  ],\n" : "{\n  \"findings\": [],\n")
         << QStringLiteral(
                "  \"folders\": %1,\n  \"files\": %2,\n  \"errors\": %3,\n"
                "  \"warnings\": %4,\n  \"notes\": %5\n}\n")
                .arg(result.folders)
                .arg(result.files)
                .arg(Count(Severity::Error))
                .arg(Count(Severity::Warning))
                .arg(Count(Severity::Info));
}

QString CheckReport::Summary(const LibraryCheck::Result& result) const {
    return QStringLiteral("Checked %1 and %2: %3, %4, %5.")
        .arg(Counted(result.folders, "folder", "folders"), Counted(result.files, "file", "files"),
             Counted(Count(Severity::Error), "error", "errors"),
             Counted(Count(Severity::Warning), "warning", "warnings"),
             Counted(Count(Severity::Info), "note", "notes"));
}
