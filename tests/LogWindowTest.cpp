#include "RecordingPlatform.h"
#include "TempFolder.h"
#include "log/LogCharts.h"
#include "log/LogStore.h"
#include "log/TimelineView.h"
#include "log/frmSpellogg.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Op = LogStore::Op;

// A log with three sessions of Ada's and one of a name of many lines.
class LogWindowTest : public testing::Test {
protected:
    LogWindowTest() {
        LogStore store(log);
        EXPECT_EQ(store.OpenForWriting().state, LogStore::State::Ready);
        const QDate today = QDate::currentDate();
        Session(store, 1, QStringLiteral("Ada"), today.addDays(-20), {1000, 3000, 2000}, 2);
        Session(store, 2, QStringLiteral("Ada"), today.addDays(-10), {1500, 900}, 0);
        Session(store, 3, QStringLiteral("Ada"), today, {800}, 1);
        Session(store, 4, QStringLiteral("två\nrader"), today, {500}, 0);
    }

    // A session of a minute: a picture and an accepted press for each response time,
    // then `refused` refused presses.
    static void Session(LogStore& store, int id, const QString& player, QDate day,
                        const std::vector<qint64>& responses, int refused) {
        std::vector<Op> ops;
        Op begin;
        begin.type = Op::Type::Begin;
        begin.session = id;
        begin.player = player;
        begin.begun = {PlayEvents::Mode::Bildspel, QStringLiteral("/spel/Djur"),
                       QDateTime(day, QTime(9, 0))};
        ops.push_back(begin);
        int seq = 0;
        qint64 at = 0;
        const auto add = [&](PlayEvents::Event e) {
            Op op;
            op.session = id;
            e.seq = seq++;
            e.timeMs = at;
            op.event = e;
            ops.push_back(op);
        };
        for (const qint64 response : responses) {
            PlayEvents::Event picture;
            picture.picture = QStringLiteral("bild%1.jpg").arg(seq);
            add(picture);
            at += response;
            PlayEvents::Event press;
            press.kind = PlayEvents::Kind::Press;
            press.outcome = PlayEvents::Outcome::Accepted;
            press.responseMs = response;
            add(press);
        }
        for (int i = 0; i < refused; ++i) {
            at += 100;
            PlayEvents::Event press;
            press.kind = PlayEvents::Kind::Press;
            press.outcome = PlayEvents::Outcome::Refused;
            press.reason = PlayEvents::Reason::Gate;
            add(press);
        }
        Op end;
        end.type = Op::Type::End;
        end.session = id;
        end.durationMs = 60000;
        ops.push_back(end);
        QHash<int, qint64> ids;
        QString error;
        EXPECT_TRUE(store.Write(ops, ids, error));
    }

    static QString Cell(const TfrmSpellogg& form, int row, int column) {
        return form.findChild<QTableWidget*>(QStringLiteral("GridSessions"))
            ->item(row, column)
            ->text();
    }

    // Answers the questions in turn.
    void Answer(std::vector<int> answers) {
        platform.answer = [answers, n = size_t{0}](const QString&, const QStringList&) mutable {
            return answers.at(n++);
        };
    }

    RecordingPlatform platform;
    TempFolder folder;
    QString log = LogStore::FileIn(folder.Path());
};

TEST_F(LogWindowTest, ShowsAPlayersSessionsChartsAndTimeline) {
    TfrmSpellogg form(log);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Spellogg"));
    auto* players = form.findChild<QComboBox*>(QStringLiteral("ComboBoxPlayer"));
    ASSERT_EQ(players->count(), 2);
    EXPECT_EQ(players->itemText(0), QStringLiteral("Ada"));
    EXPECT_EQ(players->itemText(1), QStringLiteral("två↵rader"));
    EXPECT_EQ(form.Player(), QStringLiteral("Ada"));
    EXPECT_EQ(form.findChild<QDateEdit*>(QStringLiteral("DateFrom"))->date(),
              QDate::currentDate().addDays(-20))
        << "the period begins with the first session";

    ASSERT_EQ(form.Sessions().size(), 3u);
    EXPECT_EQ(Cell(form, 0, 0),
              QDate::currentDate().addDays(-20).toString(Qt::ISODate) + QStringLiteral(" 09:00"));
    EXPECT_EQ(Cell(form, 0, 1), QStringLiteral("Djur"));
    EXPECT_EQ(Cell(form, 0, 3), QStringLiteral("1.0"));
    EXPECT_EQ(Cell(form, 0, 4), QStringLiteral("3"));
    EXPECT_EQ(Cell(form, 0, 5), QStringLiteral("2"));
    EXPECT_EQ(Cell(form, 0, 6), QStringLiteral("2.0"));
    EXPECT_EQ(Cell(form, 1, 6), QStringLiteral("1.2"));

    const auto* charts = form.findChild<LogCharts*>();
    ASSERT_EQ(charts->Points(0).size(), 3);
    EXPECT_DOUBLE_EQ(charts->Points(0)[0].y(), 3.0) << "presses per minute";
    EXPECT_DOUBLE_EQ(charts->Points(1)[1].y(), 1.2) << "median in seconds";
    EXPECT_DOUBLE_EQ(charts->Points(2)[0].y(), 40.0) << "refused, in per cent";

    // The last session is chosen: its timeline.
    const auto* timeline = form.findChild<TimelineView*>();
    EXPECT_EQ(timeline->Shown().bands.size(), 1u);
    EXPECT_EQ(timeline->Shown().marks.size(), 2u);
    form.findChild<QTableWidget*>(QStringLiteral("GridSessions"))->selectRow(0);
    EXPECT_EQ(timeline->Shown().bands.size(), 3u);
    EXPECT_EQ(timeline->Shown().marks.size(), 5u);

    // A shorter period.
    form.findChild<QDateEdit*>(QStringLiteral("DateFrom"))
        ->setDate(QDate::currentDate().addDays(-10));
    EXPECT_EQ(form.Sessions().size(), 2u);
    EXPECT_EQ(charts->Points(0).size(), 2);

    players->setCurrentIndex(1);
    EXPECT_EQ(form.Player(), QStringLiteral("två\nrader"));
    EXPECT_EQ(form.Sessions().size(), 1u);
}

TEST_F(LogWindowTest, ExportsPrintsAndDeletesTheChosenSessions) {
    TfrmSpellogg form(log);
    const QString csv = folder.PathOf(QStringLiteral("ada.csv"));
    form.Export(csv);
    QFile exported(csv);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll().count("\r\n"), 1 + 8 + 4 + 3) << "a header and Ada's events";

    const QString pdf = folder.PathOf(QStringLiteral("ada.pdf"));
    form.Print(pdf);
    QFile report(pdf);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_TRUE(report.read(5) == "%PDF-");
    EXPECT_GT(report.size(), 2000);

    // Cancelled at the first question, then at the second: nothing goes.
    Answer({2, 0, 1});
    form.Delete();
    form.Delete();
    EXPECT_EQ(form.Sessions().size(), 3u);
    // Sessions before the period's first day: Ada's first, 20 days ago.
    form.findChild<QDateEdit*>(QStringLiteral("DateFrom"))
        ->setDate(QDate::currentDate().addDays(-15));
    Answer({1, 0});
    form.Delete();
    ASSERT_EQ(platform.questions.size(), 5);
    EXPECT_TRUE(platform.questions[4].contains(QStringLiteral("Radera 1 pass före")))
        << platform.questions[4].toStdString();
    EXPECT_EQ(form.Sessions().size(), 2u);
    // All of a player's.
    Answer({0, 0});
    form.Delete();
    EXPECT_EQ(form.Player(), QStringLiteral("två\nrader"));
    LogStore store(log);
    store.OpenForReading();
    EXPECT_EQ(store.Players(), QStringList{QStringLiteral("två\nrader")});
}

TEST_F(LogWindowTest, SaysSoWhenThereIsNoLog) {
    TfrmSpellogg form(folder.PathOf(QStringLiteral("ingen.sqlite")));
    EXPECT_TRUE(form.Sessions().empty());
    EXPECT_FALSE(QFile::exists(folder.PathOf(QStringLiteral("ingen.sqlite"))));
    EXPECT_TRUE(form.findChild<QLabel*>(QStringLiteral("LabelNotice"))
                    ->text()
                    .contains(QStringLiteral("Ingen spellogg")));
}

}  // namespace
