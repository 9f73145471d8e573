#include "platform/SoundModule.h"

#include "platform/FileSystem.h"
#include "platform/MediaThread.h"

#include <QLibrary>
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
        // QLibrary never unloads by itself: the parts stay good to the end.
        QLibrary module(FileName());
        // What the module takes from the program file is found as it opens.
        module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        using Entry = const Parts* (*)();
        const auto entry =
            module.load() ? reinterpret_cast<Entry>(module.resolve("PomiloSoundParts")) : nullptr;
        if (entry == nullptr) {
            qFatal("The sound module cannot be opened: %s", qPrintable(module.errorString()));
        }
        return entry();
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

QString SoundModule::FileName() {
#ifdef Q_OS_WIN
    const QString ending = QStringLiteral(".dll");
#else
    const QString ending = QStringLiteral(".so");
#endif
    return FileSystem::ProgramFileDir() + QStringLiteral("pomilo_sound") + ending;
}
