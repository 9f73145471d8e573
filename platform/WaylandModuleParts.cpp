// The entry point of the Wayland module: what the program asks of the compositor.

#include "platform/Inhibition.h"
#include "platform/WaylandModule.h"

extern "C" Q_DECL_EXPORT const WaylandModule::Parts* PomiloWaylandParts() {
    static const WaylandModule::Parts parts{
        &WaylandInhibitor::Offered,
        [](WaylandInhibitor::Kind kind, QWindow* window) -> std::unique_ptr<Inhibition> {
            return std::make_unique<WaylandInhibitor>(kind, window);
        },
    };
    return &parts;
}
