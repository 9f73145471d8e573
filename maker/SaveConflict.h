#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What a save of a game under a name meets in its library, and what the maker
// does then: a name that cannot name a folder is refused; a name that is not the
// game's own but is taken is refused when a file (or a link, or anything but a
// plain folder) is in the way, and asked about when a folder is, which is
// replaced only when the user says so. The safe answer, to keep the other game,
// is the question's default.
class SaveConflict {
public:
    // What the library holds under the name.
    enum class Found { Nothing, Folder, Other };

    struct Verdict {
        enum Kind { Free, Refused, Ask } kind = Free;
        QString text;         // why it is refused, or the question
        QStringList buttons;  // of the question
        int defaultButton = 0;
        int replace = -1;  // the button that replaces the folder

        bool operator==(const Verdict&) const = default;
    };

    // The title of the maker's questions and messages.
    static QString Title();

    // What the library `library` holds under `name`, without following a link.
    static Found At(const QString& library, const QString& name);
    // What a save under `name` of the game saved as `savedName` (empty for a new
    // game) does when the library holds `found` under that name.
    static Verdict Of(const QString& name, const QString& savedName, Found found);
    // Settles the save with the user: tells why it is refused or asks, through the
    // platform. Nothing when the game is not to be saved; otherwise whether the
    // folder of that name is to be replaced.
    static std::optional<bool> Settle(const QString& library, const QString& name,
                                      const QString& savedName);
};
