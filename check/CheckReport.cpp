#include "check/CheckReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

using Severity = CheckFinding::Severity;

int Count(const LibraryCheck::Result& result, Severity severity) {
    return static_cast<int>(std::count_if(
        result.findings.begin(), result.findings.end(),
        [severity](const CheckFinding& finding) { return finding.severity == severity; }));
}

}  // namespace

QString CheckReport::Counted(int count, const char* one, const char* many) {
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(count == 1 ? one : many));
}

QString CheckReport::Text(const LibraryCheck::Result& result) {
    QString text;
    for (const CheckFinding& finding : result.findings) {
        text +=
            QStringLiteral("%1 %2: %3\n")
                .arg(CheckFinding::SeverityName(finding.severity), finding.path, finding.message);
    }
    return text + Summary(result) + QLatin1Char('\n');
}

QByteArray CheckReport::Json(const LibraryCheck::Result& result) {
    QJsonArray findings;
    for (const CheckFinding& finding : result.findings) {
        findings.append(QJsonObject{
            {QStringLiteral("severity"), CheckFinding::SeverityName(finding.severity)},
            {QStringLiteral("folder"), finding.folder},
            {QStringLiteral("path"), finding.path},
            {QStringLiteral("code"), finding.code},
            {QStringLiteral("message"), finding.message},
        });
    }
    const QJsonObject report{
        {QStringLiteral("folders"), result.folders},
        {QStringLiteral("files"), result.files},
        {QStringLiteral("errors"), Count(result, Severity::Error)},
        {QStringLiteral("warnings"), Count(result, Severity::Warning)},
        {QStringLiteral("notes"), Count(result, Severity::Info)},
        {QStringLiteral("findings"), findings},
    };
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

QString CheckReport::Summary(const LibraryCheck::Result& result) {
    return QStringLiteral("Checked %1 and %2: %3, %4, %5.")
        .arg(Counted(result.folders, "folder", "folders"), Counted(result.files, "file", "files"),
             Counted(Count(result, Severity::Error), "error", "errors"),
             Counted(Count(result, Severity::Warning), "warning", "warnings"),
             Counted(Count(result, Severity::Info), "note", "notes"));
}

int CheckReport::ExitCode(const LibraryCheck::Result& result) {
    return Count(result, Severity::Error) > 0 ? 1 : 0;
}
