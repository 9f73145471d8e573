#pragma once

#include <QString>
#include <QTranslator>

// The Swedish of Qt's own dialogs: the file dialog, the folder chooser's and the
// message boxes' standard buttons. Qt's catalogue "qt_sv" comes from Qt's
// translations path; the program's own "pomilo_sv" (packaging/translations) adds
// what Qt's lacks and lies beside the program file. The names of keys stay as Qt
// writes them in English, for the settings and the key table name keys so.
// Installed into the application while the object lives.
class SwedishCatalogues {
public:
    // `ownFolder` holds pomilo_sv.qm.
    explicit SwedishCatalogues(const QString& ownFolder);
    ~SwedishCatalogues();
    SwedishCatalogues(const SwedishCatalogues&) = delete;
    SwedishCatalogues& operator=(const SwedishCatalogues&) = delete;

    // Whether each catalogue was found and installed.
    bool HasQt() const { return hasQt_; }
    bool HasOwn() const { return hasOwn_; }

private:
    // Answers every key name with its English source, before the catalogues.
    class EnglishKeyNames : public QTranslator {
    public:
        QString translate(const char* context, const char* sourceText, const char* disambiguation,
                          int n) const override;
        bool isEmpty() const override { return false; }
    };

    QTranslator qt_;
    QTranslator own_;
    EnglishKeyNames keyNames_;
    bool hasQt_ = false;
    bool hasOwn_ = false;
};
