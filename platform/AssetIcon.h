#pragma once

#include <QIcon>
#include <QString>

// The icons of the program's own pictures, PNG files among its resources
// (":/assets/NAME.png", and "NAME@2x.png" at twice the size for a high-density
// screen). They are read as PNG straight away: Qt, given a picture by its name
// alone, first asks every image plugin whether it reads it, which loads all of
// them and the libraries they bring.
class AssetIcon {
public:
    // The icon of picture `name`; with `disabled`, that picture for the disabled
    // state.
    static QIcon Of(const QString& name, const QString& disabled = QString());

private:
    // Adds picture `name`, and its double size on a high-density screen, to `icon`.
    static void Add(QIcon& icon, const QString& name, QIcon::Mode mode);
};
