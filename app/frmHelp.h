#pragma once

#include <QWidget>

// The Help window: the help text, which may be scrolled and typed into, closed
// with "Ok". A new one is built for every opening, so typed text is lost.
class TFormHelp : public QWidget {
    Q_OBJECT

public:
    explicit TFormHelp(QWidget* owner);
    ~TFormHelp() override;
};

// The Help window while it is open.
extern TFormHelp* FormHelp;
