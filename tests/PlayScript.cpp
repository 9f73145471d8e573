#include "PlayScript.h"

void ScriptPress(PlayEvents& events, const QString& key, std::optional<bool> gate,
                 const QString& next) {
    events.Input(PlayEvents::Kind::Press, PlayEvents::Device::Keyboard, key);
    if (gate) {
        events.Gate(*gate);
    }
    if (!next.isEmpty()) {
        events.Shown(next);
    }
    events.Settle();
}
