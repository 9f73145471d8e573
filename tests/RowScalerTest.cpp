#include "platform/RowScaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A picture of grey levels, one byte a pixel, made three bytes each with red the
// level, green the level halved and blue 255 less the level.
struct Grey {
    int width;
    int height;
    std::vector<int> levels;
};

std::vector<uchar> RowOf(const Grey& picture, int y) {
    std::vector<uchar> row;
    for (int x = 0; x < picture.width; ++x) {
        const int level = picture.levels[y * picture.width + x];
        row.insert(row.end(), {uchar(level), uchar(level / 2), uchar(255 - level)});
    }
    return row;
}

// The red levels of `picture` scaled to `width` x `height`, its rows fed bottom
// first with `bottomUp`; each result row has two bytes beyond it that must stay.
std::vector<int> Scaled(const Grey& picture, int width, int height, bool bottomUp = false) {
    const qsizetype bytesPerLine = width * 3 + 2;
    std::vector<uchar> pixels(bytesPerLine * height, 7);
    RowScaler scaler({picture.width, picture.height}, {width, height}, pixels.data(), bytesPerLine,
                     bottomUp);
    for (int i = 0; i < picture.height; ++i) {
        scaler.Add(RowOf(picture, bottomUp ? picture.height - 1 - i : i).data());
    }
    std::vector<int> red;
    for (int y = 0; y < height; ++y) {
        const uchar* line = pixels.data() + y * bytesPerLine;
        for (int x = 0; x < width; ++x) {
            red.push_back(line[x * 3]);
            // The other channels follow red as the picture's did, give or take rounding.
            EXPECT_NEAR(line[x * 3 + 1], line[x * 3] / 2, 1) << x << "," << y;
            EXPECT_NEAR(line[x * 3 + 2], 255 - line[x * 3], 1) << x << "," << y;
        }
        EXPECT_EQ(line[width * 3], 7) << "row " << y << " is written beyond its end";
        EXPECT_EQ(line[width * 3 + 1], 7) << "row " << y << " is written beyond its end";
    }
    return red;
}

TEST(RowScalerTest, ScalesEachWayAsItsRowsCome) {
    const Grey twoByTwoBlocks{4, 2, {0, 20, 100, 100, 40, 60, 200, 0}};
    const Grey pair{2, 1, {0, 200}};
    const Grey column{1, 2, {0, 200}};
    const struct {
        const char* what;
        Grey picture;
        int width, height;
        std::vector<int> red;
    } cases[] = {
        {"the same size is copied", twoByTwoBlocks, 4, 2, twoByTwoBlocks.levels},
        {"halved: the mean of each block", twoByTwoBlocks, 2, 1, {30, 100}},
        {"to one pixel: the mean of all", twoByTwoBlocks, 1, 1, {65}},
        {"narrower only", twoByTwoBlocks, 2, 2, {10, 100, 50, 100}},
        {"wider: blended from the two nearest, the edges held", pair, 4, 1, {0, 50, 150, 200}},
        {"taller: the same downwards", column, 1, 4, {0, 50, 150, 200}},
        {"wider and lower", Grey{2, 2, {0, 200, 100, 100}}, 4, 1, {50, 75, 125, 150}},
        {"one pixel made many", Grey{1, 1, {90}}, 3, 2, {90, 90, 90, 90, 90, 90}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Scaled(c.picture, c.width, c.height), c.red) << c.what;
        EXPECT_EQ(Scaled(c.picture, c.width, c.height, true), c.red) << c.what << ", bottom up";
    }
}

TEST(RowScalerTest, AnEvenColourStaysEvenAtAnySize) {
    const Grey even{7, 5, std::vector<int>(35, 173)};
    for (const auto& [width, height] : {std::pair{9, 3}, {3, 11}, {13, 13}, {2, 2}, {7, 1}}) {
        EXPECT_EQ(Scaled(even, width, height), std::vector<int>(width * height, 173))
            << width << " x " << height;
    }
}

TEST(RowScalerTest, RowsBeyondThePictureChangeNothing) {
    const Grey pair{2, 1, {0, 200}};
    std::vector<uchar> pixels(6, 0);
    RowScaler scaler({2, 1}, {2, 1}, pixels.data(), 6);
    scaler.Add(RowOf(pair, 0).data());
    const std::vector<uchar> written = pixels;
    scaler.Add(RowOf(Grey{2, 1, {99, 99}}, 0).data());
    EXPECT_EQ(pixels, written);
}

}  // namespace
