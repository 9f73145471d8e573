#include "BusyDecoders.h"
#include "TempFolder.h"
#include "overview/TilePictureViews.h"
#include "platform/DecodeJob.h"
#include "platform/Failure.h"
#include "platform/ImageView.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QThreadPool>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace {

class TilePictureViewsTest : public testing::Test {
protected:
    TilePictureViewsTest() : pictures(staging, Tiles(), QSize(150, 150)) {
        staging.resize(97, 97);
        staging.SetStretch(true);
        for (ImageView& tile : tiles) {
            tile.resize(150, 150);
            tile.SetStretch(true);
        }
    }

    std::array<ImageView*, 9> Tiles() {
        std::array<ImageView*, 9> views{};
        for (int n = 0; n < 9; ++n) {
            views[n] = &tiles[n];
        }
        return views;
    }

    // A JPEG of `size` as stored, with an orientation tag.
    QString WriteJpeg(const QString& name, QSize size,
                      QImageIOHandler::Transformation turn = QImageIOHandler::TransformationNone) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        QImageWriter writer(temp.PathOf(name), "jpeg");
        writer.setTransformation(turn);
        EXPECT_TRUE(writer.write(image));
        return temp.PathOf(name);
    }

    std::string FailureOf(const QString& fileName) {
        try {
            pictures.LoadStaging(fileName);
        } catch (const Failure& failure) {
            return failure.Message().toStdString();
        }
        return "(loaded)";
    }

    TempFolder temp;
    ImageView staging;
    std::array<ImageView, 9> tiles;
    TilePictureViews pictures;
};

TEST_F(TilePictureViewsTest, DecodesAtTileSizeUprightAndCopiesIntoTiles) {
    const QString photo =
        WriteJpeg("foto.jpg", QSize(1200, 800), QImageIOHandler::TransformationRotate90);
    pictures.LoadStaging(photo);
    pictures.CopyStaging(4);
    pictures.LoadStaging(WriteJpeg("annan.jpg", QSize(300, 300)));

    const ImageView::Decoded& shown = tiles[3].Picture();
    EXPECT_EQ(shown.path, photo);
    // At the tile's size in the screen's pixels.
    EXPECT_EQ(shown.image.size(), QSize(150, 150) * staging.devicePixelRatioF());
    EXPECT_EQ(shown.image.devicePixelRatio(), staging.devicePixelRatioF());
    EXPECT_EQ(shown.pictureSize, QSize(800, 1200));
    EXPECT_EQ(staging.Picture().path, temp.PathOf("annan.jpg"));

    pictures.Clear(4);
    EXPECT_TRUE(tiles[3].Picture().image.isNull());
}

// Pictures that loaded, asked for or decoded ahead, are not read again while their
// files keep their size and time; one that is gone or changed since is met as it
// is now.
TEST_F(TilePictureViewsTest, KeepsWhatLoadedWhileItsFileIsUnchanged) {
    const QString asked = WriteJpeg("a.jpg", QSize(400, 300));
    const QString ahead = WriteJpeg("b.jpg", QSize(400, 300));
    const QString kept = WriteJpeg("c.jpg", QSize(400, 300));
    pictures.LoadStaging(asked);
    pictures.LoadStaging(kept);
    pictures.Prepare({ahead});
    DecodeJob::Pool().waitForDone();

    ASSERT_TRUE(QFile::remove(asked));
    WriteJpeg("b.jpg", QSize(200, 100));
#ifndef Q_OS_WIN
    // Other bytes, but the same size and time: what was read stands.
    struct stat was {};
    ASSERT_EQ(stat(QFile::encodeName(kept), &was), 0);
    temp.Write("c.jpg", QByteArray(was.st_size, 'x'));
    const timespec times[2] = {was.st_atim, was.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(kept), times, 0), 0);
    EXPECT_EQ(FailureOf(kept), "(loaded)");
    EXPECT_EQ(staging.Picture().pictureSize, QSize(400, 300));
#endif
    EXPECT_EQ(FailureOf(asked),
              "Cannot open file \"" + asked.toStdString() + "\". No such file or directory");
    EXPECT_EQ(FailureOf(ahead), "(loaded)");
    EXPECT_EQ(staging.Picture().pictureSize, QSize(200, 100));
}

// A picture that failed is read again the next time, decoded ahead or not.
TEST_F(TilePictureViewsTest, TriesAFailedPictureAgain) {
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead);
        const QString name = ahead ? QStringLiteral("före.jpg") : QStringLiteral("trasig.jpg");
        const QString path = temp.Write(name, "not a picture");
        if (ahead) {
            pictures.Prepare({path});
        }
        EXPECT_EQ(FailureOf(path), "JPEG error #53");
        EXPECT_TRUE(staging.Picture().image.isNull());
        WriteJpeg(name, QSize(200, 200));
        if (ahead) {
            pictures.Prepare({path});
        }
        EXPECT_EQ(FailureOf(path), "(loaded)");
    }
}

}  // namespace

namespace {

// With every decoding thread taken, the pictures prepared are decoded as the fill
// asks for them.
TEST_F(TilePictureViewsTest, FillsWhileEveryDecodingThreadIsBusy) {
    BusyDecoders busy;
    const QString first = WriteJpeg("a.jpg", QSize(400, 300));
    const QString second = WriteJpeg("b.jpg", QSize(300, 400));
    pictures.Prepare({first, second});
    EXPECT_EQ(FailureOf(first), "(loaded)");
    EXPECT_EQ(FailureOf(second), "(loaded)");
    EXPECT_EQ(staging.Picture().pictureSize, QSize(300, 400));
}

}  // namespace
