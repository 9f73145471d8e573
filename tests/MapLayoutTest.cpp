#include "overview/MapLayout.h"

#include <gtest/gtest.h>

TEST(MapLayout, ControlsKeepTheirAnchorsInEverySize) {
    const struct {
        int width, height;
        int middleColumn, middleRow, middleLabelRow, buttonsTop;
    } cases[] = {
        {972, 668, 388, 252, 381, 286},
        {1016, 734, 409, 284, 419, 319},
        // Halves round away from zero: 694.5, 490.5 and 580.5.
        {1458, 1002, 620, 416, 575, 453},
        // Smaller than designed: the far columns come in over the middle one.
        {400, 300, 116, 72, 168, 102},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const MapLayout::Places places = MapLayout::For(QSize(c.width, c.height));
        const int columns[] = {127, c.middleColumn, c.width - 314};
        const int rows[] = {40, c.middleRow, c.height - 206};
        const int labelColumns[] = {128, c.middleColumn + 4, c.width - 308};
        const int labelRows[] = {176, c.middleLabelRow, c.height - 72};
        for (int n = 0; n < MapLayout::kTileCount; ++n) {
            EXPECT_EQ(places.tiles[n], QPoint(columns[n / 3], rows[n % 3])) << n;
            EXPECT_EQ(places.labels[n], QPoint(labelColumns[n / 3], labelRows[n % 3])) << n;
            EXPECT_EQ(MapLayout::Centred(n), n / 3 == 1) << n;
        }
        EXPECT_EQ(places.next, QPoint(c.width - 108, c.buttonsTop));
        EXPECT_EQ(places.start, QPoint(26, c.buttonsTop));
        EXPECT_EQ(places.staging, QPoint(10, 8));
    }
}
