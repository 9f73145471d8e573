#include "maker/GameDraft.h"
#include "maker/StripChoice.h"

#include <gtest/gtest.h>

namespace {

// A draft of the pictures `titles`, whose ids are 1, 2, 3...
GameDraft Draft(std::initializer_list<const char*> titles) {
    GameDraft draft(QStringLiteral("/spel"));
    for (const char* title : titles) {
        draft.Converted(draft.AddConverting(QStringLiteral("/foton/%1.png").arg(title)), "JPEG");
    }
    return draft;
}

TEST(StripChoiceTest, TheChosenPictureStaysOrTheOneNowInItsPlaceIsChosen) {
    GameDraft three = Draft({"a", "b", "c"});
    GameDraft two = three;
    two.Remove(1);  // b
    const struct {
        const GameDraft* draft;
        int chosen;
        int index;
        int kept;
    } cases[] = {
        {&three, 2, 1, 2},                   // still there
        {&two, 2, 1, 3},                     // removed: the one now in its place
        {&two, 3, 2, 3},   {&two, 0, 2, 3},  // beyond the end: the last
        {&two, 0, -1, 1},                    // none chosen: the first
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripChoice::Kept(*c.draft, c.chosen, c.index), c.kept)
            << c.chosen << " at " << c.index;
    }
    EXPECT_EQ(StripChoice::Kept(GameDraft(QStringLiteral("/spel")), 1, 0), 0);
}

// After "Ångra" a picture that came back is chosen, the first of them; otherwise
// as before.
TEST(StripChoiceTest, AfterAngraAPictureThatCameBackIsChosen) {
    GameDraft draft = Draft({"a", "b", "c"});
    const std::vector<int> all = StripChoice::Ids(draft);
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(StripChoice::AfterUndo(draft, {1, 3}, 3, 1), 2);
    EXPECT_EQ(StripChoice::AfterUndo(draft, {3}, 3, 0), 1);
    EXPECT_EQ(StripChoice::AfterUndo(draft, all, 3, 2), 3);
    EXPECT_EQ(StripChoice::AfterUndo(Draft({"a"}), {1, 2}, 2, 1), 1);
}

}  // namespace
