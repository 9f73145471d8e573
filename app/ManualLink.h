#pragma once

#include <QString>
#include <QUrl>

// The last line of About and Help, which leads to the full manual: the web
// address that the build names, or else the Swedish manual installed with the
// program, opened in the browser.
class ManualLink {
public:
    // `webAddress` as the build names it, empty for none; `programFileDir` is the
    // folder of the program file, ending with a separator.
    ManualLink(const QString& webAddress, const QString& programFileDir);

    // The link of this program: the web address it was built with, or its manual.
    static ManualLink OfProgram();

    // The installed manual's start page, found from the folder of the program file
    // (never from the program folder, which may be the user's own).
    static QString ManualFile(const QString& programFileDir);

    // What the line shows and the address that it opens.
    const QString& Text() const { return text_; }
    const QUrl& Url() const { return url_; }

    // The line as an HTML link, for a label that shows rich text.
    QString Html() const;

    // Asks the desktop to open the address; a failure is reported.
    void Open() const;

private:
    QString text_;
    QUrl url_;
};
