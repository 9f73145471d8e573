#include "platform/PictureCheck.h"

#include <QIODevice>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

// Every kind of damaged JPEG data reports this one number, classic libjpeg's code
// for data that is not a JPEG stream: Qt's decoder does not pass the library's own
// codes on, and a stable number is what the user and the tests can rely on.
constexpr int kDamagedJpegError = 53;

// Reads a device from where it stands, in pieces of 64 KiB.
class PieceReader {
public:
    explicit PieceReader(QIODevice& device) : device_(device), piece_(kPiece, Qt::Uninitialized) {}

    // The next byte; false at the end of the data.
    bool Next(unsigned char& byte) {
        if (at_ == end_ && !Fill()) {
            return false;
        }
        byte = Bytes()[at_++];
        return true;
    }

    // The next `count` bytes; false when the data ends first.
    bool Take(QByteArray& out, qsizetype count) {
        out.resize(count);
        for (qsizetype done = 0; done < count;) {
            if (at_ == end_ && !Fill()) {
                return false;
            }
            const qsizetype step = std::min(count - done, end_ - at_);
            std::memcpy(out.data() + done, Bytes() + at_, static_cast<size_t>(step));
            at_ += step;
            done += step;
        }
        return true;
    }

    // Passes over `count` bytes; false when the data ends first.
    bool Skip(qint64 count) {
        while (count > 0) {
            if (at_ == end_ && !Fill()) {
                return false;
            }
            const qsizetype step = static_cast<qsizetype>(std::min<qint64>(count, end_ - at_));
            at_ += step;
            count -= step;
        }
        return true;
    }

    // Passes over the bytes up to the next 0xFF, and over that byte; false when the
    // data ends first.
    bool PastNextFF() {
        for (;;) {
            if (at_ == end_ && !Fill()) {
                return false;
            }
            const void* found = std::memchr(Bytes() + at_, 0xFF, static_cast<size_t>(end_ - at_));
            if (found != nullptr) {
                at_ = static_cast<const unsigned char*>(found) - Bytes() + 1;
                return true;
            }
            at_ = end_;
        }
    }

private:
    static constexpr qsizetype kPiece = 64 * 1024;

    const unsigned char* Bytes() const {
        return reinterpret_cast<const unsigned char*>(piece_.constData());
    }

    bool Fill() {
        const qint64 read = device_.read(piece_.data(), kPiece);
        at_ = 0;
        end_ = read > 0 ? static_cast<qsizetype>(read) : 0;
        return end_ > 0;
    }

    QIODevice& device_;
    QByteArray piece_;
    qsizetype at_ = 0;
    qsizetype end_ = 0;
};

unsigned BigEndian16(const QByteArray& bytes, qsizetype at) {
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

quint32 LittleEndian(const QByteArray& bytes, qsizetype at, int count) {
    quint32 value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

bool IsRestartMarker(unsigned char marker) {
    return marker >= 0xD0 && marker <= 0xD7;
}

// Start-of-frame markers: 0xC0 to 0xCF but for the tables and the reserved one.
bool IsFrameMarker(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool IsProgressiveMarker(unsigned char marker) {
    return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
}

qint64 CeilDiv(qint64 x, qint64 d) {
    return (x + d - 1) / d;
}

// The frame header of a JPEG: its size, and the memory that all its coefficients
// take, component by component in blocks of 64 two-byte values, padded to whole
// units of its sampling.
struct JpegFrame {
    QSize size;
    qint64 coefficientBytes = 0;
};

JpegFrame ReadFrameHeader(const QByteArray& segment) {
    JpegFrame frame;
    if (segment.size() < 6) {
        return frame;
    }
    const qint64 height = BigEndian16(segment, 1);
    const qint64 width = BigEndian16(segment, 3);
    const int components = static_cast<unsigned char>(segment[5]);
    if (segment.size() < 6 + 3 * components) {
        return frame;
    }
    frame.size = QSize(static_cast<int>(width), static_cast<int>(height));
    int maxH = 1;
    int maxV = 1;
    for (int c = 0; c < components; ++c) {
        const auto sampling = static_cast<unsigned char>(segment[6 + 3 * c + 1]);
        maxH = std::max(maxH, sampling >> 4);
        maxV = std::max(maxV, sampling & 0x0F);
    }
    for (int c = 0; c < components; ++c) {
        const auto sampling = static_cast<unsigned char>(segment[6 + 3 * c + 1]);
        const int h = std::max(1, sampling >> 4);
        const int v = std::max(1, sampling & 0x0F);
        const qint64 across = CeilDiv(CeilDiv(CeilDiv(width * h, maxH), 8), h) * h;
        const qint64 down = CeilDiv(CeilDiv(CeilDiv(height * v, maxV), 8), v) * v;
        frame.coefficientBytes += across * down * 64 * 2;
    }
    return frame;
}

// Reads a JPEG to its end-of-image marker, or only up to its frame header when
// `headerOnly` is set.
std::optional<PictureCheck::Frame> ReadJpeg(QIODevice& file, bool headerOnly) {
    PieceReader in(file);
    unsigned char first = 0;
    unsigned char second = 0;
    if (!in.Next(first) || !in.Next(second) || first != 0xFF || second != 0xD8) {
        return std::nullopt;
    }
    JpegFrame frame;
    bool progressive = false;
    int scans = 0;
    unsigned char marker = 0;
    bool markerRead = false;  // the coded data of a scan ended at this marker
    QByteArray segment;
    for (;;) {
        if (!markerRead) {
            if (!in.PastNextFF()) {
                return std::nullopt;
            }
            do {
                if (!in.Next(marker)) {
                    return std::nullopt;
                }
            } while (marker == 0xFF);
        }
        markerRead = false;
        if (marker == 0xD9) {
            break;
        }
        if (marker == 0x01 || IsRestartMarker(marker)) {
            continue;  // markers without a segment
        }
        QByteArray length;
        if (!in.Take(length, 2) || BigEndian16(length, 0) < 2) {
            return std::nullopt;
        }
        const qsizetype body = BigEndian16(length, 0) - 2;
        if (IsFrameMarker(marker) && frame.size.isEmpty()) {
            if (!in.Take(segment, body)) {
                return std::nullopt;
            }
            frame = ReadFrameHeader(segment);
            progressive = IsProgressiveMarker(marker);
            if (headerOnly) {
                break;
            }
        } else if (!in.Skip(body)) {
            return std::nullopt;
        }
        if (marker != 0xDA) {
            continue;
        }
        ++scans;
        // Coded data of a scan: it ends at the first 0xFF that is neither a stuffed
        // zero byte nor a restart marker.
        for (;;) {
            unsigned char next = 0;
            if (!in.PastNextFF() || !in.Next(next)) {
                return std::nullopt;
            }
            if (next == 0x00 || IsRestartMarker(next)) {
                continue;
            }
            while (next == 0xFF) {
                if (!in.Next(next)) {
                    return std::nullopt;
                }
            }
            marker = next;
            markerRead = true;
            break;
        }
    }
    PictureCheck::Frame result;
    result.size = frame.size;
    // A single interleaved scan is decoded row by row; any other keeps every
    // coefficient until its last scan.
    if (progressive || scans > 1) {
        result.coefficientBytes = frame.coefficientBytes;
    }
    return result;
}

// A bitmap: a file header of 14 bytes, an information header whose first four bytes
// give its own length, then the pixel data at the offset the file header gives.
std::optional<PictureCheck::Frame> ReadBitmap(QIODevice& file) {
    constexpr int kFileHeader = 14;
    const QByteArray start = file.read(kFileHeader + 24);
    if (start.size() < kFileHeader + 4 || !start.startsWith("BM")) {
        return std::nullopt;
    }
    const qint64 headerSize = LittleEndian(start, 14, 4);
    const qint64 fileSize = file.size();
    if (fileSize < kFileHeader + headerSize || headerSize < 12) {
        return std::nullopt;
    }
    qint64 width = 0;
    qint64 height = 0;
    quint32 bitCount = 0;
    quint32 compression = 0;
    quint32 imageSize = 0;
    if (headerSize == 12) {
        width = LittleEndian(start, 18, 2);
        height = LittleEndian(start, 20, 2);
        bitCount = LittleEndian(start, 24, 2);
    } else {
        if (headerSize < 16 || start.size() < kFileHeader + 16) {
            return std::nullopt;
        }
        width = static_cast<qint32>(LittleEndian(start, 18, 4));
        height = static_cast<qint32>(LittleEndian(start, 22, 4));
        bitCount = LittleEndian(start, 28, 2);
        if (headerSize >= 20 && start.size() >= 34) {
            compression = LittleEndian(start, 30, 4);
        }
        if (headerSize >= 24 && start.size() >= 38) {
            imageSize = LittleEndian(start, 34, 4);
        }
    }
    height = std::abs(height);  // negative: stored top row first
    const qint64 offset = LittleEndian(start, 10, 4);
    const qint64 available = fileSize - (offset > 0 ? offset : kFileHeader + headerSize);
    if (available < 0) {
        return std::nullopt;
    }
    const bool uncompressed = compression == 0 || compression == 3 || compression == 6;
    if (uncompressed && width > 0 && bitCount > 0) {
        const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;
        if (available / rowBytes < height) {
            return std::nullopt;
        }
    } else if ((compression == 1 || compression == 2) && available < imageSize) {
        return std::nullopt;  // run-length coded: the header gives the data's length
    }
    PictureCheck::Frame frame;
    frame.size = QSize(static_cast<int>(std::min<qint64>(width, INT_MAX)),
                       static_cast<int>(std::min<qint64>(height, INT_MAX)));
    return frame;
}

}  // namespace

std::optional<PictureCheck::Frame> PictureCheck::Read(QIODevice& file, const QByteArray& format) {
    file.seek(0);
    std::optional<Frame> frame = Frame();
    if (format == "jpeg") {
        frame = ReadJpeg(file, false);
    } else if (format == "bmp") {
        frame = ReadBitmap(file);
    }
    file.seek(0);
    return frame;
}

std::optional<PictureCheck::Frame> PictureCheck::ReadHeader(QIODevice& file,
                                                            const QByteArray& format) {
    if (format != "jpeg") {
        return Read(file, format);
    }
    file.seek(0);
    std::optional<Frame> frame = ReadJpeg(file, true);
    // A whole JPEG ends with its end-of-image marker, unless something follows it:
    // only then is all of it read.
    const qint64 size = file.size();
    const QByteArray end = size >= 2 && file.seek(size - 2) ? file.read(2) : QByteArray();
    file.seek(0);
    if (end != QByteArrayLiteral("\xFF\xD9")) {
        return Read(file, format);
    }
    if (frame && frame->size.isEmpty()) {
        return std::nullopt;  // no frame header
    }
    return frame;
}

QString PictureCheck::DamagedMessage(const QByteArray& format) {
    if (format == "jpeg") {
        return QStringLiteral("JPEG error #%1").arg(kDamagedJpegError);
    }
    return format == "bmp" ? QStringLiteral("Bitmap image is not valid")
                           : QStringLiteral("Icon image is not valid");
}

bool PictureCheck::Fits(const Frame& frame, const QByteArray& format, QSize scaled) {
    if (frame.size.isEmpty()) {
        return true;
    }
    const double width = frame.size.width();
    const double height = frame.size.height();
    double pixels = width * height;
    double scaledPixels = 0;
    if (scaled.isValid()) {
        scaledPixels = double(scaled.width()) * scaled.height();
        if (format == "jpeg") {
            int reduce = 1;
            while (reduce < 8 && width / (2 * reduce) >= scaled.width() &&
                   height / (2 * reduce) >= scaled.height()) {
                reduce *= 2;
            }
            pixels = std::ceil(width / reduce) * std::ceil(height / reduce);
        }
    }
    return 4 * (pixels + scaledPixels) + double(frame.coefficientBytes) <= double(kMemoryBudget);
}
