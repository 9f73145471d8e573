#include "maker/MakerControls.h"

MakerControls::Enabled MakerControls::Of(const State& state) {
    const bool chosen = state.chosen >= 0;
    // While a recording runs, nothing else changes the game; while the save's
    // conversions run, nothing starts another save or a try-out, nor takes back.
    const bool free = !state.recording;
    Enabled enabled;
    enabled.pictureName = chosen && free;
    enabled.left = chosen && state.chosen > 0 && free;
    enabled.right = chosen && state.chosen + 1 < state.pictures && free;
    enabled.remove = chosen && free;
    enabled.record = state.microphone && (chosen || state.recording) && !state.reading;
    enabled.soundFile = state.reading || (chosen && free);
    enabled.listen = chosen && state.sound && free;
    enabled.removeSound = chosen && state.sound && free;
    enabled.add = free;
    enabled.tryOut = state.pictures > 0 && !state.adding && free && !state.converting;
    enabled.save = free && !state.converting;
    enabled.undo = state.undo && free && !state.converting;
    return enabled;
}

QString MakerControls::SoundLine(const State& state, const QString& reading) {
    if (state.recording) {
        return QStringLiteral("Spelar in... tryck på \"Stoppa\" när du är klar.");
    }
    if (state.reading) {
        return QStringLiteral("Läser %1 ...").arg(reading);
    }
    if (state.chosen < 0) {
        return QString();
    }
    return state.sound ? QStringLiteral("Bilden har ett ljud.")
                       : QStringLiteral("Bilden har inget ljud.");
}
