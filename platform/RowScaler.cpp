/*
 * Resamples a picture in two independent directions, so one can shrink while the other grows.
 * TapsFor works out beforehand which source pixels feed each result pixel. Add then scales each
 * row across, gathers it into sums_ and has WriteRow turn the sums into bytes as soon as a result
 * row has all it needs. Add counts the rows itself, so they must come in stored order, each once.
 */
#include "platform/RowScaler.h"

#include <algorithm>

namespace {

constexpr int kChannels = 3;

// Levels are carried as sums and blends, and made bytes again by one multiplication
// by the reciprocals of the two directions' shares, each in this many bits.
constexpr int kBits = 20;
constexpr quint64 kOne = quint64(1) << kBits;

// The reciprocal of sharing among `count`, in kBits bits.
quint64 ShareOf(quint64 count) {
    // Adding half the count rounds to the nearest: a third becomes 349525 of 1048576.
    return (kOne + count / 2) / count;
}

}  // namespace

std::vector<RowScaler::Tap> RowScaler::TapsFor(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        Tap& tap = taps[static_cast<std::size_t>(i)];
        if (to <= from) {
            // Shrinking cuts the source into runs with no gap or overlap, none of them empty: 5
            // pixels made 2 give the runs 0 to 2 and 2 to 5, the end not included.
            tap.first = static_cast<int>(static_cast<qint64>(i) * from / to);
            tap.end = static_cast<int>(static_cast<qint64>(i + 1) * from / to);
            tap.share = ShareOf(static_cast<quint64>(tap.end - tap.first));
            continue;
        }
        // The centre of result pixel i, in 256ths of a source pixel, from the centre
        // of the first source pixel; held within the picture at its edges.
        const qint64 at =
            std::clamp<qint64>(((2 * i + 1) * qint64(from) * 256) / (2 * qint64(to)) - 128, 0,
                               (from - 1) * qint64(256));
        // With 2 pixels made 4, `at` is 0, 64, 192 and 256: result pixel 1 takes 192 parts of the
        // first source pixel and 64 of the second. At the last source pixel `end` equals `first`,
        // so nothing beyond the picture is read.
        tap.first = static_cast<int>(at / 256);
        tap.weight = static_cast<int>(at % 256);
        tap.end = std::min(tap.first + 1, from - 1);
        tap.share = ShareOf(256);
    }
    return taps;
}

RowScaler::RowScaler(QSize from, QSize to, uchar* pixels, qsizetype bytesPerLine, bool bottomUp)
    : from_(from),
      to_(to),
      pixels_(pixels),
      bytesPerLine_(bytesPerLine),
      bottomUp_(bottomUp),
      shrinkDown_(to.height() <= from.height()),
      across_(TapsFor(from.width(), to.width())),
      down_(TapsFor(from.height(), to.height())) {
    const auto levels = static_cast<std::size_t>(to.width()) * kChannels;
    current_.resize(levels);
    sums_.assign(levels, 0);
    if (!shrinkDown_) {
        previous_.resize(levels);
    }
}

void RowScaler::ScaleAcross(const uchar* row, std::vector<quint32>& out) const {
    quint32* level = out.data();
    if (to_.width() <= from_.width()) {
        for (const Tap& tap : across_) {
            quint32 red = 0, green = 0, blue = 0;
            for (const uchar* pixel = row + tap.first * kChannels;
                 pixel < row + tap.end * kChannels; pixel += kChannels) {
                red += pixel[0];
                green += pixel[1];
                blue += pixel[2];
            }
            *level++ = red;
            *level++ = green;
            *level++ = blue;
        }
        return;
    }
    for (const Tap& tap : across_) {
        const uchar* first = row + tap.first * kChannels;
        const uchar* second = row + tap.end * kChannels;
        const auto keep = static_cast<quint32>(256 - tap.weight);
        const auto take = static_cast<quint32>(tap.weight);
        for (int channel = 0; channel < kChannels; ++channel) {
            *level++ = first[channel] * keep + second[channel] * take;
        }
    }
}

void RowScaler::WriteRow(int y, quint64 share) {
    uchar* line =
        pixels_ + static_cast<qsizetype>(bottomUp_ ? to_.height() - 1 - y : y) * bytesPerLine_;
    const quint64* level = sums_.data();
    for (const Tap& tap : across_) {
        const quint64 both = tap.share * share;
        for (int channel = 0; channel < kChannels; ++channel) {
            // One product undoes both directions: four pixels of 200 sum to 800, and two shares of
            // a half bring back 200. The added half rounds to the nearest, and the cap holds a
            // total that rounded-up shares carry past 255.
            const quint64 value = (*level++ * both + kOne * kOne / 2) >> (2 * kBits);
            *line++ = static_cast<uchar>(std::min<quint64>(value, 255));
        }
    }
}

void RowScaler::Add(const uchar* row) {
    // Surplus rows are dropped, which also keeps next_ within down_ when shrinking.
    if (source_ >= from_.height()) {
        return;
    }
    const int y = source_++;
    if (shrinkDown_) {
        ScaleAcross(row, current_);
        for (std::size_t i = 0; i < sums_.size(); ++i) {
            sums_[i] += current_[i];
        }
        const Tap& tap = down_[static_cast<std::size_t>(next_)];
        if (y + 1 == tap.end) {
            WriteRow(next_, tap.share);
            std::fill(sums_.begin(), sums_.end(), 0);
            ++next_;
        }
        return;
    }
    // The swap keeps the row before this one without copying it; the older buffer is overwritten
    // next.
    std::swap(previous_, current_);
    ScaleAcross(row, current_);
    // Every result row whose two source rows have come is blended from them.
    while (next_ < to_.height()) {
        const Tap& tap = down_[static_cast<std::size_t>(next_)];
        if (tap.end > y) {
            break;
        }
        // Only at the last source row can a tap that starts at y get here, since `end` is
        // otherwise one past `first`. With 2 rows made 4, the first row writes nothing and the
        // second writes all four.
        const std::vector<quint32>& first = tap.first == y ? current_ : previous_;
        const auto keep = static_cast<quint64>(256 - tap.weight);
        const auto take = static_cast<quint64>(tap.weight);
        for (std::size_t i = 0; i < sums_.size(); ++i) {
            sums_[i] = first[i] * keep + current_[i] * take;
        }
        WriteRow(next_, tap.share);
        ++next_;
    }
}
