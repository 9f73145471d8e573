#pragma once

#include "platform/Failure.h"

// A sound file longer than the maker takes. The message, for the window, is in
// Swedish and names the file, its length and the limit; English() says the same
// for the command line.
class SoundTooLong : public Failure {
public:
    // `seconds` is the sound's length, or 0 when only that it is longer than
    // `longestSeconds` is known.
    SoundTooLong(const QString& path, double seconds, int longestSeconds);

    QString English() const;

    // A length as the messages give it: "9 s", "20 min 5 s", "1 h 2 min".
    static QString Length(double seconds);

private:
    QString path_;
    double seconds_;
    int longestSeconds_;
};
