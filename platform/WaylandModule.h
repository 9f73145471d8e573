#pragma once

#include "platform/WaylandInhibitor.h"

#include <memory>

class Inhibition;
class QWindow;

// What the program asks of a Wayland compositor itself, made by the program
// module "pomilo_wayland" (see ProgramModule), which brings Qt's Wayland client
// library and the compositor's; opened only where the program runs on Wayland. A
// program that links the parts in (the tests) uses those.
class WaylandModule {
public:
    // What the module makes.
    struct Parts {
        bool (*offered)(WaylandInhibitor::Kind kind);  // see WaylandInhibitor::Offered
        std::unique_ptr<Inhibition> (*inhibitor)(WaylandInhibitor::Kind kind, QWindow* window);
    };

    // The parts, the module opened on the first call; null where the program does
    // not run on Wayland. A module that cannot be opened ends the program with the
    // reason.
    static const Parts* Get();
};

// The entry point of the Wayland module, and of a program that links its parts in.
extern "C" const WaylandModule::Parts* PomiloWaylandParts();
