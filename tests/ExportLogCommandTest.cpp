#include "TempFolder.h"
#include "log/ExportLogCommand.h"
#include "log/LogCsv.h"
#include "log/LogStore.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTextStream>

namespace {

using Op = LogStore::Op;

// A log file with a session of Ada's in January and one of "Bo; --" in March.
class ExportLogCommandTest : public testing::Test {
protected:
    ExportLogCommandTest() {
        LogStore store(log);
        EXPECT_EQ(store.OpenForWriting().state, LogStore::State::Ready);
        std::vector<Op> ops;
        int session = 0;
        for (const auto& [who, day] : {std::pair{QStringLiteral("Ada"), QDate(2026, 1, 5)},
                                       std::pair{QStringLiteral("Bo; --"), QDate(2026, 3, 2)}}) {
            Op begin;
            begin.type = Op::Type::Begin;
            begin.session = ++session;
            begin.player = who;
            begin.begun = {PlayEvents::Mode::Bildval, QStringLiteral("/spel/Djur"),
                           QDateTime(day, QTime(10, 30))};
            ops.push_back(begin);
            for (int seq = 0; seq < 2; ++seq) {
                Op press;
                press.session = session;
                press.event.kind = PlayEvents::Kind::Press;
                press.event.seq = seq;
                press.event.timeMs = 1000 * seq;
                ops.push_back(press);
            }
        }
        QHash<int, qint64> ids;
        QString error;
        EXPECT_TRUE(store.Write(ops, ids, error));
    }

    // Runs the export with the options of its command line, the file first.
    int Run(const QStringList& options, const QString& from = QString()) {
        QTextStream out(&printed);
        QTextStream errors(&err);
        QString player;
        QString since;
        for (qsizetype i = 1; i + 1 < options.size(); i += 2) {
            (options[i] == QLatin1String("--player") ? player : since) = options[i + 1];
        }
        return ExportLogCommand::Run(options.first(), player, since, from.isEmpty() ? log : from,
                                     out, errors);
    }

    QStringList Lines() const {
        QFile file(csv);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    TempFolder folder;
    QString log = LogStore::FileIn(folder.Path());
    QString csv = folder.PathOf(QStringLiteral("ut.csv"));
    QString printed;
    QString err;
};

TEST_F(ExportLogCommandTest, WritesTheSessionsAskedForAndExitsZero) {
    ASSERT_EQ(Run({csv}), 0) << err.toStdString();
    QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0] + QStringLiteral("\r\n"), LogCsv::Header());
    EXPECT_EQ(lines[1],
              QStringLiteral("1,Ada,/spel/Djur,Bildval,2026-01-05T10:30:00,0,press,,,,,,,"));
    EXPECT_TRUE(lines[4].startsWith(
        QStringLiteral("2,Bo; --,/spel/Djur,Bildval,2026-03-02T10:30:00,1000,")));

    ASSERT_EQ(Run({csv, QStringLiteral("--player"), QStringLiteral("Bo; --")}), 0);
    lines = Lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("2,Bo; --,")));

    ASSERT_EQ(Run({csv, QStringLiteral("--since"), QStringLiteral("2026-03-02")}), 0);
    EXPECT_EQ(Lines().size(), 3);
}

TEST_F(ExportLogCommandTest, NothingToExportExitsOneAndWritesNoFile) {
    EXPECT_EQ(Run({csv, QStringLiteral("--player"), QStringLiteral("Cilla")}), 1);
    EXPECT_EQ(Run({csv, QStringLiteral("--since"), QStringLiteral("2026-03-03")}), 1);
    EXPECT_EQ(Run({csv}, folder.PathOf(QStringLiteral("ingen.sqlite"))), 1);
    EXPECT_FALSE(QFile::exists(csv));
}

TEST_F(ExportLogCommandTest, AnErrorExitsTwo) {
    const QString damaged = folder.Write(QStringLiteral("skadad.sqlite"), QByteArray(5000, '\x7f'));
    const std::vector<std::pair<QStringList, QString>> cases{
        {{csv, QStringLiteral("--since"), QStringLiteral("2026-13-01")}, log},
        {{csv, QStringLiteral("--since"), QStringLiteral("1/2/2026")}, log},
        {{folder.PathOf(QStringLiteral("saknas/ut.csv"))}, log},
        {{csv}, damaged},
    };
    for (const auto& [options, from] : cases) {
        EXPECT_EQ(Run(options, from), 2) << options.join(' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(csv));
    QFile file(damaged);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.readAll(), QByteArray(5000, '\x7f')) << "reading never changes the log";
}

}  // namespace
