#include "ExifFixture.h"
#include "PictureFixture.h"
#include "TempFolder.h"
#include "platform/DecodeJob.h"
#include "platform/Failure.h"
#include "platform/FileSystem.h"
#include "platform/ImageView.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

namespace {

// A picture whose left half is red and right half blue.
QImage TwoColours(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

// A picture of random colours, which compresses badly.
QImage Noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, random.generate());
        }
    }
    return image;
}

// A small progressive JPEG whose frame header claims `claimed` pixels.
QByteArray ProgressiveClaiming(QSize claimed) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(TwoColours(64, 48)));
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC2", 2));
    EXPECT_GT(frame, 0);
    // Marker, length, precision, then height and width, big-endian.
    bytes[frame + 5] = char(claimed.height() >> 8);
    bytes[frame + 6] = char(claimed.height() & 0xFF);
    bytes[frame + 7] = char(claimed.width() >> 8);
    bytes[frame + 8] = char(claimed.width() & 0xFF);
    return bytes;
}

bool IsRed(QColor c) {
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}
bool IsBlue(QColor c) {
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

std::string FailureOf(ImageView& view, const QString& name) {
    try {
        view.LoadFromFile(name);
    } catch (const Failure& failure) {
        return failure.Message().toStdString();
    }
    return "(loaded)";
}

// The colour of a picture at a point `x`, `y` of its own size: its image holds
// the pixels of the screen, device pixel ratio to a point.
QColor At(const QImage& image, int x, int y) {
    return image.pixelColor((QPointF(x, y) * image.devicePixelRatio()).toPoint());
}

class ImageViewTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FileSystem::SetCurrentDir(folder.Path()));
        view.resize(200, 200);
        view.SetProportional(true);
    }
    TempFolder folder;
    ImageView view;
};

}  // namespace

TEST_F(ImageViewTest, LoadsEachKindByNameWithoutRegardToCase) {
    struct Case {
        const char* onDisk;
        const char* format;
        const char* asked;
    };
    const Case cases[] = {
        {"PHOTO.jpg", "JPG", "photo.JPG"},
        {"holiday.jpeg", "JPG", "HOLIDAY.JPEG"},
        {"pic.BMP", "BMP", "Pic.bmp"},
        {"mark.ico", "ICO", "mark.ICO"},
    };
    for (const Case& c : cases) {
        folder.Write(QString::fromUtf8(c.onDisk),
                     PictureFixture::Encoded(TwoColours(64, 48), c.format));
        view.Clear();
        view.LoadFromFile(QString::fromUtf8(c.asked));
        const QImage& image = view.Picture().image;
        ASSERT_EQ(image.size(), QSize(64, 48) * view.devicePixelRatioF()) << c.asked;
        EXPECT_TRUE(IsRed(At(image, 8, 24))) << c.asked;
        EXPECT_TRUE(IsBlue(At(image, 56, 24))) << c.asked;
        EXPECT_EQ(view.Picture().path, folder.PathOf(QString::fromUtf8(c.onDisk)));
    }
}

TEST_F(ImageViewTest, FailuresLeaveTheViewEmpty) {
    const QByteArray jpeg = PictureFixture::Encoded(TwoColours(64, 48), "JPG");
    folder.Write("good.jpg", jpeg);
    // Larger than the pieces the file is read in.
    const QByteArray noisy = PictureFixture::Encoded(Noise(800, 600), "JPG");
    ASSERT_GT(noisy.size(), 3 * 64 * 1024);
    folder.Write("noisy.jpg", noisy);
    folder.Write("noisyend.jpg", noisy.left(noisy.size() - 2));
    folder.Write("photo.gif", PictureFixture::Encoded(TwoColours(8, 8), "PNG"));
    folder.Write("cut.jpg", jpeg.left(jpeg.size() / 2));
    folder.Write("noend.jpg", jpeg.left(jpeg.size() - 2));
    folder.Write("text.jpg", "not a picture");
    folder.Write("empty.jpg");
    folder.Write("bad.bmp", "BM but not a bitmap");
    folder.MakeDir("folder.jpg");
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"photo.gif", "Unknown picture file extension (.gif)"},
        {"PHOTO.Gif", "Unknown picture file extension (.Gif)"},
        {"missing.png", "Unknown picture file extension (.png)"},
        {"noext", "Unknown picture file extension (.)"},
        {"dir.jpg/noext", "Unknown picture file extension (.)"},
        {"missing.jpg", "Cannot open file \"missing.jpg\". No such file or directory"},
        {"cut.jpg", "JPEG error #53"},
        {"noend.jpg", "JPEG error #53"},
        {"noisyend.jpg", "JPEG error #53"},
        {"text.jpg", "JPEG error #53"},
        {"empty.jpg", "JPEG error #53"},
        {"bad.bmp", "Bitmap image is not valid"},
    };
    for (const Case& c : cases) {
        view.LoadFromFile(c.name == std::string("noisyend.jpg") ? "noisy.jpg" : "good.jpg");
        ASSERT_FALSE(view.Picture().image.isNull());
        EXPECT_EQ(FailureOf(view, QString::fromUtf8(c.name)), c.message);
        EXPECT_TRUE(view.Picture().image.isNull()) << c.name;
        EXPECT_TRUE(view.Picture().pictureSize.isEmpty()) << c.name;
    }
    // A folder is no picture file either: whatever the system says, it names it.
    EXPECT_TRUE(QString::fromStdString(FailureOf(view, "folder.jpg"))
                    .startsWith("Cannot open file \"folder.jpg\". "));
}

// At the drawn size in the screen's pixels: points times the device pixel ratio.
TEST_F(ImageViewTest, DecodesAtTheDrawnSize) {
    folder.Write("big.jpg", PictureFixture::Encoded(TwoColours(1600, 1200), "JPG"));
    struct Case {
        QSize view;
        bool stretch, proportional;
        qreal ratio;
        QSize decoded;
    };
    const Case cases[] = {
        {{400, 400}, false, true, 1, {400, 300}},
        {{400, 400}, true, false, 1, {400, 400}},
        {{2000, 2000}, true, true, 1, {2000, 1500}},
        {{100, 1000}, false, true, 1, {100, 75}},
        {{2000, 2000}, false, true, 1, {1600, 1200}},
        {{0, 0}, false, true, 1, {1, 1}},
        {{400, 400}, false, true, 2, {800, 600}},
        {{400, 400}, true, false, 2, {800, 800}},
        // Reduced by the decoder to a half, 800 x 600, then enlarged a little.
        {{425, 425}, false, true, 2, {850, 636}},
        // Drawn at its own size in points, the picture covers twice its pixels.
        {{2000, 2000}, false, true, 2, {3200, 2400}},
        {{100, 1000}, false, true, 1.5, {150, 113}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.view.width() << "x" << c.view.height() << " at " << c.ratio);
        const ImageView::Decoded decoded =
            ImageView::DecodeForView("big.jpg", c.view, c.stretch, c.proportional, c.ratio);
        EXPECT_TRUE(decoded.error.isEmpty());
        EXPECT_EQ(decoded.image.size(), c.decoded);
        EXPECT_EQ(decoded.image.devicePixelRatio(), c.ratio);
        EXPECT_EQ(decoded.pictureSize, QSize(1600, 1200));
    }
}

TEST_F(ImageViewTest, APhotoTheDecoderComplainsOfIsReadByQtFromItsStart) {
    // Bytes between the picture's data and its end mark: read past with a warning.
    QByteArray jpeg = PictureFixture::Encoded(TwoColours(1600, 1200), "JPG");
    jpeg.insert(jpeg.size() - 2, QByteArray(100, 'x'));
    folder.Write("odd.jpg", jpeg);
    for (const qreal ratio : {1.0, 2.0}) {
        const ImageView::Decoded decoded =
            ImageView::DecodeForView("odd.jpg", {400, 400}, false, true, ratio);
        ASSERT_TRUE(decoded.error.isEmpty()) << ratio;
        EXPECT_EQ(decoded.image.size(), QSize(400, 300) * ratio);
        const QImage& image = decoded.image;
        EXPECT_EQ(QColor(image.pixel(image.width() / 4, image.height() / 2)).red() > 200, true)
            << ratio;
        EXPECT_EQ(QColor(image.pixel(image.width() * 3 / 4, image.height() / 2)).blue() > 200, true)
            << ratio;
    }
}

TEST_F(ImageViewTest, TurnsPicturesUprightByTheirOrientationTag) {
    // Orientation 6: the stored picture is turned a quarter clockwise for showing,
    // so its red left half becomes the top.
    folder.Write("turned.jpg", ExifFixture::WithOrientation(
                                   PictureFixture::Encoded(TwoColours(40, 20), "JPG"), 6));
    view.LoadFromFile("turned.jpg");
    const QImage& image = view.Picture().image;
    ASSERT_EQ(image.size(), QSize(20, 40) * view.devicePixelRatioF());
    EXPECT_TRUE(IsRed(At(image, 10, 5)));
    EXPECT_TRUE(IsBlue(At(image, 10, 35)));

    folder.Write("bigturned.jpg", ExifFixture::WithOrientation(
                                      PictureFixture::Encoded(TwoColours(800, 400), "JPG"), 6));
    const ImageView::Decoded small =
        ImageView::DecodeForView("bigturned.jpg", QSize(100, 100), false, true, 1);
    EXPECT_EQ(small.pictureSize, QSize(400, 800));
    ASSERT_EQ(small.image.size(), QSize(50, 100));
    EXPECT_TRUE(IsRed(small.image.pixelColor(25, 10)));
    EXPECT_TRUE(IsBlue(small.image.pixelColor(25, 90)));
}

TEST_F(ImageViewTest, DecodesAgainWhenDrawnLarger) {
    folder.Write("big.jpg", PictureFixture::Encoded(TwoColours(1600, 1200), "JPG"));
    view.resize(100, 100);
    view.show();
    const qreal ratio = view.devicePixelRatioF();
    view.LoadFromFile("big.jpg");
    EXPECT_EQ(view.Picture().image.size(), QSize(100, 75) * ratio);
    view.resize(800, 800);
    EXPECT_EQ(view.Picture().image.size(), QSize(800, 600) * ratio);
    view.resize(200, 200);  // smaller: the sharper image is kept
    EXPECT_EQ(view.Picture().image.size(), QSize(800, 600) * ratio);

    folder.Write("small.jpg", PictureFixture::Encoded(TwoColours(40, 30), "JPG"));
    view.LoadFromFile("small.jpg");
    EXPECT_EQ(view.Picture().image.size(), QSize(40, 30) * ratio);
    view.SetStretch(true);
    EXPECT_EQ(view.Picture().image.size(), QSize(200, 150) * ratio);
    EXPECT_EQ(view.Picture().image.devicePixelRatio(), ratio);

    // A picture decoded for a screen of another ratio is decoded again for this one.
    view.SetDecoded(ImageView::DecodeForView("small.jpg", view.size(), true, false, ratio + 1));
    EXPECT_EQ(view.Picture().image.size(), QSize(200, 150) * ratio);
    EXPECT_EQ(view.Picture().image.devicePixelRatio(), ratio);
}

TEST_F(ImageViewTest, DrawsInsideItsRectangleOverTheParentBackground) {
    QWidget parent;
    parent.resize(1000, 700);
    parent.setAutoFillBackground(true);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::green);
    parent.setPalette(palette);
    ImageView tile(&parent);
    tile.resize(1000, 700);
    QImage red(400, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    folder.Write("red.bmp", PictureFixture::Encoded(red, "BMP"));
    tile.SetProportional(true);
    tile.SetCenter(true);
    tile.LoadFromFile("red.bmp");

    struct Probe {
        int x, y;
        bool red;
    };
    auto check = [&](std::initializer_list<Probe> probes) {
        // The grab has the screen's pixels; the probes are in the widgets' points.
        const QImage shot = parent.grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        for (const Probe& p : probes) {
            const QColor c = shot.pixelColor((QPointF(p.x, p.y) * ratio).toPoint());
            EXPECT_EQ(IsRed(c), p.red) << p.x << "," << p.y;
            EXPECT_EQ(c == QColor(Qt::green), !p.red) << p.x << "," << p.y;
        }
    };
    // Own size, centred: at (300, 250).
    check({{300, 250, true},
           {699, 449, true},
           {299, 300, false},
           {700, 300, false},
           {500, 249, false},
           {500, 450, false}});
    // Stretched with proportions: 1000 x 500 at (0, 100).
    tile.SetStretch(true);
    check({{0, 100, true}, {999, 599, true}, {500, 99, false}, {500, 600, false}});
    tile.Clear();
    check({{500, 350, false}});
}

TEST_F(ImageViewTest, LeftClickEmitsClicked) {
    view.show();
    QSignalSpy clicked(&view, &ImageView::clicked);
    QTest::mouseClick(&view, Qt::RightButton);
    EXPECT_EQ(clicked.size(), 0);
    QTest::mouseClick(&view, Qt::LeftButton);
    EXPECT_EQ(clicked.size(), 1);
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(500, 10));  // released outside
    EXPECT_EQ(clicked.size(), 1);
}

TEST_F(ImageViewTest, TakesPicturesDecodedAheadOnAnotherThread) {
    folder.Write("next.jpg", PictureFixture::Encoded(TwoColours(1600, 1200), "JPG"));
    folder.Write("cut.jpg", PictureFixture::Encoded(TwoColours(64, 48), "JPG").left(300));
    const qreal ratio = view.devicePixelRatioF();
    auto decoding = [size = view.size(), ratio](const QString& name) {
        return [name, size, ratio](const std::atomic<bool>& stop) {
            return ImageView::DecodeForView(name, size, false, true, ratio, &stop);
        };
    };
    DecodeJob next(decoding("next.jpg"));
    DecodeJob cut(decoding("cut.jpg"));
    DecodeJob::Pool().waitForDone();
    view.SetDecoded(*next.Take());
    EXPECT_EQ(view.Picture().image.size(), QSize(200, 150) * ratio);
    // The failure met ahead shows only when its picture is handed over.
    const ImageView::Decoded failed = *cut.Take();
    EXPECT_EQ(failed.error.toStdString(), "JPEG error #53");
    EXPECT_FALSE(view.Picture().image.isNull());
    EXPECT_THROW(view.SetDecoded(failed), Failure);
    EXPECT_TRUE(view.Picture().image.isNull());
}

TEST_F(ImageViewTest, RefusesAPictureWhoseDecodingWouldTakeTooMuchMemory) {
    folder.Write("progressive.jpg", ProgressiveClaiming(QSize(64, 48)));
    folder.Write("bomb.jpg", ProgressiveClaiming(QSize(20000, 20000)));
    view.resize(1920, 1080);
    view.LoadFromFile("progressive.jpg");
    EXPECT_TRUE(IsRed(At(view.Picture().image, 8, 24)));
    EXPECT_EQ(FailureOf(view, "bomb.jpg"), "JPEG error #53");
    EXPECT_TRUE(view.Picture().image.isNull());
}

// A bitmap is stored from its bottom row up: its top rows come from the end of a
// file far larger than one read of the disk.
TEST_F(ImageViewTest, LargeBitmapsLoadWhole) {
    folder.Write("large.bmp", PictureFixture::Encoded(TwoColours(640, 480), "BMP"));
    view.LoadFromFile("large.bmp");
    const QImage& image = view.Picture().image;
    for (const int y : {4, 75, 145}) {
        EXPECT_TRUE(IsRed(At(image, 8, y))) << y;
        EXPECT_TRUE(IsBlue(At(image, 192, y))) << y;
    }
}

// A bitmap whose file ends before the pixel data its headers declare.
TEST_F(ImageViewTest, TruncatedBitmapsAreNotValid) {
    QImage indexed = TwoColours(32, 16).convertToFormat(QImage::Format_Indexed8);
    struct Kind {
        const char* name;
        QByteArray bytes;
    };
    const Kind kinds[] = {
        {"24 bits", PictureFixture::Encoded(TwoColours(32, 16), "BMP")},
        {"palette", PictureFixture::Encoded(indexed, "BMP")},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        folder.Write("whole.bmp", kind.bytes);
        view.LoadFromFile("whole.bmp");
        EXPECT_TRUE(IsBlue(At(view.Picture().image, 24, 8)));
        for (const qsizetype length :
             {qsizetype(30), qsizetype(55), kind.bytes.size() / 2, kind.bytes.size() - 1}) {
            folder.Write("cut.bmp", kind.bytes.left(length));
            EXPECT_EQ(FailureOf(view, "cut.bmp"), "Bitmap image is not valid") << length;
        }
    }
}

// A picture file is read only as far as its checks and its decoder need: a huge
// one is never held in memory.
TEST_F(ImageViewTest, ReadsOnlyWhatItNeedsOfAHugeFile) {
    QFile huge(folder.PathOf("huge.jpg"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(qint64(64) << 30));  // sparse: it takes no room on the disk
    huge.close();
    EXPECT_EQ(FailureOf(view, "huge.jpg"), "JPEG error #53");
}
