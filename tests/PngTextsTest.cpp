#include "platform/PngTexts.h"

#include <gtest/gtest.h>

namespace {

// A PNG's signature and header chunk for a 1 x 1 grey picture, then its end chunk.
const QByteArray kHeader =
    QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108000000003a7e9b55");
const QByteArray kEnd = QByteArray::fromHex("0000000049454e44ae426082");

TEST(PngTextsTest, KeysWithColonsComeBackAsTheyWereWritten) {
    const QMap<QString, QString> texts = {{"Thumb::URI", "file:///spel/a%20b.jpg"},
                                          {"Thumb::MTime", "1700000000"},
                                          {"Software", QString::fromLatin1("Pomilo")}};
    const QByteArray png = PngTexts::Insert(kHeader + kEnd, texts);
    ASSERT_TRUE(png.startsWith(kHeader));
    ASSERT_TRUE(png.endsWith(kEnd));
    EXPECT_EQ(PngTexts::Read(png), texts);
    EXPECT_EQ(PngTexts::Read(kHeader + kEnd), (QMap<QString, QString>()));
}

TEST(PngTextsTest, AnUncompressedInternationalTextIsRead) {
    // iTXt: key, no compression, language "sv", no translated key, the text; its CRC
    // as zlib's crc32 gives it.
    const QByteArray chunk = QByteArray::fromHex("00000025") + "iTXt" + "Thumb::URI" +
                             QByteArray(3, '\0') + "sv" + QByteArray(2, '\0') +
                             "file:///F%C3%A5r.jpg" + QByteArray::fromHex("c226ea25");
    EXPECT_EQ(PngTexts::Read(kHeader + chunk + kEnd),
              (QMap<QString, QString>{{"Thumb::URI", "file:///F%C3%A5r.jpg"}}));
}

TEST(PngTextsTest, ADamagedOrCutFileHasNoTexts) {
    const QByteArray png = PngTexts::Insert(kHeader + kEnd, {{"Thumb::URI", "file:///a.jpg"}});
    QByteArray wrongCrc = png;
    wrongCrc[kHeader.size() + 10] = 'X';
    const QByteArray cases[] = {
        png.left(png.size() - kEnd.size() - 3),  // cut in its text
        png.left(kHeader.size()),                // cut after the header
        wrongCrc,
        "GIF89a",
        {},
    };
    for (const QByteArray& bytes : cases) {
        EXPECT_FALSE(PngTexts::Read(bytes)) << bytes.toHex().toStdString();
    }
    EXPECT_TRUE(PngTexts::Insert("GIF89a", {{"a", "b"}}).isEmpty());
}

}  // namespace
