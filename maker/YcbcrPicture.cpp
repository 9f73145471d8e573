#include "maker/YcbcrPicture.h"

#include <algorithm>
#include <cmath>

namespace {

// The first source sample and the one after the last that output sample `i` of
// `to` covers in a line of `from` samples; at least one.
std::pair<int, int> Span(int i, int from, int to) {
    const int first = static_cast<int>(static_cast<std::int64_t>(i) * from / to);
    const int end = static_cast<int>(static_cast<std::int64_t>(i + 1) * from / to);
    return {std::min(first, from - 1), std::max(end, std::min(first, from - 1) + 1)};
}

std::uint8_t Clamp(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

YcbcrPicture::Coding YcbcrPicture::CodingOf(int matrixCoefficients, bool fullRange) {
    switch (matrixCoefficients) {
        case 1:
            return {0.2126, 0.0722, fullRange};
        case 9:
        case 10:
            return {0.2627, 0.0593, fullRange};
        default:
            return {0.299, 0.114, fullRange};
    }
}

std::vector<std::uint8_t> YcbcrPicture::Scale(const Plane& plane, int width, int height) {
    // Across first, into rows of the new width, then down.
    std::vector<std::uint32_t> across(static_cast<std::size_t>(width) * plane.height);
    for (int y = 0; y < plane.height; ++y) {
        const std::uint8_t* row = plane.data + static_cast<std::ptrdiff_t>(y) * plane.stride;
        std::uint32_t* out = across.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const auto [first, end] = Span(x, plane.width, width);
            std::uint32_t sum = 0;
            for (int i = first; i < end; ++i) {
                sum += row[i];
            }
            // Sums of 256 samples, and their count, to keep the fraction.
            out[x] = (sum << 8) / static_cast<std::uint32_t>(end - first);
        }
    }
    std::vector<std::uint8_t> scaled(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto [first, end] = Span(y, plane.height, height);
        for (int x = 0; x < width; ++x) {
            std::uint64_t sum = 0;
            for (int i = first; i < end; ++i) {
                sum += across[static_cast<std::size_t>(i) * width + x];
            }
            const std::uint64_t count = static_cast<std::uint64_t>(end - first) << 8;
            scaled[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>((sum + count / 2) / count);
        }
    }
    return scaled;
}

std::vector<std::uint8_t> YcbcrPicture::ToRgbx(const std::vector<std::uint8_t>& y,
                                               const std::vector<std::uint8_t>& cb,
                                               const std::vector<std::uint8_t>& cr,
                                               const Coding& coding) {
    const double kg = 1 - coding.kr - coding.kb;
    const double lumaScale = coding.fullRange ? 1 : 255.0 / 219;
    const double chromaScale = coding.fullRange ? 1 : 255.0 / 224;
    const double lumaOffset = coding.fullRange ? 0 : 16;
    std::vector<std::uint8_t> rgbx(y.size() * 4);
    for (std::size_t i = 0; i < y.size(); ++i) {
        const double luma = (y[i] - lumaOffset) * lumaScale;
        const double blue = (cb[i] - 128.0) * chromaScale;
        const double red = (cr[i] - 128.0) * chromaScale;
        const double r = luma + 2 * (1 - coding.kr) * red;
        const double b = luma + 2 * (1 - coding.kb) * blue;
        const double g = (luma - coding.kr * r - coding.kb * b) / kg;
        rgbx[i * 4] = Clamp(r);
        rgbx[i * 4 + 1] = Clamp(g);
        rgbx[i * 4 + 2] = Clamp(b);
        rgbx[i * 4 + 3] = 255;
    }
    return rgbx;
}
