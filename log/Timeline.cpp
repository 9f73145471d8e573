#include "log/Timeline.h"

#include <algorithm>

Timeline Timeline::Of(const std::vector<PlayEvents::Event>& events, qint64 durationMs) {
    using Kind = PlayEvents::Kind;
    Timeline timeline;
    timeline.length = durationMs;
    for (const PlayEvents::Event& event : events) {
        timeline.length = std::max(timeline.length, event.timeMs);
    }
    for (const PlayEvents::Event& event : events) {
        if (event.kind == Kind::Picture) {
            if (!timeline.bands.empty()) {
                timeline.bands.back().to = event.timeMs;
            }
            timeline.bands.push_back({event.timeMs, timeline.length, event.picture});
        } else if (event.kind != Kind::Release) {
            QString text = event.kind == Kind::Timed ? QStringLiteral("timed") : event.input;
            if (event.outcome == PlayEvents::Outcome::Refused) {
                text += QStringLiteral(" (") + PlayEvents::Name(event.reason) + QLatin1Char(')');
            }
            timeline.marks.push_back({event.timeMs, event.kind, event.outcome, text});
        }
    }
    return timeline;
}
