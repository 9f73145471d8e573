#pragma once

#include <QString>
#include <functional>
#include <memory>

class MediaDevice;
class QObject;
class SoundDecoder;
class SoundInput;
class SoundPlayback;

// Every object of the program that uses Qt Multimedia, made by the program module
// "pomilo_sound" (see ProgramModule). Qt Multimedia brings the sound server's
// client library and the codecs with it; the program starts without them and
// opens the module on first use, or ahead of it on the media thread (LoadAhead).
// A program that links the sound parts in (the tests) uses those.
class SoundModule {
public:
    // What the module makes.
    struct Parts {
        // The game sounds' player, a child of `parent`, on the window thread.
        SoundPlayback* (*player)(QObject* parent);
        std::unique_ptr<MediaDevice> (*music)();
        std::shared_ptr<SoundDecoder> (*decoder)();
        std::unique_ptr<SoundInput> (*input)();
    };

    // The parts, the module opened on the first call (by any thread, the others
    // waiting). A module that cannot be opened ends the program with the reason.
    static const Parts& Get();
    // The parts when the module is open, else null; never waits.
    static const Parts* Opened();

    // Opens the module on the media thread, then calls `ready` on the window
    // thread while `context` lives. Returns at once.
    static void LoadAhead(QObject* context, std::function<void(const Parts&)> ready);
};

// The entry point of the sound module, and of a program that links its parts in.
extern "C" const SoundModule::Parts* PomiloSoundParts();
