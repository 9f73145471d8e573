// The session log, off screen:
// (a) what the log adds to an accepted advance on the window thread: 1,000 key
//     presses that each show the next picture of a picture show, timed one by one,
//     with nobody listening to play's reports and with the log written; median and
//     worst of each; and the reports of 1,000 advances alone, told to the log;
// (b) a year of daily sessions (365 sessions, 200,000 events): the size of the
//     database, and the time from opening "Spellogg" to its list and charts drawn,
//     beside the sqlite3 command reading the same rows (the sessions and the last
//     session's events) and all the events.
//
// Run with --write-year=FILE to only write the year's log there.

#include "library/GameLibrary.h"
#include "log/LogStore.h"
#include "log/LogWriter.h"
#include "log/SessionRecorder.h"
#include "log/frmSpellogg.h"
#include "platform/ImageView.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"
#include "play/frmBildSpel.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kAdvances = 1000;
constexpr int kSessions = 365;
constexpr int kEvents = 200000;

struct Figures {
    double median;
    double worst;
};

Figures Of(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples[samples.size() / 2], samples.back()};
}

// The window-thread time of each of kAdvances accepted advances, in microseconds.
std::vector<double> Advances(GameLibrary& library, Settings& settings) {
    TFormBilder window(library, settings);
    window.show();
    QCoreApplication::processEvents();
    std::vector<double> samples;
    QElapsedTimer clock;
    for (int i = 0; i < kAdvances; ++i) {
        window.Rules().InputGate = 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        clock.start();
        QApplication::sendEvent(&window, &press);
        QApplication::sendEvent(&window, &release);
        samples.push_back(clock.nsecsElapsed() / 1000.0);
        QCoreApplication::processEvents();
    }
    window.close();
    return samples;
}

void WriteYear(const QString& file) {
    LogStore store(file);
    if (store.OpenForWriting().state != LogStore::State::Ready) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        std::exit(2);
    }
    using Op = LogStore::Op;
    QHash<int, qint64> ids;
    QString error;
    const QDateTime first(QDate::currentDate().addDays(-kSessions), QTime(9, 30));
    int written = 0;
    for (int day = 0; day < kSessions; ++day) {
        std::vector<Op> ops;
        Op begin;
        begin.type = Op::Type::Begin;
        begin.session = day + 1;
        begin.player = QStringLiteral("Ada");
        begin.begun = {day % 3 == 0 ? PlayEvents::Mode::Bildval : PlayEvents::Mode::Bildspel,
                       QStringLiteral("/home/lärare/Pomilo/Djur"), first.addDays(day)};
        ops.push_back(begin);
        const int events = (kEvents - written) / (kSessions - day);
        qint64 at = 0;
        // The child grows quicker and surer over the year.
        const int respond = 4000 - 8 * day;
        for (int seq = 0; seq < events; ++seq) {
            Op op;
            op.session = day + 1;
            PlayEvents::Event& e = op.event;
            e.seq = seq;
            e.picture =
                QStringLiteral("%1 Djur.jpg").arg(seq / 4 % 20 + 1, 2, 10, QLatin1Char('0'));
            switch (seq % 4) {
                case 0:
                    e.kind = PlayEvents::Kind::Picture;
                    break;
                case 1:
                    at += respond + (seq * 37) % 900;
                    e.kind = PlayEvents::Kind::Press;
                    e.device = PlayEvents::Device::Keyboard;
                    e.input = QStringLiteral("VK_SPACE");
                    e.outcome = PlayEvents::Outcome::Accepted;
                    e.action = PlayEvents::Action::Next;
                    e.responseMs = respond + (seq * 37) % 900;
                    e.holdMs = 180;
                    break;
                case 2:
                    at += 180;
                    e.kind = PlayEvents::Kind::Release;
                    e.device = PlayEvents::Device::Keyboard;
                    e.input = QStringLiteral("VK_SPACE");
                    e.holdMs = 180;
                    break;
                default:
                    at += 60;
                    e.kind = PlayEvents::Kind::Press;
                    e.device = PlayEvents::Device::Keyboard;
                    e.input = QStringLiteral("VK_SPACE");
                    e.outcome = (seq / 4) % (2 + day / 60) == 0 ? PlayEvents::Outcome::Refused
                                                                : PlayEvents::Outcome::Accepted;
                    e.reason = e.outcome == PlayEvents::Outcome::Refused ? PlayEvents::Reason::Gate
                                                                         : PlayEvents::Reason::None;
                    break;
            }
            e.timeMs = at;
            ops.push_back(op);
        }
        Op end;
        end.type = Op::Type::End;
        end.session = day + 1;
        end.durationMs = at + 2000;
        end.how = QStringLiteral("esc");
        ops.push_back(end);
        if (!store.Write(ops, ids, error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            std::exit(2);
        }
        written += events;
    }
}

double Sqlite3Ms(const QString& file, const QString& sql) {
    QElapsedTimer clock;
    clock.start();
    QProcess sqlite;
    sqlite.setStandardOutputFile(QProcess::nullDevice());
    sqlite.start(QStringLiteral("sqlite3"), {file, sql});
    if (!sqlite.waitForFinished(60000) || sqlite.exitCode() != 0) {
        return -1;
    }
    return clock.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    const QString write = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (write.startsWith(QStringLiteral("--write-year="))) {
        QCoreApplication app(argc, argv);
        WriteYear(write.mid(13));
        return 0;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QtPlatform platform;
    Platform::Set(&platform);
    QTemporaryDir folder;

    // (a) The advance, without and with the log.
    for (int i = 0; i < 10; ++i) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv(36 * i, 200, 200));
        picture.save(folder.filePath(QStringLiteral("bild%1.jpg").arg(i)));
    }
    QDir::setCurrent(folder.path());
    Settings settings;
    ImageView preview;
    GameLibrary library(settings, preview);
    library.CurrentDir = folder.path();
    library.LoadFiles();
    const Figures without = Of(Advances(library, settings));
    Figures with{};
    {
        LogWriter writer(LogStore::FileIn(folder.path()));
        SessionRecorder recorder(
            library.Events, [&writer](LogStore::Op op) { writer.Add(std::move(op)); },
            [] { return QStringLiteral("Ada"); });
        with = Of(Advances(library, settings));
    }
    // The reports of an advance alone, with the log written: what the log adds.
    std::vector<double> reports;
    {
        LogWriter writer(LogStore::FileIn(folder.path()));
        PlayEvents events;
        SessionRecorder recorder(
            events, [&writer](LogStore::Op op) { writer.Add(std::move(op)); },
            [] { return QStringLiteral("Ada"); });
        events.Begin(PlayEvents::Mode::Bildspel, folder.path());
        QElapsedTimer clock;
        for (int i = 0; i < kAdvances; ++i) {
            const QString next = library.lboxFiles.Item(i % library.lboxFiles.Count());
            clock.start();
            events.Input(PlayEvents::Kind::Press, PlayEvents::Device::Keyboard,
                         QStringLiteral("VK_SPACE"));
            events.Gate(true);
            events.Shown(next);
            events.Settle();
            events.Released(PlayEvents::Device::Keyboard, QStringLiteral("VK_SPACE"));
            reports.push_back(clock.nsecsElapsed() / 1000.0);
        }
    }
    std::printf("(a) accepted advance on the window thread, %d advances (us):\n", kAdvances);
    std::printf("    without log: median %8.1f  worst %8.1f\n", without.median, without.worst);
    std::printf("    with log:    median %8.1f  worst %8.1f\n", with.median, with.worst);
    std::printf("    added by the log: median %+.1f us (goal: at most 50 us)\n",
                with.median - without.median);
    std::printf(
        "    the log's own part of an advance (press, gate, picture, release told and "
        "queued): median %.1f  worst %.1f\n",
        Of(reports).median, Of(reports).worst);
    std::printf("    advances whose reports took over 50 us: %d of %d\n",
                static_cast<int>(std::count_if(reports.begin(), reports.end(),
                                               [](double us) { return us > 50; })),
                kAdvances);

    // (b) A year of daily sessions.
    const QString year = folder.filePath(QStringLiteral("year.sqlite"));
    WriteYear(year);
    std::printf("(b) a year: %d sessions, %d events, database %.1f MB (goal: under 20 MB)\n",
                kSessions, kEvents, QFileInfo(year).size() / 1e6);
    std::vector<double> opens;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer clock;
        clock.start();
        TfrmSpellogg form(year);
        form.show();
        form.grab();  // everything drawn: the list, the charts and the timeline
        opens.push_back(clock.nsecsElapsed() / 1e6);
    }
    const double same = Sqlite3Ms(
        year, QStringLiteral("SELECT * FROM sessions; SELECT * FROM events WHERE session = %1;")
                  .arg(kSessions));
    const double all = Sqlite3Ms(year, QStringLiteral("SELECT * FROM events;"));
    std::printf(
        "    \"Spellogg\" open with list and charts drawn: median of 5 %.1f ms, worst %.1f ms "
        "(goal: 300 ms)\n",
        Of(opens).median, Of(opens).worst);
    std::printf("    sqlite3 reading the same rows: %.1f ms (ratio %.2f); all events: %.1f ms\n",
                same, Of(opens).median / same, all);
    return 0;
}
