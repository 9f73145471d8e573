#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "maker/SaveConflict.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Found = SaveConflict::Found;
using Verdict = SaveConflict::Verdict;

TEST(SaveConflictTest, WhatTheLibraryHoldsUnderTheNameIsAFolderOnlyWhenItIsAPlainOne) {
    TempFolder library;
    library.Write("Djur/a.jpg", "A");
    library.Write("fil", "en fil");
    ASSERT_TRUE(QFile::link(library.PathOf("Djur"), library.PathOf("länk")));
    ASSERT_TRUE(QFile::link(library.PathOf("borta"), library.PathOf("död länk")));
    const struct {
        const char* name;
        Found found;
    } cases[] = {{"Djur", Found::Folder},
                 {"fil", Found::Other},
                 {"länk", Found::Other},
                 {"död länk", Found::Other},
                 {"Ny", Found::Nothing}};
    for (const auto& c : cases) {
        EXPECT_EQ(SaveConflict::At(library.Path(), QString::fromUtf8(c.name)), c.found) << c.name;
    }
}

TEST(SaveConflictTest, ABadNameOrOneInTheWayIsRefusedAndATakenFolderIsAsked) {
    const QString file =
        QStringLiteral("Det finns redan en fil som heter \"Djur\". Välj ett annat namn.");
    const QString question = QStringLiteral(
        "Det finns redan ett spel som heter \"Djur\".\n\nVill du ersätta dess bilder och ljud "
        "med det här spelets? Andra filer i mappen behålls.");
    const Verdict free;
    const Verdict refusedFile{Verdict::Refused, file, {}, 0, -1};
    // "Ersätt" replaces; Enter keeps the other game.
    const Verdict ask{Verdict::Ask, question, {"Ersätt", "Avbryt"}, 1, 0};
    const struct {
        const char* name;
        const char* saved;
        Found found;
        Verdict verdict;
    } cases[] = {
        {"Djur", "", Found::Nothing, free},
        {"Djur", "", Found::Folder, ask},
        {"Djur", "Katter", Found::Folder, ask},
        {"Djur", "", Found::Other, refusedFile},
        // The game's own folder is no conflict.
        {"Djur", "Djur", Found::Folder, free},
        {"Djur", "Djur", Found::Other, free},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SaveConflict::Of(c.name, c.saved, c.found), c.verdict)
            << c.name << " " << c.saved << " " << static_cast<int>(c.found);
    }
    for (const char* bad : {"", "..", ".", "a/b"}) {
        const Verdict verdict = SaveConflict::Of(bad, "", Found::Nothing);
        EXPECT_EQ(verdict.kind, Verdict::Refused) << bad;
        EXPECT_FALSE(verdict.text.isEmpty()) << bad;
    }
}

TEST(SaveConflictTest, SettlingTellsOrAsksUnderTheMakersTitle) {
    TempFolder library;
    library.Write("Djur/a.jpg", "A");
    library.Write("fil", "en fil");
    RecordingPlatform platform;
    EXPECT_EQ(SaveConflict::Settle(library.Path(), "Ny", ""), std::optional<bool>(false));
    EXPECT_EQ(SaveConflict::Settle(library.Path(), "fil", ""), std::nullopt);
    EXPECT_EQ(SaveConflict::Settle(library.Path(), "Djur", ""), std::nullopt);  // closed
    platform.answer = [](const QString&, const QStringList& buttons) {
        return static_cast<int>(buttons.indexOf(QString::fromUtf8("Ersätt")));
    };
    EXPECT_EQ(SaveConflict::Settle(library.Path(), "Djur", ""), std::optional<bool>(true));
    EXPECT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.questions.size(), 2);
    EXPECT_EQ(platform.messageTitles + platform.questionTitles, QStringList(3, "Skapa spel"));
}

}  // namespace
