#include "settings/LearnedSwitch.h"

#include <QUrl>

namespace {

// Every printable ASCII letter but ':', which parts the fields, and '%'.
const QByteArray kPlain = QByteArrayLiteral(" !\"#$&'()*+,/;<=>?@[\\]^`{|}~");

QString Encoded(const QString& field) {
    return QString::fromLatin1(QUrl::toPercentEncoding(field, kPlain));
}

QString Decoded(const QString& field) {
    return QUrl::fromPercentEncoding(field.toLatin1());
}

}  // namespace

LearnedSwitch LearnedSwitch::Key(const QString& keyName, const QString& keyboard) {
    LearnedSwitch learned;
    if (!keyName.isEmpty()) {
        learned.kind_ = Kind::Key;
        learned.keyName_ = keyName;
        learned.device_ = keyboard;
    }
    return learned;
}

LearnedSwitch LearnedSwitch::Pad(int button, const QString& guid, const QString& padName) {
    LearnedSwitch learned;
    if (button >= 1 && !guid.isEmpty()) {
        learned.kind_ = Kind::Pad;
        learned.button_ = button;
        learned.device_ = guid;
        learned.deviceName_ = padName;
    }
    return learned;
}

LearnedSwitch LearnedSwitch::FromText(const QString& text) {
    const QStringList fields = text.split(QLatin1Char(':'));
    if (fields.size() == 3 && fields[0] == QLatin1String("key")) {
        return Key(Decoded(fields[1]), Decoded(fields[2]));
    }
    bool number = false;
    const int button = fields.size() == 4 ? fields[1].toInt(&number) : 0;
    if (number && fields[0] == QLatin1String("pad")) {
        return Pad(button, Decoded(fields[2]), Decoded(fields[3]));
    }
    return {};
}

QString LearnedSwitch::Text() const {
    switch (kind_) {
        case Kind::Key:
            return QStringLiteral("key:%1:%2").arg(Encoded(keyName_), Encoded(device_));
        case Kind::Pad:
            return QStringLiteral("pad:%1:%2:%3")
                .arg(QString::number(button_), Encoded(device_), Encoded(deviceName_));
        case Kind::None:
            break;
    }
    return QString();
}

QString LearnedSwitch::Caption() const {
    switch (kind_) {
        case Kind::Key:
            return QStringLiteral("Tangenten %1 på %2").arg(keyName_, device_);
        case Kind::Pad:
            return QStringLiteral("Knapp %1 på %2")
                .arg(QString::number(button_), deviceName_.isEmpty() ? device_ : deviceName_);
        case Kind::None:
            break;
    }
    return QString();
}

bool LearnedSwitch::IsPresent(const std::optional<QStringList>& keyboards,
                              const QStringList& pads) const {
    switch (kind_) {
        case Kind::Key:
            return !keyboards || keyboards->contains(device_);
        case Kind::Pad:
            return pads.contains(device_);
        case Kind::None:
            break;
    }
    return true;
}

LearnedSwitch::Use LearnedSwitch::Of(const Input& input, bool keyboardsApart,
                                     bool pointerHidden) const {
    if (kind_ == Kind::None) {
        return Use::AsUsual;
    }
    switch (input.source) {
        case Input::Source::Mouse:
            return pointerHidden ? Use::Ignore : Use::AsUsual;
        case Input::Source::Key:
            return kind_ == Kind::Key && input.keyName == keyName_ &&
                           (!keyboardsApart || input.device == device_)
                       ? Use::Advance
                       : Use::Ignore;
        case Input::Source::Pad:
            return kind_ == Kind::Pad && input.button == button_ && input.device == device_
                       ? Use::Advance
                       : Use::Ignore;
    }
    return Use::Ignore;
}
