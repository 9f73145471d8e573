#pragma once

#include "settings/PressProposal.h"
#include "settings/PressRecording.h"

#include <QElapsedTimer>
#include <QWidget>

class PressChart;
class QInputEvent;
class QLabel;
class QPushButton;
class Settings;

// The press test: the adult has the child press the switch ten times (a key, or a
// mouse button anywhere in the window but on its buttons); the window draws each
// press and proposes an acceptance time and a key time from them. "Använd
// förslaget" puts both into the settings and closes, "Avbryt" (or Esc) closes and
// changes nothing, "Börja om" forgets the presses. The buttons take no keyboard
// focus, so that every key reaches the test.
class TFormKontaktTest : public QWidget {
    Q_OBJECT

public:
    explicit TFormKontaktTest(Settings& settings, QWidget* parent = nullptr);

    const PressRecording& Recording() const { return recording_; }
    // The proposal from the presses, once ten are in.
    const PressProposal& Proposal() const { return proposal_; }

    void BitBtnUseClick();
    void BitBtnAgainClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The time of an event in milliseconds: the window system's, or the window's
    // own clock for an event that carries none.
    qint64 TimeOf(const QInputEvent& event) const;
    void Show();

    Settings& settings_;
    PressRecording recording_;
    PressProposal proposal_;
    QElapsedTimer clock_;
    QLabel* LabelCount;
    PressChart* Chart;
    QLabel* LabelProposal;
    QPushButton* BitBtnUse;
};
