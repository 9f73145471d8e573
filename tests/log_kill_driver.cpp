// Plays a session without end into the session log, as fast as a child never
// could, until it is killed: pomilo_log_kill_driver LOGFILE. Prints "ready" and the
// moment the session began (milliseconds since the epoch) once the log is open.
#include "library/PlayEvents.h"
#include "log/LogWriter.h"
#include "log/SessionRecorder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pomilo_log_kill_driver LOGFILE\n");
        return 2;
    }
    LogWriter writer(QString::fromLocal8Bit(argv[1]));
    PlayEvents events;
    SessionRecorder recorder(
        events, [&writer](LogStore::Op op) { writer.Add(std::move(op)); },
        [] { return QStringLiteral("Ada"); });
    const qint64 began = QDateTime::currentMSecsSinceEpoch();
    events.Begin(PlayEvents::Mode::Bildspel, QStringLiteral("/spel/Djur"));
    events.Shown(QStringLiteral("katt.jpg"));
    writer.Drain();
    std::printf("ready %lld\n", static_cast<long long>(began));
    std::fflush(stdout);
    int n = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (int i = 0; i < 5; ++i, ++n) {
            events.Input(PlayEvents::Kind::Press, PlayEvents::Device::Keyboard,
                         QStringLiteral("VK_SPACE"));
            events.Gate(n % 2 == 0);
            if (n % 2 == 0) {
                events.Shown(QStringLiteral("bild %1.jpg").arg(n % 40));
            }
            events.Settle();
        }
    });
    timer.start(1);
    return QCoreApplication::exec();
}
