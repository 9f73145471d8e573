#include "maker/DraftHistory.h"

#include <gtest/gtest.h>

namespace {

// The strip of a draft as text: each picture's title, "*" when it has a sound, "?"
// while it is converting.
QString Strip(const GameDraft& draft) {
    QStringList pictures;
    for (const GameDraft::Picture& picture : draft.Pictures()) {
        pictures.append(picture.title + (picture.HasSound() ? "*" : "") +
                        (picture.converting ? "?" : ""));
    }
    return pictures.join('|');
}

TEST(DraftHistoryTest, TakesEachChangeOfTheStripBackLastFirstUntilTheDraftIsAsItWas) {
    GameDraft draft(QStringLiteral("/bibliotek"));
    DraftHistory history;
    QStringList seen;  // the strip before each change
    const auto change = [&](const std::function<void()>& step) {
        seen.append(Strip(draft));
        history.Remember(draft);
        step();
    };
    int dog = 0;
    int cat = 0;
    change([&] {
        dog = draft.AddConverting(QStringLiteral("/foton/hund.png"));
        cat = draft.AddConverting(QStringLiteral("/foton/katt.png"));
    });
    draft.Converted(dog, "hund");
    history.Converted(dog, "hund");
    change([&] { draft.Rename(0, QStringLiteral("Hunden")); });
    change([&] { draft.SetSound(0, "voff"); });
    change([&] { draft.Move(0, 1); });
    change([&] { draft.Remove(0); });
    // The cat, removed, is converted meanwhile: it comes back converted.
    draft.Converted(cat, "katt");
    history.Converted(cat, "katt");
    change([&] { draft.RemoveSound(0); });
    EXPECT_EQ(Strip(draft), "Hunden");
    EXPECT_EQ(seen, QStringList({"", "hund|katt?", "Hunden|katt?", "Hunden*|katt?", "katt?|Hunden*",
                                 "Hunden*"}));

    for (qsizetype step = seen.size() - 1; step >= 0; --step) {
        ASSERT_FALSE(history.Empty());
        history.Undo(draft);
        EXPECT_EQ(Strip(draft), QString(seen[step]).remove('?')) << step;
    }
    EXPECT_TRUE(history.Empty());
    EXPECT_FALSE(draft.Modified());
    // An id once given is not given again, so nothing on its way to the old picture
    // reaches a new one.
    const int next = draft.AddConverting(QStringLiteral("/foton/fisk.png"));
    EXPECT_NE(next, dog);
    EXPECT_NE(next, cat);
}

TEST(DraftHistoryTest, APictureThatFailsLeavesEveryDraftAndOneConvertingIsSeenInThem) {
    GameDraft draft(QStringLiteral("/bibliotek"));
    DraftHistory history;
    const int bad = draft.AddConverting(QStringLiteral("/foton/trasig.png"));
    const int good = draft.AddConverting(QStringLiteral("/foton/sol.png"));
    history.Remember(draft);
    draft.Remove(draft.IndexOf(bad));
    draft.Remove(draft.IndexOf(good));
    EXPECT_TRUE(history.Converting(bad));
    history.Failed(bad);
    EXPECT_FALSE(history.Converting(bad));
    history.Undo(draft);
    EXPECT_EQ(Strip(draft), "sol?");
    EXPECT_FALSE(history.Converting(good));  // no draft to go back to holds it
}

}  // namespace
