#include "platform/SwedishCatalogues.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include <cstring>

SwedishCatalogues::SwedishCatalogues(const QString& ownFolder) {
    // The last installed is asked first: the key names, then the program's own,
    // then Qt's.
    hasQt_ =
        qt_.load(QStringLiteral("qt_sv"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(&qt_);
    hasOwn_ = own_.load(QStringLiteral("pomilo_sv"), ownFolder) &&
              QCoreApplication::installTranslator(&own_);
    QCoreApplication::installTranslator(&keyNames_);
}

SwedishCatalogues::~SwedishCatalogues() {
    QCoreApplication::removeTranslator(&keyNames_);
    QCoreApplication::removeTranslator(&own_);
    QCoreApplication::removeTranslator(&qt_);
}

QString SwedishCatalogues::EnglishKeyNames::translate(const char* context, const char* sourceText,
                                                      const char*, int) const {
    // QKeySequence names keys and modifiers in the context "QShortcut".
    if (std::strcmp(context, "QShortcut") == 0) {
        return QString::fromUtf8(sourceText);
    }
    return QString();
}
