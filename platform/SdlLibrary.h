#pragma once

#include <SDL.h>

// The functions of SDL that the gamepads are watched with. SDL, with the sound, X11
// and Wayland libraries it brings, is loaded when the gamepads are first watched,
// not when the program starts.
class SdlLibrary {
public:
    // The functions, loaded on the first call (by any thread); null when SDL cannot
    // be loaded or lacks one of them.
    static const SdlLibrary* Get();

    decltype(&SDL_SetHint) SetHint = nullptr;
    decltype(&SDL_Init) Init = nullptr;
    decltype(&SDL_Quit) Quit = nullptr;
    decltype(&SDL_RegisterEvents) RegisterEvents = nullptr;
    decltype(&SDL_PushEvent) PushEvent = nullptr;
    decltype(&SDL_WaitEvent) WaitEvent = nullptr;
    decltype(&SDL_NumJoysticks) NumJoysticks = nullptr;
    decltype(&SDL_JoystickGetDeviceGUID) JoystickGetDeviceGUID = nullptr;
    decltype(&SDL_JoystickGetGUIDString) JoystickGetGUIDString = nullptr;
    decltype(&SDL_JoystickGetDeviceInstanceID) JoystickGetDeviceInstanceID = nullptr;
    decltype(&SDL_JoystickNameForIndex) JoystickNameForIndex = nullptr;
    decltype(&SDL_IsGameController) IsGameController = nullptr;
    decltype(&SDL_GameControllerOpen) GameControllerOpen = nullptr;
    decltype(&SDL_GameControllerClose) GameControllerClose = nullptr;
    decltype(&SDL_JoystickOpen) JoystickOpen = nullptr;
    decltype(&SDL_JoystickClose) JoystickClose = nullptr;

private:
    SdlLibrary() = default;
    // Whether every function was found in the loaded library.
    bool Load();
};
