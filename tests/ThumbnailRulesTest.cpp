#include "platform/ThumbnailRules.h"

#include <gtest/gtest.h>

namespace {

using Verdict = ThumbnailRules::Verdict;

// 2023-11-14 22:13:20.250 and its size.
constexpr FileStamp kStamp{12345, 1700000000250000000LL};
const QByteArray kUri = "file:///spel/Djur/katt.jpg";

TEST(ThumbnailRulesTest, CacheFolderFollowsTheEnvironment) {
    const struct {
        const char* xdg;
        const char* home;
        const char* root;
    } cases[] = {
        {"/var/cache/anna", "/home/anna", "/var/cache/anna/thumbnails"},
        {"/var/cache/anna/", "/home/anna", "/var/cache/anna/thumbnails"},
        {"", "/home/anna", "/home/anna/.cache/thumbnails"},
        {"cache", "/home/anna", "/home/anna/.cache/thumbnails"},  // not a full path
        {"", "", ""},
        {"", "anna", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThumbnailRules::CacheRoot(c.xdg, c.home), QString(c.root)) << c.xdg << c.home;
    }
}

TEST(ThumbnailRulesTest, SizeFolderIsTheSmallestThatCoversTheDrawnPixels) {
    const struct {
        QSize pixels;
        const char* folder;
        int side;
    } cases[] = {
        {{1, 1}, "normal", 128},        {{128, 128}, "normal", 128},
        {{129, 10}, "large", 256},      {{150, 150}, "large", 256},
        {{300, 300}, "x-large", 512},   {{100, 512}, "x-large", 512},
        {{600, 600}, "xx-large", 1024}, {{1024, 1024}, "xx-large", 1024},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThumbnailRules::FolderFor(c.pixels),
                  ThumbnailRules::Folder({QString(c.folder), c.side}))
            << c.pixels.width() << "x" << c.pixels.height();
    }
    EXPECT_FALSE(ThumbnailRules::FolderFor(QSize(1025, 10)));
}

TEST(ThumbnailRulesTest, NameIsTheMd5OfThePercentEncodedUri) {
    EXPECT_EQ(ThumbnailRules::Uri("/home/jens/photos/me.png"), "file:///home/jens/photos/me.png");
    EXPECT_EQ(ThumbnailRules::FileName("file:///home/jens/photos/me.png"),
              "c6ee772d9e49320e97ec29a7eb5b1697.png");
    EXPECT_EQ(ThumbnailRules::Uri(QString::fromUtf8("/spel/Får och getter/lamm 1.jpg")),
              "file:///spel/F%C3%A5r%20och%20getter/lamm%201.jpg");
    EXPECT_EQ(ThumbnailRules::Uri("/spel/100%/a#b.jpg"), "file:///spel/100%25/a%23b.jpg");
}

TEST(ThumbnailRulesTest, TextsTellTheCurrentThumbnailFromAStaleOrForeignOne) {
    const QMap<QString, QString> ours = ThumbnailRules::TextsFor(kUri, kStamp, QSize(6000, 4000));
    EXPECT_EQ(ours.value("Thumb::URI"), QString::fromLatin1(kUri));
    EXPECT_EQ(ours.value("Thumb::MTime"), "1700000000");
    EXPECT_EQ(ours.value("Thumb::Size"), "12345");
    EXPECT_EQ(ThumbnailRules::PictureSizeOf(ours), QSize(6000, 4000));

    // What another program writes: the URI and whole seconds, perhaps the size.
    const QMap<QString, QString> other = {{"Thumb::URI", QString::fromLatin1(kUri)},
                                          {"Thumb::MTime", "1700000000"}};
    const auto with = [](QMap<QString, QString> texts, const QString& key, const QString& value) {
        if (value.isNull()) {
            texts.remove(key);
        } else {
            texts.insert(key, value);
        }
        return texts;
    };
    const struct {
        const char* what;
        QMap<QString, QString> texts;
        FileStamp stamp;
        Verdict verdict;
    } cases[] = {
        {"ours, unchanged", ours, kStamp, Verdict::Current},
        {"ours, written again within the second",
         ours,
         {12345, kStamp.modified + 1},
         Verdict::Stale},
        {"ours, a second later", ours, {12345, kStamp.modified + 1000000000}, Verdict::Stale},
        {"ours, another size", ours, {12346, kStamp.modified}, Verdict::Stale},
        {"another program's", other, kStamp, Verdict::Current},
        {"another program's, a second later",
         other,
         {12345, kStamp.modified + 1000000000},
         Verdict::Stale},
        {"with the size", with(other, "Thumb::Size", "12345"), kStamp, Verdict::Current},
        {"with another size", with(other, "Thumb::Size", "999"), kStamp, Verdict::Stale},
        {"a time with a fraction", with(other, "Thumb::MTime", "1700000000.25"), kStamp,
         Verdict::Current},
        {"no time", with(other, "Thumb::MTime", QString()), kStamp, Verdict::Stale},
        {"a time that is no number", with(other, "Thumb::MTime", "gestern"), kStamp,
         Verdict::Stale},
        {"another picture's", with(ours, "Thumb::URI", "file:///spel/Djur/hund.jpg"), kStamp,
         Verdict::Foreign},
        {"the URI in another case", with(ours, "Thumb::URI", "file:///spel/Djur/KATT.jpg"), kStamp,
         Verdict::Foreign},
        {"no URI", with(ours, "Thumb::URI", QString()), kStamp, Verdict::Foreign},
        {"no texts", {}, kStamp, Verdict::Foreign},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThumbnailRules::Check(c.texts, kUri, c.stamp), c.verdict) << c.what;
    }
}

TEST(ThumbnailRulesTest, AFailureMarkCarriesItsMessage) {
    const QMap<QString, QString> mark =
        ThumbnailRules::TextsFor(kUri, kStamp, QSize(), "JPEG error #53");
    EXPECT_EQ(ThumbnailRules::FailureOf(mark), "JPEG error #53");
    EXPECT_FALSE(ThumbnailRules::PictureSizeOf(mark).isValid());
    EXPECT_EQ(ThumbnailRules::Check(mark, kUri, kStamp), Verdict::Current);
    EXPECT_TRUE(ThumbnailRules::FailFolder().startsWith("fail/pomilo-"));
    EXPECT_TRUE(ThumbnailRules::FailureOf(ThumbnailRules::TextsFor(kUri, kStamp, {})).isEmpty());
}

TEST(ThumbnailRulesTest, AThumbnailServesWhereItNeedNotBeEnlarged) {
    const QSize unknown;
    const struct {
        QSize thumbnail;
        QSize picture;
        QSize pixels;
        bool covers;
    } cases[] = {
        {{256, 170}, {6000, 4000}, {150, 150}, true},  // a photo on a tile
        {{170, 256}, {4000, 6000}, {150, 150}, true},  // upright
        {{512, 341}, {6000, 4000}, {300, 300}, true},  // at two pixels to a point
        {{256, 21}, {6000, 500}, {150, 150}, false},   // a long strip: too few rows
        {{100, 80}, {100, 80}, {150, 150}, true},      // a small picture, whole
        {{100, 80}, unknown, {150, 150}, false},       // it cannot be told whether whole
        {{128, 85}, {6000, 4000}, {150, 150}, false},  // another program's, too small
        {{256, 171}, unknown, {150, 150}, true},       // another program's, large enough
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ThumbnailRules::Covers(c.thumbnail, c.picture, c.pixels), c.covers)
            << c.thumbnail.width() << "x" << c.thumbnail.height();
    }
}

}  // namespace
