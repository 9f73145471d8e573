#pragma once

#include <QSize>
#include <QtGlobal>

#include <vector>

// Scales a picture that arrives a row at a time, in the order it is stored, into
// pixels of another size, holding no more of it than two of its rows: in each
// direction a larger picture is made smaller by the mean of the pixels each result
// pixel covers, and a smaller one larger by straight-line blending of the two
// nearest pixels. Pixels are three bytes, red, green and blue, in and out.
class RowScaler {
public:
    // Scales a picture of `from` pixels to `to`, both non-empty, into `pixels`,
    // `bytesPerLine` bytes from one result row to the next. With `bottomUp` the
    // rows come from the bottom of the picture to its top.
    RowScaler(QSize from, QSize to, uchar* pixels, qsizetype bytesPerLine, bool bottomUp = false);

    // The next row of the picture, `from.width()` pixels. Once all rows have come,
    // every result pixel is written.
    void Add(const uchar* row);

private:
    // Where a result pixel takes its source from, in one direction: the first
    // source pixel and, when made smaller, the one after the last it covers; when
    // made larger, the second pixel blended and its weight in 256ths. `share`
    // turns a sum or blend of those pixels into their mean: it is the fraction that
    // one of them is of it, in units of 2 to the -20th.
    struct Tap {
        int first = 0;
        int end = 0;
        int weight = 0;
        quint64 share = 0;
    };
    static std::vector<Tap> TapsFor(int from, int to);

    // The row across, scaled to `to.width()`: per channel, the sum of the pixels
    // each result pixel covers, or the blend of two in 256ths.
    void ScaleAcross(const uchar* row, std::vector<quint32>& out) const;
    // Writes result row `y` from the sums or blends down in `sums_`, `share` being
    // that of the rows they came from.
    void WriteRow(int y, quint64 share);

    QSize from_;
    QSize to_;
    uchar* pixels_;
    qsizetype bytesPerLine_;
    bool bottomUp_;
    bool shrinkDown_;  // whether the picture is made smaller from top to bottom
    std::vector<Tap> across_;
    std::vector<Tap> down_;
    int source_ = 0;  // the source rows that have come
    int next_ = 0;    // the next result row to write
    std::vector<quint32> previous_;
    std::vector<quint32> current_;
    std::vector<quint64> sums_;
};
