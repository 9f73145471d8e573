#include "platform/Failure.h"

#include <utility>

Failure::Failure(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

QString Failure::ReportText(const QString& message) {
    if (!message.isEmpty() && message.back() > QChar('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}
