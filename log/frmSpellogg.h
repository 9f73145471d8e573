#pragma once

#include "log/LogStore.h"
#include "log/SessionSummary.h"

#include <QWidget>
#include <vector>

class LogChartsView;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TimelineView;

// "Spellogg": a player's sessions over the chosen period as a list (date and time,
// game, minutes, presses accepted and refused, median response time), as charts
// with one point per session, and the chosen session's timeline; the sessions shown
// are exported as CSV, printed as a PDF report, or deleted.
class TfrmSpellogg : public QWidget {
    Q_OBJECT

public:
    // Reads the log file `logFile`; it is never changed but by "Radera...".
    explicit TfrmSpellogg(const QString& logFile, QWidget* owner = nullptr);
    ~TfrmSpellogg() override;

    // The player chosen; the sessions shown.
    QString Player() const;
    const std::vector<SessionSummary>& Sessions() const { return sessions_; }

    void ComboBoxPlayerChange();
    void PeriodChange();
    void GridSessionsSelect();
    // "Exportera...", "Skriv ut..." and "Radera..." on the file or the answer given.
    void Export(const QString& file);
    void Print(const QString& file);
    void Delete();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void LoadPlayers();
    LogStore::Filter Chosen() const;
    QString AskFile(const QString& title, const QString& name, const QString& filter);

    QString logFile_;
    std::unique_ptr<LogStore> store_;
    std::vector<SessionSummary> sessions_;
    QLabel* LabelNotice;
    QComboBox* ComboBoxPlayer;
    QDateEdit* DateFrom;
    QDateEdit* DateTo;
    QTableWidget* GridSessions;
    QTabWidget* Tabs;
    LogChartsView* Charts;
    TimelineView* Timeline1;
    QPushButton* BitBtnExport;
    QPushButton* BitBtnPrint;
    QPushButton* BitBtnDelete;
    QPushButton* BitBtnClose;
};
