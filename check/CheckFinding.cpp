#include "check/CheckFinding.h"

QString CheckFinding::SeverityName(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return QStringLiteral("ERROR");
        case Severity::Warning:
            return QStringLiteral("WARNING");
        case Severity::Info:
            return QStringLiteral("INFO");
    }
    return QString();
}
