#pragma once

#include "TempFolder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// A game library with one case of every finding of the library check, made in a
// temporary folder: "Bra" holds a good game with its stop sound, "Fel" a game with
// every fault of its files, "Tom" nothing, "Musik" music that is no game, and a
// folder whose name is not UTF-8 a good game without a stop sound.
class CheckFixture {
public:
    CheckFixture();
    ~CheckFixture();

    QString Root() const { return temp_.Path(); }
    QString PathOf(const QString& relative) const { return temp_.PathOf(relative); }

    // The findings expected of the default check, each as "SEVERITY relative-path code".
    static QStringList Expected();

    // A minimal whole baseline JPEG of the given size, one grey component.
    static QByteArray Jpeg(int width, int height);
    // A whole black bitmap of 24 bits a pixel.
    static QByteArray Bmp(int width, int height);

    // The bytes on the disk of the folder whose name is not UTF-8, a full path.
    QByteArray WindowsFolder() const { return windowsFolder_; }

private:
    // The folder whose name is not UTF-8, which the temporary folder cannot remove.
    QByteArray windowsFolder_;
    TempFolder temp_;
};
