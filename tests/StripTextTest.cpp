#include "maker/StripText.h"

#include <gtest/gtest.h>

namespace {

GameDraft::Picture Picture(const char* title) {
    GameDraft::Picture picture;
    picture.title = QString::fromUtf8(title);
    return picture;
}

// A picture's item says its title, and on a second line what the save still
// converts; its hint and its spoken name also say when, and whether it has a sound.
TEST(StripTextTest, TheStripSaysTheTitleWhatTheSaveConvertsAndWhetherThereIsASound) {
    GameDraft::Picture plain = Picture("katt");
    GameDraft::Picture sounding = Picture("katt");
    sounding.wav = "RIFF";
    GameDraft::Picture png = Picture("Boll");
    png.original = "/spel/Lek/Boll.png";
    GameDraft::Picture converted = png;
    converted.jpeg = "JPEG";
    GameDraft::Picture mp3 = Picture("hund");
    mp3.soundOriginal = "/spel/Lek/hund.mp3";
    GameDraft::Picture both = png;
    both.soundOriginal = "/spel/Lek/Boll.mp3";
    const struct {
        GameDraft::Picture picture;
        const char* text;
        const char* tip;
        const char* spoken;
    } cases[] = {
        {plain, "katt", "katt (inget ljud)", "katt, inget ljud"},
        {sounding, "katt", "katt (har ett ljud)", "katt, har ett ljud"},
        {png, "Boll\ngörs om till JPEG", "Boll: görs om till JPEG när spelet sparas (inget ljud)",
         "Boll: görs om till JPEG när spelet sparas, inget ljud"},
        {converted, "Boll", "Boll (inget ljud)", "Boll, inget ljud"},
        {mp3, "hund\nljudet görs om", "hund: ljudet görs om när spelet sparas (har ett ljud)",
         "hund: ljudet görs om när spelet sparas, har ett ljud"},
        // The picture's conversion is told first.
        {both, "Boll\ngörs om till JPEG",
         "Boll: görs om till JPEG när spelet sparas (har ett ljud)",
         "Boll: görs om till JPEG när spelet sparas, har ett ljud"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripText::Text(c.picture).toStdString(), c.text);
        EXPECT_EQ(StripText::Tip(c.picture).toStdString(), c.tip);
        EXPECT_EQ(StripText::Spoken(c.picture).toStdString(), c.spoken);
    }
}

}  // namespace
