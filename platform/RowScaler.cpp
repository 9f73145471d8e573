#include "platform/RowScaler.h"

#include <algorithm>

namespace {

constexpr int kChannels = 3;

// Level `channel` of pixel `x` of a row.
int Level(const uchar* row, int x, int channel) {
    return row[x * kChannels + channel];
}

}  // namespace

std::vector<RowScaler::Tap> RowScaler::TapsFor(int from, int to) {
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        Tap& tap = taps[static_cast<std::size_t>(i)];
        if (to <= from) {
            tap.first = static_cast<int>(static_cast<qint64>(i) * from / to);
            tap.end = static_cast<int>(static_cast<qint64>(i + 1) * from / to);
            continue;
        }
        // The centre of result pixel i, in 256ths of a source pixel, from the centre
        // of the first source pixel; held within the picture at its edges.
        const qint64 at =
            std::clamp<qint64>(((2 * i + 1) * qint64(from) * 256) / (2 * qint64(to)) - 128, 0,
                               (from - 1) * qint64(256));
        tap.first = static_cast<int>(at / 256);
        tap.weight = static_cast<int>(at % 256);
        tap.end = std::min(tap.first + 1, from - 1);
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
    if (shrinkDown_) {
        sums_.assign(levels, 0);
    } else {
        previous_.resize(levels);
        sums_.resize(levels);
    }
}

void RowScaler::ScaleAcross(const uchar* row, std::vector<quint32>& out) const {
    const bool shrink = to_.width() <= from_.width();
    for (int x = 0; x < to_.width(); ++x) {
        const Tap& tap = across_[static_cast<std::size_t>(x)];
        quint32* level = out.data() + static_cast<std::size_t>(x) * kChannels;
        for (int channel = 0; channel < kChannels; ++channel) {
            if (shrink) {
                quint32 sum = 0;
                for (int column = tap.first; column < tap.end; ++column) {
                    sum += static_cast<quint32>(Level(row, column, channel));
                }
                const auto count = static_cast<quint32>(tap.end - tap.first);
                // A wide span is summed in 64 bits before it is scaled to 256ths.
                level[channel] = static_cast<quint32>((quint64(sum) * 256 + count / 2) / count);
            } else {
                level[channel] =
                    static_cast<quint32>(Level(row, tap.first, channel) * (256 - tap.weight) +
                                         Level(row, tap.end, channel) * tap.weight);
            }
        }
    }
}

void RowScaler::WriteRow(int y, const quint64* levels, quint64 divisor) {
    uchar* line =
        pixels_ + static_cast<qsizetype>(bottomUp_ ? to_.height() - 1 - y : y) * bytesPerLine_;
    const std::size_t count = static_cast<std::size_t>(to_.width()) * kChannels;
    for (std::size_t i = 0; i < count; ++i) {
        line[i] = static_cast<uchar>(std::min<quint64>((levels[i] + divisor / 2) / divisor, 255));
    }
}

void RowScaler::Add(const uchar* row) {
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
            WriteRow(next_, sums_.data(), quint64(tap.end - tap.first) * 256);
            std::fill(sums_.begin(), sums_.end(), 0);
            ++next_;
        }
        return;
    }
    std::swap(previous_, current_);
    ScaleAcross(row, current_);
    // Every result row whose two source rows have come is blended from them.
    while (next_ < to_.height()) {
        const Tap& tap = down_[static_cast<std::size_t>(next_)];
        if (tap.end > y) {
            break;
        }
        const std::vector<quint32>& first = tap.first == y ? current_ : previous_;
        for (std::size_t i = 0; i < sums_.size(); ++i) {
            sums_[i] = quint64(first[i]) * static_cast<quint64>(256 - tap.weight) +
                       quint64(current_[i]) * static_cast<quint64>(tap.weight);
        }
        WriteRow(next_, sums_.data(), 256 * 256);
        ++next_;
    }
}
