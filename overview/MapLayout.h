#pragma once

#include "overview/OverviewPages.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

// Where the controls of the overview map stand. The window is designed for a
// client area of 972 x 668; in another size each control keeps its distance to
// the edges it is anchored to, and a control anchored to neither side keeps the
// fraction of the area at its centre.
class MapLayout {
public:
    static constexpr int kTileCount = OverviewPages::kTileCount;
    static constexpr QSize kDesignSize{972, 668};
    static constexpr int kTileSide = 150;

    struct Places {
        QPoint staging;  // the hidden picture that tiles are decoded into
        std::array<QPoint, kTileCount> tiles;
        std::array<QPoint, kTileCount> labels;
        QPoint next;   // ">> Next >>"
        QPoint start;  // "<< Start <<"
    };

    // The places of the controls in a client area of `client`.
    static Places For(QSize client);
    // The staging picture as designed.
    static QRect StagingDesign();
    // The size of the two buttons.
    static QSize ButtonSize();
    // Whether the tile `n` (from 0) stands in the middle column, centred in its box.
    static bool Centred(int n);
};
