#pragma once

#include "settings/PressRecording.h"

#include <QString>

// What the press test proposes from the presses it recorded: an acceptance time
// (AcceptMs, "Håll kontakten minst ... ms") that lets every real press of the
// child count and leaves out brushes and bounces shorter than them, and a key time
// (KeyTime, "Min tid (ms) mellan tangenter") that lets the child's quickest
// presses through and holds back the bounces that follow a press; with a short
// reason in Swedish.
struct PressProposal {
    int acceptMs = 0;
    int keyTime = 100;
    QString reason;

    // The acceptance time is at most half the shortest real hold and never more
    // than this: a longer one makes every press feel late.
    static constexpr int kMostAcceptMs = 500;
    // The key time is at most half the quickest time from one real press to the
    // next, and never more than this.
    static constexpr int kMostKeyTime = 1000;

    // Needs one released press that is no bounce; two for a key time of its own.
    static PressProposal From(const QList<PressRecording::Press>& presses);
};
