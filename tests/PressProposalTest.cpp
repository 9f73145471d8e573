#include "settings/PressProposal.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Span {
    qint64 down;
    qint64 up;
};

// Presses as the test records them.
QList<PressRecording::Press> Record(const std::vector<Span>& spans) {
    PressRecording recording;
    for (const Span& span : spans) {
        recording.Down(1, span.down);
        recording.Up(1, span.up);
    }
    return recording.Presses();
}

// Ten presses `every` ms apart, each held `held` ms, the first held `first`.
std::vector<Span> Even(qint64 every, qint64 held, qint64 first) {
    std::vector<Span> spans;
    for (int n = 0; n < 10; ++n) {
        spans.push_back({n * every, n * every + (n == 0 ? first : held)});
    }
    return spans;
}

TEST(PressProposal, FromRecordedPresses) {
    struct Case {
        const char* what;
        std::vector<Span> spans;
        int acceptMs;
        int keyTime;
        const char* inReason;
    };
    std::vector<Span> bouncing = Even(1000, 300, 300);
    bouncing.insert(bouncing.begin() + 1, {320, 340});  // 20 ms, 20 ms after the first
    std::vector<Span> longBounce = Even(1000, 100, 100);
    longBounce.insert(longBounce.begin() + 1, {130, 200});  // held 70 ms
    std::vector<Span> lateBounce = Even(300, 100, 100);
    lateBounce.insert(lateBounce.begin() + 1, {130, 250});  // held 120 ms, 130 ms on
    std::vector<Span> quicker = Even(1000, 300, 300);
    quicker[5] = {4900, 5200};  // 900 ms after the one before
    const Case cases[] = {
        {"even presses", Even(1000, 300, 240), 120, 500,
         "Det kortaste trycket hölls 240 ms: med 120 ms hålltid"},
        {"the quickest repeat", quicker, 150, 400, "Som tätast kom ett nytt tryck efter 900 ms"},
        {"clicks", Even(700, 30, 30), 0, 300, "Trycken var mycket korta (det kortaste 30 ms)"},
        {"just long enough to filter", Even(700, 40, 40), 20, 300, "med 20 ms hålltid"},
        {"long holds", Even(3000, 2000, 2000), 500, 1000, "med 1000 ms minsta tid"},
        {"quick presses", Even(150, 60, 60), 30, 100, "med 100 ms minsta tid"},
        {"a short bounce", bouncing, 150, 500, "1 tryck kom inom 50 ms efter det förra"},
        {"a bounce held longer than half a press", longBounce, 80, 500,
         "De hölls upp till 70 ms: med 80 ms hålltid räknas de inte."},
        {"a bounce held as long as a press", lateBounce, 50, 200,
         "kom upp till 130 ms efter trycket: med 200 ms minsta tid"},
        {"one press", {{0, 400}}, 200, 100, "hölls 400 ms"},
        {"none", {}, 0, 100, "Inga tryck att utgå från."},
    };
    for (const Case& c : cases) {
        const PressProposal proposal = PressProposal::From(Record(c.spans));
        EXPECT_EQ(proposal.acceptMs, c.acceptMs) << c.what;
        EXPECT_EQ(proposal.keyTime, c.keyTime) << c.what;
        EXPECT_TRUE(proposal.reason.contains(QString::fromUtf8(c.inReason)))
            << c.what << ": " << proposal.reason.toStdString();
    }
}

TEST(PressProposal, TheWholeReasonForCleanPresses) {
    const PressProposal proposal = PressProposal::From(Record(Even(1000, 300, 240)));
    EXPECT_EQ(proposal.reason,
              QStringLiteral("Det kortaste trycket hölls 240 ms: med 120 ms hålltid räknas alla "
                             "tryck men inte snuddar som är kortare. Kontakten studsade inte. Som "
                             "tätast kom ett nytt tryck efter 1000 ms: med 500 ms minsta tid "
                             "mellan tangenter räknas alla."));
}

}  // namespace
