#include "platform/ShortcutInhibitor.h"

#include "platform/WaylandInhibitor.h"

#include <QHash>
#include <QWindow>
#include <memory>

namespace {

QHash<const QWindow*, std::shared_ptr<WaylandInhibitor>>& Holds() {
    static QHash<const QWindow*, std::shared_ptr<WaylandInhibitor>> holds;
    return holds;
}

}  // namespace

void ShortcutInhibitor::Hold(QWindow* window) {
    if (window == nullptr || Holds().contains(window) ||
        !WaylandInhibitor::Offered(WaylandInhibitor::Kind::Shortcuts)) {
        return;
    }
    Holds().insert(window,
                   std::make_shared<WaylandInhibitor>(WaylandInhibitor::Kind::Shortcuts, window));
    QObject::connect(window, &QObject::destroyed, [window] { Holds().remove(window); });
}

void ShortcutInhibitor::Release(QWindow* window) {
    Holds().remove(window);
}

bool ShortcutInhibitor::Active(const QWindow* window) {
    const auto held = Holds().constFind(window);
    return held != Holds().cend() && (*held)->Active();
}
