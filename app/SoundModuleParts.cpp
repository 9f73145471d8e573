// The entry point of the sound module: the program's objects over Qt Multimedia.

#include "maker/QtSoundDecoder.h"
#include "maker/QtSoundInput.h"
#include "music/QtMediaDevice.h"
#include "platform/SoundModule.h"
#include "platform/SoundPlayer.h"

extern "C" Q_DECL_EXPORT const SoundModule::Parts* PomiloSoundParts() {
    static const SoundModule::Parts parts{
        [](QObject* parent) -> SoundPlayback* { return new SoundPlayer(parent); },
        []() -> std::unique_ptr<MediaDevice> { return std::make_unique<QtMediaDevice>(); },
        []() -> std::shared_ptr<SoundDecoder> { return std::make_shared<QtSoundDecoder>(); },
        []() -> std::unique_ptr<SoundInput> { return std::make_unique<QtSoundInput>(); },
    };
    return &parts;
}
