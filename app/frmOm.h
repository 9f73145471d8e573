#pragma once

#include <QWidget>

// The About window: the program's name, version, maker's logo and web address,
// closed with "Ok". A new one is built for every opening.
class TFormOm : public QWidget {
    Q_OBJECT

public:
    explicit TFormOm(QWidget* owner);
    ~TFormOm() override;
};

// The About window while it is open.
extern TFormOm* FormOm;
