#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

class QIODevice;

// What is known of a picture file before it is decoded, from its headers and its
// length: whether its data is whole, and how much memory decoding it takes. Files
// are read in pieces, never held whole.
class PictureCheck {
public:
    // Decoding one picture may take this much memory, and no more.
    static constexpr qint64 kMemoryBudget = qint64(512) << 20;

    // What the headers of a picture tell.
    struct Frame {
        QSize size;  // as stored; empty when the headers do not say
        // Memory the decoder holds beside the pixels: every coefficient of a
        // progressive JPEG, or of one coded in several scans.
        qint64 coefficientBytes = 0;
    };

    // Reads `file`, of the Qt image format `format`, from its start. Nothing when
    // its data is not whole: JPEG data ("jpeg") that does not run from its
    // start-of-image marker, segment by segment and through the coded data of every
    // scan, to its end-of-image marker (the decoder would pad it with grey); a
    // bitmap ("bmp") shorter than its headers and the pixel data they declare.
    // Stray bytes between JPEG segments are passed over, as the decoder does. Other
    // formats are not looked into. Leaves the file at its start.
    static std::optional<Frame> Read(QIODevice& file, const QByteArray& format);

    // What the headers tell, read from the start of `file` only as far as needed:
    // for a JPEG that ends with its end-of-image marker, up to its frame header (the
    // coefficients of a picture coded in several scans are then not counted);
    // otherwise as Read. Nothing when the data is not whole. Leaves the file at its
    // start.
    static std::optional<Frame> ReadHeader(QIODevice& file, const QByteArray& format);

    // The decoder's message for a picture of the Qt image format `format` whose data
    // is damaged.
    static QString DamagedMessage(const QByteArray& format);

    // Whether decoding `frame` to `scaled` pixels (as stored; invalid for the
    // picture's own size) stays within the budget: the decoded pixels (a JPEG
    // decoder reduces a picture by up to 8 on its way, never below `scaled`), their
    // scaled copy and the coefficients.
    static bool Fits(const Frame& frame, const QByteArray& format, QSize scaled);
};
