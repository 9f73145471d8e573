#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The child's switch as the adult taught it to the program ("Lär in kontakten..."):
// the device and the key or the button that it sent, kept in the option Switch as
//   "key:<key name>:<keyboard>"            "key:VK_SPACE:USB Switch Interface"
//   "pad:<button>:<SDL GUID>:<pad's name>" "pad:1:030000005e04...:Xbox Controller"
// with ':' and '%' in a field (and any letter outside ASCII) percent-encoded.
// While a switch is learned, play takes its input from that switch alone, which acts
// as the advance key (in the picture choice with scanning: the key that moves or
// chooses); the mouse still counts while its pointer shows. Esc and F2 stay with
// every keyboard for the adult: play handles them before asking this rule.
class LearnedSwitch {
public:
    enum class Kind { None, Key, Pad };
    // What play does with an input.
    enum class Use {
        AsUsual,  // no switch is learned (or it is missing): the input plays as ever
        Advance,  // the learned switch: the advance
        Ignore,   // any other key, button or (with the pointer hidden) click
    };

    // An input as play receives it.
    struct Input {
        enum class Source { Key, Pad, Mouse };
        Source source = Source::Key;
        // The keyboard's name, or the pad's GUID.
        QString device;
        // A key's name ("VK_SPACE"), or a pad's button numbered from 1.
        QString keyName;
        int button = 0;
    };

    LearnedSwitch() = default;
    // The switch that a text of the option names; none for an empty text or one
    // that names nothing known.
    static LearnedSwitch FromText(const QString& text);
    static LearnedSwitch Key(const QString& keyName, const QString& keyboard);
    static LearnedSwitch Pad(int button, const QString& guid, const QString& padName);

    Kind KindOf() const { return kind_; }
    // The text of the option; empty for none.
    QString Text() const;
    // The switch as the adult reads it: "Tangenten VK_SPACE på USB Switch Interface".
    QString Caption() const;

    // Whether the switch is plugged in, given the keyboards and the pads' GUIDs that
    // are. `keyboards` is empty where the system does not list its keyboards: a key
    // then counts as there.
    bool IsPresent(const std::optional<QStringList>& keyboards, const QStringList& pads) const;

    // What an input does. `keyboardsApart`: whether the system tells its keyboards
    // apart; where it cannot, the learned key counts from every keyboard.
    // `pointerHidden`: the pointer is hidden over the play window, and clicks do not
    // count while a switch is learned.
    Use Of(const Input& input, bool keyboardsApart, bool pointerHidden) const;

private:
    Kind kind_ = Kind::None;
    QString keyName_;
    int button_ = 0;
    QString device_;
    QString deviceName_;
};
