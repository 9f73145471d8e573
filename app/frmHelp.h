#pragma once

#include "app/ManualLink.h"

#include <QWidget>

class QPlainTextEdit;

// The Help window: the help text, which may be scrolled and typed into, closed
// with "Ok". Its last line is a link to the web address or the manual, opened by a
// click. A new one is built for every opening, so typed text is lost.
class TFormHelp : public QWidget {
    Q_OBJECT

public:
    explicit TFormHelp(QWidget* owner);
    ~TFormHelp() override;

protected:
    // Clicks and pointer moves over the help text: a click on the link opens it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ManualLink link_;
    QPlainTextEdit* Memo1;
};

// The Help window while it is open.
extern TFormHelp* FormHelp;
