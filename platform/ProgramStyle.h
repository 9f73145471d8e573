#pragma once

#include <QProxyStyle>

// The application's style, the one Qt would have picked (`key`), but for the
// icon of the menu bar's extension button, which every menu bar makes and which
// shows only when the menus do not fit: it is made when first drawn. Qt reads it
// from a picture by its name, which first loads every image plugin to ask whether
// it reads the picture.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT

public:
    explicit ProgramStyle(const QString& key);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
