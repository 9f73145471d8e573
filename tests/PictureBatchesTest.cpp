#include "maker/DraftHistory.h"
#include "maker/GameDraft.h"
#include "maker/PictureBatches.h"

#include <gtest/gtest.h>

namespace {

// Two batches added one after the other: the counts run over both, a batch ends
// once none of its pictures is being added, also when its pictures were removed,
// and not while "Ångra" would bring one back still being added.
TEST(PictureBatchesTest, BatchesAreCountedTogetherAndEndWhenNoneOfTheirPicturesIsAdded) {
    GameDraft draft(QStringLiteral("/spel"));
    DraftHistory history;
    PictureBatches batches;
    const int a = draft.AddConverting("/foton/a.png");
    const int b = draft.AddConverting("/foton/b.png");
    const int first = batches.Start({a, b});
    history.Remember(draft);
    const int c = draft.AddConverting("/foton/c.png");
    const int second = batches.Start({c});
    EXPECT_NE(first, second);
    EXPECT_TRUE(batches.Running());
    EXPECT_EQ(batches.Progress(), QStringLiteral("Lägger till bilder: 0 av 3"));

    const struct {
        int id;
        const char* problem;  // empty when the picture was read
        std::vector<int> ended;
        const char* progress;
    } steps[] = {
        {b, "", {}, "Lägger till bilder: 1 av 3"},
        {c, "Bilden \"c.png\" kunde inte läsas.", {second}, "Lägger till bilder: 2 av 3"},
        {a, "", {first}, "Lägger till bilder: 3 av 3"},
    };
    for (const auto& step : steps) {
        batches.Took(QString::fromUtf8(step.problem));
        if (*step.problem != '\0') {
            draft.Failed(step.id);
            history.Failed(step.id);
        } else {
            draft.Converted(step.id, "JPEG");
            history.Converted(step.id, "JPEG");
        }
        EXPECT_EQ(batches.EndOver(draft, history), step.ended) << step.id;
        EXPECT_EQ(batches.Progress(), QString::fromUtf8(step.progress));
    }
    EXPECT_FALSE(batches.Running());
    const PictureBatches::Outcome outcome = batches.Finish();
    EXPECT_EQ(outcome.status, QStringLiteral("2 bilder lades till."));
    EXPECT_EQ(outcome.failed, QStringLiteral("De här bilderna kunde inte läggas till:\n\n"
                                             "Bilden \"c.png\" kunde inte läsas."));
    EXPECT_EQ(batches.Progress(), QStringLiteral("Lägger till bilder: 0 av 0"));

    // A batch whose picture was removed ends only once "Ångra" could not bring it
    // back still being added.
    const int d = draft.AddConverting("/foton/d.png");
    batches.Start({d});
    history.Remember(draft);
    draft.Remove(draft.IndexOf(d));
    EXPECT_TRUE(batches.EndOver(draft, history).empty());
    batches.Took(QString());
    history.Converted(d, "JPEG");
    EXPECT_EQ(batches.EndOver(draft, history).size(), 1u);
    const PictureBatches::Outcome one = batches.Finish();
    EXPECT_EQ(one.status, QStringLiteral("1 bild lades till."));
    EXPECT_TRUE(one.failed.isEmpty());
}

}  // namespace
