#pragma once

#include <QObject>
#include <QString>
#include <array>

class IniFile;

// The options that adapt play to one child, beside the described settings: the
// lock, the switch options and the session log. They are saved in "Pomilo.ini" in a
// section of their own, "[Anpassa]", so a file without it reads as their defaults
// and plays exactly as the described settings alone.
enum class Adapt {
    Lock,         // "Lås spelet för barnet"
    LockHoldMs,   // how long the adult holds Esc to leave a locked game
    AcceptMs,     // a press counts once held this long; 0 is off
    OnePerPress,  // a held key or button acts once
    Pad,          // gamepads and joystick-type switch interfaces
    Switch,       // the learned switch; empty for none
    Scan,         // scanning in the picture choice: 0 none, 1 automatic, 2 step
    ScanMs,       // the automatic scanning's step
    Log,          // "Spara en logg över spelandet"
    Player,       // the child whose sessions are logged
};

inline constexpr int kAdaptCount = 10;

class Adaptation : public QObject {
    Q_OBJECT

public:
    // The section of "Pomilo.ini" that holds the options.
    static constexpr const char* kSection = "Anpassa";

    enum class Kind { Flag, Number, Text };

    explicit Adaptation(QObject* parent = nullptr);

    static Kind KindOf(Adapt option);
    // The key of an option in the section.
    static QString FileKey(Adapt option);
    // The default, the least and the most value of a number option.
    static int Default(Adapt option);
    static int Least(Adapt option);
    static int Most(Adapt option);

    bool Flag(Adapt option) const;
    int Number(Adapt option) const;
    QString Text(Adapt option) const;
    // Setting a value that differs from the present one reports Changed. A number
    // outside its range takes the option's default.
    void SetFlag(Adapt option, bool value);
    void SetNumber(Adapt option, int value);
    void SetText(Adapt option, const QString& text);

    // The value of an option as the file stores it: "T" or "F", a whole number in
    // decimal, a text unchanged.
    QString FileValue(Adapt option) const;
    // Takes an option's stored value. A flag is on for "T" and off for "F"; a number
    // is a whole number within its range; anything else, a missing key included,
    // reads as the option's default.
    void SetFileValue(Adapt option, const QString& value);

    // Reads every option from the section of `file`.
    void Load(const IniFile& file);
    // Writes every option into the section of `file` when one differs from its
    // default or the file has the section already; a file of the described
    // settings alone stays exactly that.
    void Save(IniFile& file) const;
    // Whether every option has its default.
    bool AllDefault() const;

    // The defaults of every option.
    void Reset();

signals:
    void Changed(Adapt option);

private:
    std::array<QString, kAdaptCount> values_;
};
