#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// The texts of a PNG file (its tEXt chunks, and iTXt chunks that are not
// compressed), read and written by their own keys: Qt's PNG support folds keys
// that hold a ":" into others, and the desktop's thumbnails name theirs so.
class PngTexts {
public:
    // The texts that `png` holds before its pixels; none when it is no PNG, or a
    // chunk on the way is damaged or cut short.
    static std::optional<QMap<QString, QString>> Read(const QByteArray& png);
    // `png` with the texts `texts` put in after its header (Latin-1 keys and
    // values); empty when `png` is no PNG.
    static QByteArray Insert(const QByteArray& png, const QMap<QString, QString>& texts);
};
