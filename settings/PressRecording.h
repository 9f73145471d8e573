#pragma once

#include <QList>
#include <QtGlobal>

// The presses of a switch, recorded for the press test: each with the time it
// went down and came up, in milliseconds on one clock. A press that begins less
// than kBounceMs after the release before it is a bounce of that press: it is
// kept and marked, and does not count towards the presses asked for.
class PressRecording {
public:
    static constexpr int kWanted = 10;
    static constexpr int kBounceMs = 50;

    struct Press {
        qint64 down = 0;
        qint64 up = -1;  // -1 while it is held
        bool bounce = false;

        qint64 Held() const { return up - down; }
    };

    // A key or button (`source`, of the caller's choosing) went down or came up.
    // While one is held, the others are passed by. A press at the very time of the
    // release before it of the same source goes on with that press: the two were
    // a held key's auto-repeat. Once the presses asked for are in, nothing more is
    // taken.
    void Down(int source, qint64 time);
    void Up(int source, qint64 time);

    const QList<Press>& Presses() const { return presses_; }
    // The presses that are no bounce, released.
    int Counted() const;
    bool Held() const { return held_; }
    bool Done() const { return !held_ && Counted() >= kWanted; }

    void Clear();

private:
    QList<Press> presses_;
    bool held_ = false;
    int source_ = 0;
};
