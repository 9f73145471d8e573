#pragma once

#include "library/PlayEvents.h"

#include <QString>
#include <optional>

// Tells play's reports of a key press as a play window does: the gate open or
// closed (not asked when the key was not the one), and the picture it brought.
void ScriptPress(PlayEvents& events, const QString& key, std::optional<bool> gate,
                 const QString& next = QString());
