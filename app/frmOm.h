#pragma once

#include "app/ManualLink.h"

#include <QWidget>

class QLabel;

// The About window: the program's name, version, maker's logo and a link to the
// web address or the manual, closed with "Ok". A new one is built for every
// opening.
class TFormOm : public QWidget {
    Q_OBJECT

public:
    explicit TFormOm(QWidget* owner);
    ~TFormOm() override;

protected:
    // Keys on the link: Enter opens it once Tab has brought the focus there.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ManualLink link_;
    QLabel* Label4;
};

// The About window while it is open.
extern TFormOm* FormOm;
