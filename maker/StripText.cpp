#include "maker/StripText.h"

namespace {

// The marks of a picture or sound that the save converts, and what the hint says
// of them.
const char* const kUnconverted = "görs om till JPEG";
const char* const kSoundUnconverted = "ljudet görs om";
const char* const kWhen = " när spelet sparas";

// The title, and what the save converts when.
QString Said(const GameDraft::Picture& picture) {
    const QString text = StripText::Text(picture);
    return text == picture.title ? text
                                 : QString(text).replace(QLatin1Char('\n'), QStringLiteral(": ")) +
                                       QString::fromUtf8(kWhen);
}

QString SoundSaid(const GameDraft::Picture& picture) {
    return picture.HasSound() ? QStringLiteral("har ett ljud") : QStringLiteral("inget ljud");
}

}  // namespace

QString StripText::Text(const GameDraft::Picture& picture) {
    if (!picture.original.isEmpty() && picture.jpeg.isEmpty()) {
        return picture.title + QLatin1Char('\n') + QString::fromUtf8(kUnconverted);
    }
    if (!picture.soundOriginal.isEmpty() && picture.wav.isEmpty()) {
        return picture.title + QLatin1Char('\n') + QString::fromUtf8(kSoundUnconverted);
    }
    return picture.title;
}

QString StripText::Tip(const GameDraft::Picture& picture) {
    return QStringLiteral("%1 (%2)").arg(Said(picture), SoundSaid(picture));
}

QString StripText::Spoken(const GameDraft::Picture& picture) {
    return QStringLiteral("%1, %2").arg(Said(picture), SoundSaid(picture));
}
