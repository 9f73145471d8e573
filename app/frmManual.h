#pragma once

#include <QUrl>
#include <QWidget>

class ManualLink;
class QTextBrowser;

// The manual in a window of the program, for a desktop where nothing opens it: its
// pages with their pictures, its links followed inside the window (Alt+Left goes
// back), closed with "Stäng" or Esc. A new one is built for every opening.
class TFormManual : public QWidget {
    Q_OBJECT

public:
    // The window on the page `manual`, over `owner`.
    TFormManual(const QUrl& manual, QWidget* owner);

    // Opens `link` in the desktop's browser or, where nothing opens it, the installed
    // manual in this window, shown modally over `owner`; the focus is back where it
    // was when it closes.
    static void Open(const ManualLink& link, QWidget* owner);

    QTextBrowser* Manual1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A link in the manual: a page or place of the manual is shown here, another
    // address is handed to the desktop.
    void Manual1AnchorClicked(const QUrl& link);
};
