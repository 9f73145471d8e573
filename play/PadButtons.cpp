#include "play/PadButtons.h"

#include "settings/Settings.h"

PadButtons::Action PadButtons::Of(const Settings& settings, int button, bool hasSoundKey) {
    if (hasSoundKey && button == 2) {
        return Action::Sound;
    }
    if (button == 1 || settings.SelectedIndex(Setting::ComboBoxBildKey) == 0) {
        return Action::Advance;
    }
    return Action::None;
}
