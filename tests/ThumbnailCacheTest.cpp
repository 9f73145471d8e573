#include "TempFolder.h"
#include "platform/DecodeJob.h"
#include "platform/FileSystem.h"
#include "platform/PngTexts.h"
#include "platform/ThumbnailCache.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QThreadPool>

#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#endif

namespace {

constexpr QSize kTile(150, 150);

class ThumbnailCacheTest : public testing::Test {
protected:
    ThumbnailCacheTest() : root(temp.PathOf("cache/thumbnails")), cache(root) {}

    // A JPEG of one colour.
    QString WriteJpeg(const QString& name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(temp.PathOf(name), "JPG", 95));
        return temp.PathOf(name);
    }

    // The picture for a tile, once the thumbnail it wrote is on disk.
    ImageView::Decoded Tile(const QString& path, qreal ratio = 1) {
        ImageView::Decoded tile = cache.DecodeStretched(path, kTile, ratio);
        DecodeJob::Pool().waitForDone();
        return tile;
    }

    // The thumbnail file of `path` in the size folder of a tile.
    QString ThumbnailOf(const QString& path) const { return cache.FileOf(path, "large"); }

    // Writes a PNG at `file` with the texts given.
    static void WritePng(const QString& file, QColor colour, QSize size,
                         const QMap<QString, QString>& texts) {
        QDir().mkpath(QFileInfo(file).path());
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "png"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(PngTexts::Insert(png, texts));
    }

    // The texts of the PNG file `file`.
    static QMap<QString, QString> TextsOf(const QString& file) {
        QFile in(file);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return PngTexts::Read(in.readAll()).value_or(QMap<QString, QString>());
    }

    static QColor Middle(const ImageView::Decoded& tile) {
        return tile.image.pixelColor(tile.image.rect().center());
    }

    // The names in the folder `folder` of the cache.
    QStringList Files(const QString& folder) const {
        return QDir(root + "/" + folder).entryList(QDir::Files | QDir::Hidden);
    }

    TempFolder temp;
    QString root;
    ThumbnailCache cache;
};

bool Near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 &&
           std::abs(a.blue() - b.blue()) < 8;
}

TEST_F(ThumbnailCacheTest, ATileDecodedOnceIsReadBackTheSameFromItsThumbnail) {
    for (const qreal ratio : {1.0, 2.0}) {
        const QString photo = WriteJpeg(QString("foto%1.jpg").arg(ratio), {1200, 800}, Qt::blue);
        const ImageView::Decoded first = Tile(photo, ratio);
        ASSERT_TRUE(first.error.isEmpty());
        EXPECT_EQ(first.image.size(), kTile * ratio);
        EXPECT_EQ(first.image.devicePixelRatio(), ratio);
        EXPECT_EQ(first.pictureSize, QSize(1200, 800));

        const QString file = cache.FileOf(photo, ratio == 1 ? "large" : "x-large");
        QImageReader written(file, "png");
        EXPECT_EQ(written.size(), ratio == 1 ? QSize(256, 170) : QSize(512, 341));
        const QMap<QString, QString> texts = TextsOf(file);
        EXPECT_EQ(texts.value("Thumb::URI"), QUrl::fromLocalFile(photo).toEncoded());
        EXPECT_EQ(texts.value("Thumb::Size"), QString::number(QFileInfo(photo).size()));
        EXPECT_EQ(texts.value("Thumb::MTime"),
                  QString::number(QFileInfo(photo).lastModified().toSecsSinceEpoch()));
        EXPECT_EQ(QFileInfo(file).permissions() & 0x0077, 0) << "the user's alone";

        const ImageView::Decoded again = cache.DecodeStretched(photo, kTile, ratio);
        EXPECT_EQ(again.image, first.image);
        EXPECT_EQ(again.pictureSize, first.pictureSize);
        EXPECT_EQ(again.stamp, first.stamp);
        EXPECT_EQ(again.path, photo);
        EXPECT_TRUE(again.IsCurrent(photo));
    }
#ifndef Q_OS_WIN
    for (const QString& folder : {root, root + "/large", root + "/x-large"}) {
        struct stat info;
        ASSERT_EQ(stat(QFile::encodeName(folder), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder.toStdString();
    }
#endif
    EXPECT_EQ(Files("large").size(), 1) << "no temporary file is left";
}

TEST_F(ThumbnailCacheTest, AChangedOrReplacedPictureIsDecodedAnew) {
    const QString photo = WriteJpeg("foto.jpg", {1200, 800}, Qt::blue);
    const QString red = WriteJpeg("röd.jpg", {1200, 800}, Qt::red);
    ASSERT_TRUE(Near(Middle(Tile(photo)), Qt::blue));
    const QFileInfo before(photo);
    // Another picture of the same size in bytes, within the same second.
    ASSERT_EQ(QFileInfo(red).size(), before.size());
    ASSERT_TRUE(QFile::remove(photo));
    ASSERT_TRUE(QFile::copy(red, photo));
    EXPECT_TRUE(Near(Middle(Tile(photo)), Qt::red));
    EXPECT_TRUE(Near(Middle(Tile(photo)), Qt::red)) << "its new thumbnail";
    EXPECT_EQ(Files("large").size(), 1) << "the old one replaced";
}

TEST_F(ThumbnailCacheTest, AThumbnailOfAnotherPictureOrFileIsNeverShown) {
    const QString photo = WriteJpeg("foto.jpg", {1200, 800}, Qt::blue);
    const FileStamp stamp = *FileSystem::StampOf(photo);
    const QByteArray uri = QUrl::fromLocalFile(photo).toEncoded();
    const auto texts = [&](const QByteArray& as, const FileStamp& of) {
        return ThumbnailRules::TextsFor(as, of, QSize(1200, 800));
    };
    const struct {
        const char* what;
        QMap<QString, QString> texts;
    } cases[] = {
        {"another picture's URI", texts("file:///spel/annan.jpg", stamp)},
        {"an older file", texts(uri, {stamp.size, stamp.modified - 2000000000LL})},
        {"another size", texts(uri, {stamp.size + 1, stamp.modified})},
        {"no texts", {}},
    };
    for (const auto& c : cases) {
        WritePng(ThumbnailOf(photo), Qt::green, {256, 170}, c.texts);
        EXPECT_TRUE(Near(Middle(Tile(photo)), Qt::blue)) << c.what;
        EXPECT_EQ(TextsOf(ThumbnailOf(photo)), texts(uri, stamp)) << c.what << ": replaced";
    }
    // A current one, such as another program writes, is taken.
    WritePng(ThumbnailOf(photo), Qt::green, {256, 171},
             {{"Thumb::URI", uri}, {"Thumb::MTime", QString::number(stamp.modified / 1000000000)}});
    EXPECT_TRUE(Near(Middle(Tile(photo)), Qt::green));
    // One too small to be drawn on the tile without enlarging it is not.
    WritePng(ThumbnailOf(photo), Qt::green, {128, 85}, texts(uri, stamp));
    EXPECT_TRUE(Near(Middle(Tile(photo)), Qt::blue));
}

TEST_F(ThumbnailCacheTest, ADamagedOrHalfWrittenThumbnailIsReplaced) {
    const QString photo = WriteJpeg("foto.jpg", {1200, 800}, Qt::blue);
    Tile(photo);
    QFile file(ThumbnailOf(photo));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    file.close();
    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"half written", good.left(good.size() / 2)},
        {"cut before its pixels", good.left(good.indexOf("IDAT"))},
        {"damaged pixels", good.left(good.size() - 60) + QByteArray(48, 'x') + good.right(12)},
        {"not a PNG", "not a picture"},
        {"empty", {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.content);
        file.close();
        EXPECT_TRUE(Near(Middle(Tile(photo)), Qt::blue)) << c.what;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), good) << c.what << ": written again";
        file.close();
    }
    // A thumbnail larger than its folder's side is no thumbnail of it.
    WritePng(ThumbnailOf(photo), Qt::green, {4000, 4000},
             ThumbnailRules::TextsFor(QUrl::fromLocalFile(photo).toEncoded(),
                                      *FileSystem::StampOf(photo), QSize(1200, 800)));
    EXPECT_TRUE(Near(Middle(Tile(photo)), Qt::blue));
}

TEST_F(ThumbnailCacheTest, APictureThatCannotBeDecodedIsMarkedUntilItChanges) {
    const QString photo = temp.Write("trasig.jpg", "not a picture");
    EXPECT_EQ(Tile(photo).error, "JPEG error #53");
    EXPECT_EQ(Files(ThumbnailRules::FailFolder()).size(), 1);
    EXPECT_TRUE(Files("large").isEmpty());
    EXPECT_EQ(cache.FindFailure(photo, *FileSystem::StampOf(photo)), "JPEG error #53");
    EXPECT_EQ(Tile(photo).error, "JPEG error #53") << "from its mark";

    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(photo, "JPG"));
    EXPECT_TRUE(Tile(photo).error.isEmpty());
    // A picture that cannot be opened may open later, unchanged: it is not marked.
#ifndef Q_OS_WIN
    if (geteuid() != 0) {
        const QString locked = WriteJpeg("låst.jpg", {300, 200}, Qt::blue);
        ASSERT_TRUE(QFile::setPermissions(locked, QFile::WriteOwner));
        EXPECT_FALSE(Tile(locked).error.isEmpty());
        EXPECT_FALSE(cache.FindFailure(locked, *FileSystem::StampOf(locked)));
    }
#endif
}

TEST_F(ThumbnailCacheTest, ACacheThatCannotBeWrittenLeavesThePicturesAsTheyAre) {
    const QString photo = WriteJpeg("foto.jpg", {1200, 800}, Qt::blue);
    const ImageView::Decoded expected = ThumbnailCache(QString()).DecodeStretched(photo, kTile, 1);
    ASSERT_TRUE(expected.error.isEmpty());
    // A file where the cache folder would be, or where its size folder would be.
    for (const QString& inTheWay : {root, root + "/large"}) {
        QFile::remove(root);
        temp.Write(QDir(temp.Path()).relativeFilePath(inTheWay), "x");
        const ImageView::Decoded tile = Tile(photo);
        EXPECT_TRUE(tile.error.isEmpty()) << inTheWay.toStdString();
        EXPECT_TRUE(Near(Middle(tile), Qt::blue));
        EXPECT_TRUE(QFileInfo(inTheWay).isFile());
    }
#ifndef Q_OS_WIN
    // A full disk: the write fails part of the way, and the thumbnail there before
    // stays whole, with nothing left beside it.
    QDir(root).removeRecursively();
    Tile(photo);
    QFile old(ThumbnailOf(photo));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    const QByteArray before = old.readAll();
    old.close();
    QImage noise(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 256, (x * y) % 256, x ^ y));
        }
    }
    rlimit limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{4096, limit.rlim_max};
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool stored =
        cache.Store(photo, *FileSystem::StampOf(photo), {"large", 256}, noise, QSize(1200, 800));
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(stored);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);
    EXPECT_EQ(Files("large"), QStringList{QFileInfo(old).fileName()});
#endif
}

TEST_F(ThumbnailCacheTest, AStoreReplacesTheThumbnailByRenamingANewFile) {
    const QString photo = WriteJpeg("foto.jpg", {1200, 800}, Qt::blue);
    Tile(photo);
    const QString relative = QDir(temp.Path()).relativeFilePath(ThumbnailOf(photo));
    const ino_t first = temp.Inode(relative);
    QImage green(256, 170, QImage::Format_RGB32);
    green.fill(Qt::green);
    ASSERT_TRUE(
        cache.Store(photo, *FileSystem::StampOf(photo), {"large", 256}, green, QSize(1200, 800)));
    EXPECT_NE(temp.Inode(relative), first) << "a new file, never the old one written over";
    EXPECT_EQ(Files("large").size(), 1);
    EXPECT_TRUE(Near(Middle(Tile(photo)), Qt::green));
}

TEST_F(ThumbnailCacheTest, NoCacheForATileLargerThanAnyThumbnailOrWithoutAFolder) {
    const QString photo = WriteJpeg("foto.jpg", {3000, 2000}, Qt::blue);
    EXPECT_EQ(cache.DecodeStretched(photo, {1100, 600}, 1).image.size(), QSize(1100, 600));
    // A long strip: its thumbnail holds too few rows for a square tile.
    const QString strip = WriteJpeg("remsa.jpg", {4000, 200}, Qt::blue);
    EXPECT_EQ(Tile(strip).image.size(), kTile);
    EXPECT_FALSE(QFileInfo::exists(root));
    const ImageView::Decoded none = ThumbnailCache(QString()).DecodeStretched(photo, kTile, 1);
    EXPECT_EQ(none.image.size(), kTile);
}

}  // namespace
