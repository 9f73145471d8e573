#include "platform/SoundModule.h"

#include "platform/MediaThread.h"
#include "platform/ProgramModule.h"

#include <QPointer>

#include <atomic>

// Defined only where the parts are linked in; the program file opens the module.
extern "C" const SoundModule::Parts* PomiloSoundParts() __attribute__((weak));

namespace {

std::atomic<const SoundModule::Parts*> opened{nullptr};

}  // namespace

const SoundModule::Parts& SoundModule::Get() {
    static const Parts* const parts = [] {
        if (PomiloSoundParts != nullptr) {
            return PomiloSoundParts();
        }
        return static_cast<const Parts*>(
            ProgramModule::Open(QStringLiteral("pomilo_sound"), "PomiloSoundParts"));
    }();
    opened = parts;
    return *parts;
}

const SoundModule::Parts* SoundModule::Opened() {
    return PomiloSoundParts != nullptr ? PomiloSoundParts() : opened.load();
}

void SoundModule::LoadAhead(QObject* context, std::function<void(const Parts&)> ready) {
    MediaThread::Post([context = QPointer<QObject>(context), ready = std::move(ready)] {
        const Parts& parts = Get();
        MediaThread::PostHome([context, ready, &parts] {
            if (context) {
                ready(parts);
            }
        });
    });
}
