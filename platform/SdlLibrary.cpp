#include "platform/SdlLibrary.h"

#include "platform/LateLibrary.h"

const SdlLibrary* SdlLibrary::Get() {
    static const SdlLibrary* const loaded = [] {
        static SdlLibrary functions;
        return functions.Load() ? &functions : nullptr;
    }();
    return loaded;
}

bool SdlLibrary::Load() {
    // SDL 2's library file.
    LateLibrary library(QStringLiteral("SDL2-2.0"), 0);
#define POMILO_SDL(name) library.Take("SDL_" #name, name)
    return library.IsLoaded() && POMILO_SDL(SetHint) && POMILO_SDL(Init) && POMILO_SDL(Quit) &&
           POMILO_SDL(RegisterEvents) && POMILO_SDL(PushEvent) && POMILO_SDL(WaitEvent) &&
           POMILO_SDL(NumJoysticks) && POMILO_SDL(JoystickGetDeviceGUID) &&
           POMILO_SDL(JoystickGetGUIDString) && POMILO_SDL(JoystickGetDeviceInstanceID) &&
           POMILO_SDL(JoystickNameForIndex) && POMILO_SDL(IsGameController) &&
           POMILO_SDL(GameControllerOpen) && POMILO_SDL(GameControllerClose) &&
           POMILO_SDL(JoystickOpen) && POMILO_SDL(JoystickClose);
#undef POMILO_SDL
}
