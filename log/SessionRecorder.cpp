#include "log/SessionRecorder.h"

#include "library/PlayEvents.h"

SessionRecorder::SessionRecorder(PlayEvents& events, Sink sink, std::function<QString()> player,
                                 QObject* parent)
    : QObject(parent) {
    using Op = LogStore::Op;
    connect(&events, &PlayEvents::SessionBegun, this,
            [sink, player](int id, const PlayEvents::Session& session) {
                Op op;
                op.type = Op::Type::Begin;
                op.session = id;
                op.begun = session;
                op.player = player();
                sink(std::move(op));
            });
    connect(&events, &PlayEvents::Happened, this, [sink](int id, const PlayEvents::Event& event) {
        Op op;
        op.type = Op::Type::Event;
        op.session = id;
        op.event = event;
        sink(std::move(op));
    });
    connect(&events, &PlayEvents::SessionEnded, this,
            [sink](int id, qint64 durationMs, const QString& how) {
                Op op;
                op.type = Op::Type::End;
                op.session = id;
                op.durationMs = durationMs;
                op.how = how;
                sink(std::move(op));
            });
}
