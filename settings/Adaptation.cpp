#include "settings/Adaptation.h"

#include "settings/IniFile.h"

namespace {

using Kind = Adaptation::Kind;

struct Description {
    const char* fileKey;
    Kind kind;
    const char* byDefault;  // as the file stores it
    int least;
    int most;
};

// In the order of Adapt.
constexpr Description kDescriptions[kAdaptCount] = {
    {"Lock", Kind::Flag, "F", 0, 0},          {"LockHoldMs", Kind::Number, "3000", 1000, 10000},
    {"AcceptMs", Kind::Number, "0", 0, 2000}, {"OnePerPress", Kind::Flag, "F", 0, 0},
    {"Pad", Kind::Flag, "T", 0, 0},           {"Switch", Kind::Text, "", 0, 0},
    {"Scan", Kind::Number, "0", 0, 2},        {"ScanMs", Kind::Number, "2000", 500, 10000},
    {"Log", Kind::Flag, "F", 0, 0},           {"Player", Kind::Text, "", 0, 0},
};

const Description& Describe(Adapt option) {
    return kDescriptions[static_cast<int>(option)];
}

const QString kOn = QStringLiteral("T");
const QString kOff = QStringLiteral("F");

// The value of an option as stored, or its default when it is no such value.
QString Sound(Adapt option, const QString& value) {
    const Description& d = Describe(option);
    switch (d.kind) {
        case Kind::Flag:
            return value == kOn || value == kOff ? value : QString::fromLatin1(d.byDefault);
        case Kind::Number: {
            bool whole = false;
            const int number = value.toInt(&whole);
            // Only plain decimal digits, perhaps with a minus: no blanks, no plus.
            const bool plain = !value.isEmpty() && (value[0].isDigit() || value[0] == '-');
            return whole && plain && number >= d.least && number <= d.most
                       ? QString::number(number)
                       : QString::fromLatin1(d.byDefault);
        }
        case Kind::Text:
            return value;
    }
    return QString::fromLatin1(d.byDefault);
}

}  // namespace

Adaptation::Adaptation(QObject* parent) : QObject(parent) {
    Reset();
}

Adaptation::Kind Adaptation::KindOf(Adapt option) {
    return Describe(option).kind;
}

QString Adaptation::FileKey(Adapt option) {
    return QString::fromLatin1(Describe(option).fileKey);
}

int Adaptation::Default(Adapt option) {
    return QString::fromLatin1(Describe(option).byDefault).toInt();
}

int Adaptation::Least(Adapt option) {
    return Describe(option).least;
}

int Adaptation::Most(Adapt option) {
    return Describe(option).most;
}

bool Adaptation::Flag(Adapt option) const {
    return values_[static_cast<int>(option)] == kOn;
}

int Adaptation::Number(Adapt option) const {
    return values_[static_cast<int>(option)].toInt();
}

QString Adaptation::Text(Adapt option) const {
    return values_[static_cast<int>(option)];
}

void Adaptation::SetFlag(Adapt option, bool value) {
    SetFileValue(option, value ? kOn : kOff);
}

void Adaptation::SetNumber(Adapt option, int value) {
    SetFileValue(option, QString::number(value));
}

void Adaptation::SetText(Adapt option, const QString& text) {
    SetFileValue(option, text);
}

QString Adaptation::FileValue(Adapt option) const {
    return values_[static_cast<int>(option)];
}

void Adaptation::SetFileValue(Adapt option, const QString& value) {
    QString& held = values_[static_cast<int>(option)];
    const QString sound = Sound(option, value);
    if (held != sound) {
        held = sound;
        emit Changed(option);
    }
}

void Adaptation::Load(const IniFile& file) {
    const QString section = QString::fromLatin1(kSection);
    for (int i = 0; i < kAdaptCount; ++i) {
        const auto option = static_cast<Adapt>(i);
        SetFileValue(option, file.ReadString(section, FileKey(option),
                                             QString::fromLatin1(Describe(option).byDefault)));
    }
}

bool Adaptation::AllDefault() const {
    for (int i = 0; i < kAdaptCount; ++i) {
        if (values_[i] != QLatin1String(kDescriptions[i].byDefault)) {
            return false;
        }
    }
    return true;
}

void Adaptation::Save(IniFile& file) const {
    const QString section = QString::fromLatin1(kSection);
    if (AllDefault() && !file.HasSection(section)) {
        return;
    }
    for (int i = 0; i < kAdaptCount; ++i) {
        const auto option = static_cast<Adapt>(i);
        file.WriteString(section, FileKey(option), FileValue(option));
    }
}

void Adaptation::Reset() {
    for (int i = 0; i < kAdaptCount; ++i) {
        SetFileValue(static_cast<Adapt>(i), QString::fromLatin1(kDescriptions[i].byDefault));
    }
}
