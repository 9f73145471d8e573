#include "play/PadButtons.h"

#include "settings/Settings.h"

#include <gtest/gtest.h>

namespace {

using Action = PadButtons::Action;

TEST(PadButtons, ButtonOneAdvancesButtonTwoSoundsAndAnyKeyMakesEveryButtonAdvance) {
    const struct {
        const char* advanceKey;
        bool hasSoundKey;
        int button;
        Action action;
    } cases[] = {
        {"-- Any key --", false, 1, Action::Advance},
        {"-- Any key --", false, 2, Action::Advance},  // the show has no sound key
        {"-- Any key --", false, 7, Action::Advance},
        {"-- Any key --", true, 2, Action::Sound},  // the sound key wins
        {"-- Any key --", true, 3, Action::Advance},
        {"VK_SPACE", true, 1, Action::Advance},
        {"VK_SPACE", true, 2, Action::Sound},
        {"VK_SPACE", true, 3, Action::None},
        {"VK_SPACE", false, 2, Action::None},
    };
    for (const auto& c : cases) {
        Settings settings;
        settings.SetText(Setting::ComboBoxBildKey, QString::fromLatin1(c.advanceKey));
        EXPECT_EQ(PadButtons::Of(settings, c.button, c.hasSoundKey), c.action)
            << c.advanceKey << " " << c.hasSoundKey << " " << c.button;
    }
}

}  // namespace
