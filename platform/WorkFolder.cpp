#include "platform/WorkFolder.h"

#include <QRegularExpression>

bool WorkFolder::IsWorkName(const QString& name) {
    static const QRegularExpression kName(QStringLiteral("^\\.pomilo-(spara-)?[A-Za-z0-9]{6}$"));
    return kName.match(name).hasMatch();
}
