#include "overview/MapLayout.h"

namespace {

enum Anchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

struct Design {
    int left;
    int top;
    int width;
    int height;
    int anchors;
};

constexpr int kSide = MapLayout::kTileSide;

constexpr std::array<Design, MapLayout::kTileCount> kImages = {{
    {127, 40, kSide, kSide, akLeft | akTop},
    {127, 252, kSide, kSide, akLeft},
    {127, 462, kSide, kSide, akLeft | akBottom},
    {388, 40, kSide, kSide, akTop},
    {388, 252, kSide, kSide, 0},
    {388, 462, kSide, kSide, akBottom},
    {658, 40, kSide, kSide, akTop | akRight},
    {658, 252, kSide, kSide, akRight},
    {658, 462, kSide, kSide, akRight | akBottom},
}};
constexpr std::array<Design, MapLayout::kTileCount> kLabels = {{
    {128, 176, 5, 13, akLeft | akTop},
    {128, 381, 5, 13, akLeft},
    {128, 596, 5, 13, akLeft | akBottom},
    {394, 176, 5, 13, akTop},
    {394, 381, 5, 13, 0},
    {394, 596, 5, 13, akBottom},
    {664, 176, 5, 13, akTop | akRight},
    {664, 381, 5, 13, akRight},
    {664, 596, 5, 13, akRight | akBottom},
}};
constexpr Design kImage0 = {10, 8, 97, 97, akLeft | akTop};
constexpr Design kBitBtn1 = {864, 286, 71, 97, akRight};
constexpr Design kBitBtn2 = {26, 286, 71, 97, akLeft};
// The caption labels of the middle column stand this far right of their tile.
constexpr int kMiddleLabelIndent = 4;

bool Floating(const Design& d) {
    return (d.anchors & (akLeft | akRight)) == 0;
}

// x / d taken to the nearest whole number, halves away from zero.
int RoundDiv(int x, int d) {
    return x >= 0 ? (2 * x + d) / (2 * d) : -((-2 * x + d) / (2 * d));
}

// One coordinate of a control in a client area of `actual` instead of `designed`:
// anchored to the near edge it stays; anchored to the far edge only, it keeps its
// distance to it; anchored to neither, its centre keeps its fraction of the area.
int Place(int start, int size, bool nearEdge, bool farEdge, int designed, int actual) {
    if (nearEdge) {
        return start;
    }
    if (farEdge) {
        return actual - (designed - start);
    }
    return RoundDiv((start + size / 2) * actual, designed) - size / 2;
}

QPoint PlaceOf(const Design& d, QSize client) {
    return {Place(d.left, d.width, d.anchors & akLeft, d.anchors & akRight,
                  MapLayout::kDesignSize.width(), client.width()),
            Place(d.top, d.height, d.anchors & akTop, d.anchors & akBottom,
                  MapLayout::kDesignSize.height(), client.height())};
}

}  // namespace

MapLayout::Places MapLayout::For(QSize client) {
    Places places;
    places.staging = PlaceOf(kImage0, client);
    for (int n = 0; n < kTileCount; ++n) {
        places.tiles[n] = PlaceOf(kImages[n], client);
        places.labels[n] = PlaceOf(kLabels[n], client);
        if (Floating(kLabels[n])) {
            places.labels[n].setX(places.tiles[n].x() + kMiddleLabelIndent);
        }
    }
    places.next = PlaceOf(kBitBtn1, client);
    places.start = PlaceOf(kBitBtn2, client);
    return places;
}

QRect MapLayout::StagingDesign() {
    return {kImage0.left, kImage0.top, kImage0.width, kImage0.height};
}

QSize MapLayout::ButtonSize() {
    return {kBitBtn1.width, kBitBtn1.height};
}

bool MapLayout::Centred(int n) {
    return Floating(kImages[n]);
}
