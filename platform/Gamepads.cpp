#include "platform/Gamepads.h"

#include "platform/SdlLibrary.h"

#include <map>

namespace {

std::mutex serviceMutex;
std::weak_ptr<Gamepads> service;

// An open device, by SDL's instance id.
struct Device {
    QString guid;
    QString name;
    SDL_GameController* controller = nullptr;  // a device SDL knows as a game controller
    SDL_Joystick* joystick = nullptr;          // any other joystick
};

QString GuidOf(const SdlLibrary& sdl, int index) {
    char text[33] = {};
    sdl.JoystickGetGUIDString(sdl.JoystickGetDeviceGUID(index), text, sizeof text);
    return QString::fromLatin1(text);
}

}  // namespace

std::shared_ptr<Gamepads> Gamepads::Use() {
    const std::lock_guard lock(serviceMutex);
    std::shared_ptr<Gamepads> running = service.lock();
    if (!running) {
        running.reset(new Gamepads);
        service = running;
    }
    return running;
}

Gamepads::Gamepads() {
    thread_ = std::thread([this] { Run(); });
}

Gamepads::~Gamepads() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        if (stopEvent_ != 0) {
            SDL_Event stop{};
            stop.type = stopEvent_;
            SdlLibrary::Get()->PushEvent(&stop);
        }
    }
    thread_.join();
}

bool Gamepads::IsReady() const {
    const std::lock_guard lock(mutex_);
    return ready_;
}

QStringList Gamepads::Devices() const {
    const std::lock_guard lock(mutex_);
    return devices_;
}

void Gamepads::SetReady() {
    const std::lock_guard lock(mutex_);
    ready_ = true;
}

QString Gamepads::Name(const QString& guid) const {
    const std::lock_guard lock(mutex_);
    return names_.value(guid);
}

void Gamepads::SetDevices(const QStringList& devices, const QHash<QString, QString>& names) {
    {
        const std::lock_guard lock(mutex_);
        devices_ = devices;
        names_.insert(names);
    }
    emit DevicesChanged();
}

void Gamepads::Run() {
    // Without SDL's library no button ever comes, as when SDL cannot start.
    const SdlLibrary* const library = SdlLibrary::Get();
    if (library != nullptr) {
        // The program has no SDL window, and its own handling of signals.
        library->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        library->SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }
    const bool watching =
        library != nullptr && library->Init(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
    {
        const std::lock_guard lock(mutex_);
        if (watching) {
            stopEvent_ = library->RegisterEvents(1);
        }
        if (stopping_ || stopEvent_ == 0 || stopEvent_ == quint32(-1)) {
            stopEvent_ = 0;
        }
    }
    if (!watching || stopEvent_ == 0) {
        SetReady();
        emit Ready(false);
        if (watching) {
            library->Quit();
        }
        return;
    }
    const SdlLibrary& sdl = *library;

    std::map<SDL_JoystickID, Device> open;
    const auto publish = [this, &open] {
        QStringList guids;
        QHash<QString, QString> names;
        for (const auto& [id, device] : open) {
            guids << device.guid;
            names.insert(device.guid, device.name);
        }
        SetDevices(guids, names);
    };
    const auto add = [&sdl, &open, &publish](int index) {
        const SDL_JoystickID id = sdl.JoystickGetDeviceInstanceID(index);
        if (open.count(id) != 0) {
            return;
        }
        Device device{GuidOf(sdl, index), QString::fromUtf8(sdl.JoystickNameForIndex(index))};
        if (sdl.IsGameController(index)) {
            device.controller = sdl.GameControllerOpen(index);
        } else {
            device.joystick = sdl.JoystickOpen(index);
        }
        if (device.controller != nullptr || device.joystick != nullptr) {
            open[id] = device;
            publish();
        }
    };
    // The devices plugged in already are known before the receivers hear of SDL.
    for (int index = 0; index < sdl.NumJoysticks(); ++index) {
        add(index);
    }
    SetReady();
    emit Ready(true);

    SDL_Event event;
    while (sdl.WaitEvent(&event) != 0 && event.type != stopEvent_) {
        switch (event.type) {
            case SDL_JOYDEVICEADDED:
                add(event.jdevice.which);
                break;
            case SDL_JOYDEVICEREMOVED: {
                const auto found = open.find(event.jdevice.which);
                if (found != open.end()) {
                    if (found->second.controller != nullptr) {
                        sdl.GameControllerClose(found->second.controller);
                    } else {
                        sdl.JoystickClose(found->second.joystick);
                    }
                    open.erase(found);
                    publish();
                }
                break;
            }
            case SDL_JOYBUTTONDOWN:
            case SDL_JOYBUTTONUP: {
                // A game controller's buttons come by their names below.
                const auto found = open.find(event.jbutton.which);
                if (found != open.end() && found->second.joystick != nullptr) {
                    emit Button(found->second.guid, event.jbutton.button + 1,
                                event.type == SDL_JOYBUTTONDOWN);
                }
                break;
            }
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP: {
                const auto found = open.find(event.cbutton.which);
                if (found != open.end() && found->second.controller != nullptr) {
                    // SDL numbers A, B, X, Y, ... from 0.
                    emit Button(found->second.guid, event.cbutton.button + 1,
                                event.type == SDL_CONTROLLERBUTTONDOWN);
                }
                break;
            }
            default:
                break;
        }
    }
    for (auto& [id, device] : open) {
        if (device.controller != nullptr) {
            sdl.GameControllerClose(device.controller);
        } else {
            sdl.JoystickClose(device.joystick);
        }
    }
    sdl.Quit();
}
