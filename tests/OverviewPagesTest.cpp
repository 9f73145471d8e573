#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "library/FolderWalk.h"
#include "overview/OverviewPages.h"
#include "overview/TilePictures.h"
#include "platform/Failure.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>
#include <QFile>
#include <array>

namespace {

// Tiles that record which file each one shows. A file whose name starts with
// "trasig" does not load.
class FakeTiles : public TilePictures {
public:
    void Prepare(const QStringList& fileNames) override { prepared = fileNames; }
    void LoadStaging(const QString& fileName) override {
        loads.append(fileName);
        staging.clear();
        if (fileName.section('/', -1).startsWith(QLatin1String("trasig"))) {
            throw Failure(QStringLiteral("JPEG error #53"));
        }
        staging = fileName;
    }
    void CopyStaging(int tile) override { shown[tile - 1] = staging; }
    void Clear(int tile) override { shown[tile - 1].clear(); }

    QString staging;
    std::array<QString, OverviewPages::kTileCount> shown;
    QStringList loads;
    QStringList prepared;
};

class OverviewPagesTest : public testing::Test {
protected:
    OverviewPagesTest() : pages(settings, tiles) {
        settings.SetText(Setting::ComboBoxTextColor, QStringLiteral("clRed"));
    }

    // Game folders 1 to `count`, named "Spel01" on; each holds "p.jpg" unless it is
    // one of `withoutPicture`. The list's cursor is put on the first, as the window
    // does.
    void MakeFolders(int count, const QList<int>& withoutPicture = {}) {
        for (int n = 1; n <= count; ++n) {
            const QString folder = Folder(n);
            if (withoutPicture.contains(n)) {
                temp.Write(folder + "/bara.bmp");
            } else {
                temp.Write(folder + "/p.jpg");
            }
            pages.ListBoxDir.Add(temp.PathOf(folder));
        }
        pages.ListBoxDir.SetItemIndex(0);
    }

    static QString Folder(int n) {
        return QStringLiteral("Spel%1").arg(n, 2, 10, QLatin1Char('0'));
    }

    // The folder numbers of tiles 1 to 9 (0 for an empty tile), checking that each
    // tile's picture, path and caption belong together.
    QList<int> Page() const {
        QList<int> numbers;
        for (int tile = 1; tile <= OverviewPages::kTileCount; ++tile) {
            const OverviewPages::Tile& shown = pages.TileAt(tile);
            if (shown.Caption.isEmpty()) {
                EXPECT_TRUE(shown.Hint.isEmpty()) << "tile " << tile;
                EXPECT_TRUE(tiles.shown[tile - 1].isEmpty()) << "tile " << tile;
                numbers.append(0);
                continue;
            }
            EXPECT_EQ(shown.Hint, temp.PathOf(shown.Caption)) << "tile " << tile;
            EXPECT_EQ(tiles.shown[tile - 1], shown.Hint + "/p.jpg") << "tile " << tile;
            numbers.append(shown.Caption.mid(4).toInt());
        }
        return numbers;
    }

    void Click(void (OverviewPages::*handler)()) {
        Platform::Guard([this, handler] { (pages.*handler)(); });
    }

    RecordingPlatform platform;
    TempFolder temp;
    Settings settings;
    FakeTiles tiles;
    OverviewPages pages;
};

TEST_F(OverviewPagesTest, NineFoldersFillOnePageColumnByColumn) {
    MakeFolders(9);
    Click(&OverviewPages::LoadFile);
    EXPECT_EQ(Page(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(pages.NextEnabled());
    EXPECT_EQ(pages.ListBoxDir.ItemIndex(), 8);
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(OverviewPagesTest, TenthFolderIsLoadedBeforeThePageCountsAsFull) {
    MakeFolders(10);
    pages.SetStartEnabled(false);
    Click(&OverviewPages::LoadFile);
    EXPECT_EQ(Page(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(tiles.loads.size(), 10);
    EXPECT_EQ(pages.ListBoxDir.ItemIndex(), 9);
    EXPECT_TRUE(pages.NextEnabled());

    Click(&OverviewPages::BitBtn1Click);
    EXPECT_EQ(Page(), QList<int>({10, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(pages.NextEnabled());
    EXPECT_TRUE(pages.StartEnabled());

    Click(&OverviewPages::BitBtn2Click);
    EXPECT_EQ(Page(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(pages.StartEnabled());
    EXPECT_TRUE(pages.NextEnabled());
}

struct GapCase {
    int count;
    QList<int> withoutPicture;
    QList<int> first;
    bool nextAfterFirst;
    QList<int> second;
};

class PagesWithGaps : public OverviewPagesTest, public testing::WithParamInterface<GapCase> {};

TEST_P(PagesWithGaps, FoldersWithoutJpegGetNoTile) {
    const GapCase& c = GetParam();
    MakeFolders(c.count, c.withoutPicture);
    Click(&OverviewPages::LoadFile);
    EXPECT_EQ(Page(), c.first);
    EXPECT_EQ(pages.NextEnabled(), c.nextAfterFirst);
    if (c.nextAfterFirst) {
        Click(&OverviewPages::BitBtn1Click);
        EXPECT_EQ(Page(), c.second);
        EXPECT_FALSE(pages.NextEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, PagesWithGaps,
    testing::Values(
        // The third and the seventh of twelve have no picture.
        GapCase{12, {3, 7}, {1, 2, 4, 5, 6, 8, 9, 10, 11}, true, {12, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Only the first nine of ten have one: the fill went through the last folder.
        GapCase{10, {10}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, false, {}},
        // The first nine and the eleventh of eleven.
        GapCase{11, {10}, {1, 2, 3, 4, 5, 6, 7, 8, 9}, true, {11, 0, 0, 0, 0, 0, 0, 0, 0}}));

TEST_F(OverviewPagesTest, PicturesOfAFillAreAnnouncedAhead) {
    MakeFolders(12, {3, 7});
    Click(&OverviewPages::LoadFile);
    QStringList expected;
    for (int n : {1, 2, 4, 5, 6, 8, 9, 10, 11, 12}) {
        expected.append(temp.PathOf(Folder(n) + "/p.jpg"));
    }
    EXPECT_EQ(tiles.prepared, expected);
    EXPECT_EQ(tiles.loads, expected);
}

TEST_F(OverviewPagesTest, EmptyListOnlySwitchesStart) {
    pages.SetStartEnabled(false);
    Click(&OverviewPages::LoadFile);
    EXPECT_TRUE(pages.NextEnabled());
    Click(&OverviewPages::BitBtn1Click);
    EXPECT_TRUE(pages.NextEnabled());
    EXPECT_TRUE(pages.StartEnabled());
    Click(&OverviewPages::BitBtn2Click);
    EXPECT_TRUE(pages.NextEnabled());
    EXPECT_FALSE(pages.StartEnabled());
    EXPECT_EQ(Page(), QList<int>(OverviewPages::kTileCount, 0));
    EXPECT_TRUE(tiles.loads.isEmpty());
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(OverviewPagesTest, FolderNamedLikeAPictureIsPassedOver) {
    temp.MakeDir("Spel/x.jpg");
    temp.Write("Spel/b.jpg");
    pages.ListBoxDir.Add(temp.PathOf("Spel"));
    pages.ListBoxDir.SetItemIndex(0);
    Click(&OverviewPages::LoadFile);
    EXPECT_EQ(tiles.shown[0], temp.PathOf("Spel/b.jpg"));
    EXPECT_EQ(pages.TileAt(1).Caption, "Spel");
}

// A tile shows the picture that its game starts with, whatever order the folder's
// listing gives: the first of the start window's sorted picture list, ".bmp" files
// included. A folder still earns a tile only by a ".jpg" file.
TEST_F(OverviewPagesTest, ATileShowsThePictureItsGameStartsWith) {
    const struct {
        QStringList files;  // in the order they are written
        const char* cover;  // empty for no tile
    } cases[] = {
        {{"Zebra.jpg", "mus.jpg", "Apa.JPG", "katt.jpg"}, "Apa.JPG"},
        {{"b.jpg", "A.bmp", "c.jpg"}, "A.bmp"},
        {{"ljud.wav", "Ö.jpg", "0.wav"}, "Ö.jpg"},
        {{"a.bmp", "b.bmp"}, ""},
    };
    for (const auto& c : cases) {
        const TempFolder folder;
        for (const QString& file : c.files) {
            folder.Write("Spel/" + file);
        }
        OverviewPages fresh(settings, tiles);
        fresh.ListBoxDir.Add(folder.PathOf("Spel"));
        fresh.ListBoxDir.SetItemIndex(0);
        tiles.shown.fill(QString());
        Platform::Guard([&fresh] { fresh.LoadFile(); });
        const QString cover = QString::fromUtf8(c.cover);
        EXPECT_EQ(tiles.shown[0], cover.isEmpty() ? QString() : folder.PathOf("Spel/" + cover))
            << c.files.join(' ').toStdString();
    }
    EXPECT_TRUE(platform.failures.isEmpty());
}

// The game maker keeps the originals it converted in a game's "Originalfiler": the
// walk lists that folder as every other, and it gets no tile, for it holds no
// picture the player lists.
TEST_F(OverviewPagesTest, TheOriginalsOfAConvertedGameGetNoTile) {
    temp.Write("Spel01/p.jpg");
    for (const char* original : {"Boll.png", "Foto.jpeg", "Foto.JPE", "Bild.heic", "Bild.tiff"}) {
        temp.Write(QStringLiteral("Spel01/Originalfiler/") + original);
    }
    temp.Write("Spel02/p.jpg");
    Platform::Guard([this] { FolderWalk::ListDir(temp.Path(), pages.ListBoxDir); });
    EXPECT_EQ(pages.ListBoxDir.Items(),
              QStringList({temp.PathOf("Spel01"), temp.PathOf("Spel01/Originalfiler"),
                           temp.PathOf("Spel02")}));
    pages.ListBoxDir.SetItemIndex(0);
    Click(&OverviewPages::LoadFile);
    EXPECT_EQ(Page(), QList<int>({1, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(OverviewPagesTest, CaptionColourIsReadForEveryTile) {
    const struct {
        const char* text;
        ColorValue color;
    } cases[] = {{"clBlue", 0xFF0000},
                 {"CLBLUE", 0xFF0000},
                 {"$FF0000", 0xFF0000},
                 {"clWindowText", clWindowText}};
    MakeFolders(2);
    for (const auto& c : cases) {
        settings.SetText(Setting::ComboBoxTextColor, c.text);
        Click(&OverviewPages::BitBtn2Click);
        EXPECT_EQ(pages.TileAt(1).Color, c.color) << c.text;
        EXPECT_EQ(pages.TileAt(2).Color, c.color) << c.text;
    }
    EXPECT_TRUE(platform.failures.isEmpty());
}

TEST_F(OverviewPagesTest, ColourThatIsNoColourEndsTheFillAtTheFirstTile) {
    MakeFolders(12, {1});
    Click(&OverviewPages::LoadFile);
    ASSERT_EQ(Page(), QList<int>({2, 3, 4, 5, 6, 7, 8, 9, 10}));

    settings.SetText(Setting::ComboBoxTextColor, "lila");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Click(&OverviewPages::BitBtn1Click);
        EXPECT_EQ(platform.failures.takeFirst(), "'lila' is not a valid integer value.");
        // Tile 1 has the picture and the path of folder 11 but no caption.
        EXPECT_EQ(tiles.shown[0], temp.PathOf(Folder(11) + "/p.jpg"));
        EXPECT_EQ(pages.TileAt(1).Hint, temp.PathOf(Folder(11)));
        EXPECT_TRUE(pages.TileAt(1).Caption.isEmpty());
        for (int tile = 2; tile <= OverviewPages::kTileCount; ++tile) {
            EXPECT_TRUE(tiles.shown[tile - 1].isEmpty()) << tile;
        }
        EXPECT_EQ(pages.ListBoxDir.ItemIndex(), 10);
        EXPECT_TRUE(pages.NextEnabled());
    }

    // "<< Start <<" does not clear: the same failure at folder 2, the rest as it was.
    Click(&OverviewPages::BitBtn2Click);
    EXPECT_EQ(platform.failures.takeFirst(), "'lila' is not a valid integer value.");
    EXPECT_EQ(tiles.shown[0], temp.PathOf(Folder(2) + "/p.jpg"));
    EXPECT_EQ(pages.ListBoxDir.ItemIndex(), 1);
}

TEST_F(OverviewPagesTest, PictureThatCannotBeLoadedEndsTheFill) {
    MakeFolders(5);
    temp.Write(Folder(3) + "/trasig.jpg");
    temp.Write(Folder(5) + "/trasig.jpg");
    QFile::remove(temp.PathOf(Folder(3) + "/p.jpg"));
    QFile::remove(temp.PathOf(Folder(5) + "/p.jpg"));

    Click(&OverviewPages::LoadFile);
    EXPECT_EQ(platform.failures, QStringList({"JPEG error #53."}));
    EXPECT_EQ(Page(), QList<int>({1, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(pages.ListBoxDir.ItemIndex(), 2);
    EXPECT_TRUE(pages.NextEnabled());

    // The next page starts at the same folder and meets the same failure.
    Click(&OverviewPages::BitBtn1Click);
    EXPECT_EQ(platform.failures.size(), 2);
    EXPECT_EQ(Page(), QList<int>(OverviewPages::kTileCount, 0));
    EXPECT_EQ(pages.ListBoxDir.ItemIndex(), 2);

    // Failing at the last folder leaves nothing to go on to.
    pages.ListBoxDir.SetItemIndex(3);
    Click(&OverviewPages::BitBtn1Click);
    EXPECT_EQ(platform.failures.size(), 3);
    EXPECT_EQ(Page(), QList<int>({4, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(pages.NextEnabled());
}

TEST_F(OverviewPagesTest, FailureOfTheLookAheadIsReportedWithAFullPage) {
    MakeFolders(11);
    temp.Write(Folder(10) + "/trasig.jpg");
    QFile::remove(temp.PathOf(Folder(10) + "/p.jpg"));
    Click(&OverviewPages::LoadFile);
    EXPECT_EQ(Page(), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(platform.failures, QStringList({"JPEG error #53."}));
    EXPECT_TRUE(pages.NextEnabled());
}

}  // namespace
