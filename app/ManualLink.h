#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QObject;

// The last line of About and Help, which leads to the full manual: the web
// address that the build names, or else the Swedish manual installed with the
// program, opened in the browser; where nothing opens it, the installed manual is
// shown by the program itself.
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

    // The installed manual's start page, which the program shows itself when
    // nothing opens the address.
    const QUrl& Manual() const { return manual_; }

    // Asks the desktop to open the address. When nothing opens it, `showManual`
    // gets the installed manual to show, or the failure is reported over `owner`
    // when the manual is not installed either.
    void Open(QObject* owner, std::function<void(const QUrl& manual)> showManual) const;

private:
    QString text_;
    QUrl url_;
    QUrl manual_;
};
