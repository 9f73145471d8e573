#include "platform/WaylandModule.h"

#include "platform/ProgramModule.h"

#include <QGuiApplication>

// Defined only where the parts are linked in; the program file opens the module.
extern "C" const WaylandModule::Parts* PomiloWaylandParts() __attribute__((weak));

const WaylandModule::Parts* WaylandModule::Get() {
#ifdef POMILO_WAYLAND
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return nullptr;
    }
    static const Parts* const parts =
        PomiloWaylandParts != nullptr
            ? PomiloWaylandParts()
            : static_cast<const Parts*>(
                  ProgramModule::Open(QStringLiteral("pomilo_wayland"), "PomiloWaylandParts"));
    return parts;
#else
    return nullptr;
#endif
}
