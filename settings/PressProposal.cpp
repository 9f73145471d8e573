#include "settings/PressProposal.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace {

using Press = PressRecording::Press;

// The play windows' gate counts in ticks of 100 ms: with a key time of k it stays
// shut for whole ticks while 100 x n is not more than k + 1.
constexpr int kTick = 100;
// An acceptance time below this filters nothing that a hand does.
constexpr int kLeastAcceptMs = 20;

qint64 Down(qint64 value, int step) {
    return value / step * step;
}

// The key time that keeps the gate shut for longer than `ms` after a press.
qint64 KeyTimeOver(qint64 ms) {
    return (ms / kTick + 1) * kTick;
}

}  // namespace

PressProposal PressProposal::From(const QList<Press>& presses) {
    PressProposal proposal;
    qint64 shortest = std::numeric_limits<qint64>::max();
    qint64 quickest = std::numeric_limits<qint64>::max();
    qint64 longestBounce = -1;
    const Press* last = nullptr;
    int real = 0;
    int bounces = 0;
    for (const Press& press : presses) {
        if (press.up < 0) {
            continue;
        }
        if (press.bounce) {
            ++bounces;
            longestBounce = std::max(longestBounce, press.Held());
            continue;
        }
        ++real;
        shortest = std::min(shortest, press.Held());
        if (last != nullptr) {
            quickest = std::min(quickest, press.down - last->down);
        }
        last = &press;
    }
    if (real == 0) {
        proposal.reason = QStringLiteral("Inga tryck att utgå från.");
        return proposal;
    }

    QStringList reason;
    qint64 accept = std::min<qint64>(kMostAcceptMs, Down(shortest / 2, 10));
    if (accept < kLeastAcceptMs) {
        accept = 0;
        reason << QStringLiteral(
                      "Trycken var mycket korta (det kortaste %1 ms), så ingen "
                      "hålltid föreslås.")
                      .arg(shortest);
    } else {
        reason << QStringLiteral(
                      "Det kortaste trycket hölls %1 ms: med %2 ms hålltid räknas "
                      "alla tryck men inte snuddar som är kortare.")
                      .arg(shortest)
                      .arg(accept);
    }
    if (bounces == 0) {
        reason << QStringLiteral("Kontakten studsade inte.");
    } else {
        reason << QStringLiteral("%1 tryck kom inom %2 ms efter det förra och är studsar.")
                      .arg(bounces)
                      .arg(PressRecording::kBounceMs);
        const qint64 over = Down(longestBounce, 10) + 10;
        if (longestBounce >= accept && over < shortest) {
            accept = over;
            reason << QStringLiteral(
                          "De hölls upp till %1 ms: med %2 ms hålltid räknas de "
                          "inte.")
                          .arg(longestBounce)
                          .arg(accept);
        }
    }

    // A bounce that lasts as long as the acceptance time counts like a press; the
    // gate must still be shut when it does.
    qint64 lateBounce = -1;
    const Press* owner = nullptr;
    for (const Press& press : presses) {
        if (!press.bounce) {
            owner = &press;
        } else if (owner != nullptr && press.up >= 0 && press.Held() >= accept) {
            lateBounce = std::max(lateBounce, press.down - owner->down);
        }
    }
    qint64 keyTime = 100;
    if (real >= 2) {
        keyTime = std::clamp<qint64>(Down(quickest / 2, kTick), 100, kMostKeyTime);
    }
    if (lateBounce >= 0 && KeyTimeOver(lateBounce) > keyTime) {
        keyTime = KeyTimeOver(lateBounce);
        reason << QStringLiteral(
                      "Studsar som hölls lika länge som hålltiden kom upp till %1 ms "
                      "efter trycket: med %2 ms minsta tid mellan tangenter räknas "
                      "de inte.")
                      .arg(lateBounce)
                      .arg(keyTime);
    } else if (real >= 2) {
        reason << QStringLiteral(
                      "Som tätast kom ett nytt tryck efter %1 ms: med %2 ms minsta "
                      "tid mellan tangenter räknas alla.")
                      .arg(quickest)
                      .arg(keyTime);
    }
    proposal.acceptMs = int(accept);
    proposal.keyTime = int(keyTime);
    proposal.reason = reason.join(QLatin1Char(' '));
    return proposal;
}
