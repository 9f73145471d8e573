#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class LogWriter;
class PlayEvents;
class SessionRecorder;
class Settings;
class QWidget;

// Joins play's reports to the session log: while the option "Spara en logg över
// spelandet" is on, every session that begins is written to the log file with the
// player of that moment. What the log has to tell the user (a damaged log set
// aside, a log that can no longer be written) is told once, in the start window,
// when no game is open over it; play goes on without a log.
class LogHookup : public QObject {
    Q_OBJECT

public:
    LogHookup(Settings& settings, PlayEvents& events, QWidget& startWindow, const QString& logFile);
    ~LogHookup() override;

    const QString& LogFile() const { return logFile_; }
    // Whether the log is being written.
    bool Writing() const;
    // Waits until everything told so far is in the file.
    void Drain();
    // The players the log holds, for "Spelare" (LogPanel).
    QStringList Players();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Starts or stops the writing as the option says.
    void Follow();
    void Tell(const QString& text);
    void TellWhenFree();

    Settings& settings_;
    PlayEvents& events_;
    QWidget& startWindow_;
    QString logFile_;
    std::unique_ptr<LogWriter> writer_;
    std::unique_ptr<SessionRecorder> recorder_;
    QStringList untold_;
};
