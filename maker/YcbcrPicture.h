#pragma once

#include <cstdint>
#include <vector>

// A picture as a phone's HEIC holds it, in planes of 8-bit samples of brightness (Y)
// and colour (Cb, Cr), the colour planes perhaps at half the width or height: each
// plane scaled on its own to the size wanted, and only then turned into red, green
// and blue, so that the whole picture is never held in colour.
class YcbcrPicture {
public:
    struct Plane {
        const std::uint8_t* data = nullptr;
        int width = 0;
        int height = 0;
        int stride = 0;  // bytes from one row to the next
    };

    // How the samples code a colour: the weights of red and blue in the brightness,
    // and whether the samples take the whole range 0 to 255 or the video range of
    // 16 to 235 (240 for colour).
    struct Coding {
        double kr = 0.299;
        double kb = 0.114;
        bool fullRange = true;
    };

    // The coding named by a picture's matrix coefficients (ITU-T H.273) and range
    // flag: BT.709 (1), BT.2020 (9, 10); BT.601 for any other.
    static Coding CodingOf(int matrixCoefficients, bool fullRange);

    // `plane` at `width` x `height`: each sample the mean of the samples of the
    // plane that it covers, or the nearest one where the plane is enlarged.
    static std::vector<std::uint8_t> Scale(const Plane& plane, int width, int height);

    // The pixels of planes Y, Cb and Cr of `width` x `height` (each a row after
    // another) as red, green, blue and an unused byte of 255, row after row.
    static std::vector<std::uint8_t> ToRgbx(const std::vector<std::uint8_t>& y,
                                            const std::vector<std::uint8_t>& cb,
                                            const std::vector<std::uint8_t>& cr,
                                            const Coding& coding);
};
