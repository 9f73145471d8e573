#include "platform/ShortcutInhibitor.h"

#include "platform/Inhibition.h"
#include "platform/WaylandModule.h"

#include <QHash>
#include <QWindow>
#include <memory>

namespace {

QHash<const QWindow*, std::shared_ptr<Inhibition>>& Holds() {
    static QHash<const QWindow*, std::shared_ptr<Inhibition>> holds;
    return holds;
}

}  // namespace

void ShortcutInhibitor::Hold(QWindow* window) {
    const WaylandModule::Parts* wayland = WaylandModule::Get();
    if (window == nullptr || Holds().contains(window) || wayland == nullptr ||
        !wayland->offered(WaylandInhibitor::Kind::Shortcuts)) {
        return;
    }
    Holds().insert(window, wayland->inhibitor(WaylandInhibitor::Kind::Shortcuts, window));
    QObject::connect(window, &QObject::destroyed, [window] { Holds().remove(window); });
}

void ShortcutInhibitor::Release(QWindow* window) {
    Holds().remove(window);
}

bool ShortcutInhibitor::Active(const QWindow* window) {
    const auto held = Holds().constFind(window);
    return held != Holds().cend() && (*held)->Active();
}
