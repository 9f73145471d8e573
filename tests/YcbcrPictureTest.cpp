#include "maker/YcbcrPicture.h"

#include <gtest/gtest.h>

namespace {

using Samples = std::vector<std::uint8_t>;

YcbcrPicture::Plane PlaneOf(const Samples& samples, int width, int height) {
    return {samples.data(), width, height, width};
}

TEST(YcbcrPictureTest, APlaneIsScaledByTheMeanOfWhatEachSampleCovers) {
    const Samples four = {0,  100, 200, 40,  //
                          20, 60,  0,   80};
    const struct {
        const char* what;
        int width;
        int height;
        Samples scaled;
    } cases[] = {
        {"as it is", 4, 2, four},
        {"halved across", 2, 2, {50, 120, 40, 40}},
        {"halved both ways", 2, 1, {45, 80}},
        {"to one sample", 1, 1, {63}},
        {"enlarged: the nearest",
         8,
         2,
         {0, 0, 100, 100, 200, 200, 40, 40,  //
          20, 20, 60, 60, 0, 0, 80, 80}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(YcbcrPicture::Scale(PlaneOf(four, 4, 2), c.width, c.height), c.scaled) << c.what;
    }
    // Rows are found by their stride, not their width.
    const Samples padded = {10, 30, 99, 99, 50, 70, 99, 99};
    EXPECT_EQ(YcbcrPicture::Scale({padded.data(), 2, 2, 4}, 1, 1), Samples{40});
}

TEST(YcbcrPictureTest, SamplesBecomeTheColoursTheyCode) {
    const YcbcrPicture::Coding bt601 = YcbcrPicture::CodingOf(6, true);
    const YcbcrPicture::Coding video = YcbcrPicture::CodingOf(6, false);
    const YcbcrPicture::Coding bt709 = YcbcrPicture::CodingOf(1, true);
    const struct {
        const char* what;
        std::uint8_t y, cb, cr;
        YcbcrPicture::Coding coding;
        Samples rgbx;
    } cases[] = {
        {"black", 0, 128, 128, bt601, {0, 0, 0, 255}},
        {"white", 255, 128, 128, bt601, {255, 255, 255, 255}},
        {"grey", 128, 128, 128, bt601, {128, 128, 128, 255}},
        {"red, BT.601", 76, 85, 255, bt601, {254, 0, 0, 255}},
        {"blue, BT.601", 29, 255, 107, bt601, {0, 0, 254, 255}},
        {"red, BT.709", 54, 99, 255, bt709, {254, 0, 0, 255}},
        {"video black", 16, 128, 128, video, {0, 0, 0, 255}},
        {"video white", 235, 128, 128, video, {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(YcbcrPicture::ToRgbx({c.y}, {c.cb}, {c.cr}, c.coding), c.rgbx) << c.what;
    }
    EXPECT_EQ(YcbcrPicture::CodingOf(2, true).kr, 0.299) << "unspecified reads as BT.601";
    EXPECT_EQ(YcbcrPicture::CodingOf(9, true).kr, 0.2627);
}

}  // namespace
