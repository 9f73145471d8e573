#include "platform/WaylandInhibitor.h"

#ifdef POMILO_WAYLAND
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <QGuiApplication>
#include <QWaylandClientExtension>
#include <algorithm>
#include "idle-inhibit-unstable-v1-client-protocol.h"
#include "keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h"
#endif

#ifdef POMILO_WAYLAND
namespace {

// One global object of the compositor, bound on Qt's connection to it when the
// compositor offers it.
class Global : public QWaylandClientExtension {
public:
    explicit Global(const wl_interface* interface)
        : QWaylandClientExtension(1), interface_(interface) {
        // The compositor's list of globals is known once Qt is connected: bound at once.
        initialize();
    }
    ~Global() override {
        if (proxy_ != nullptr) {
            wl_proxy_destroy(proxy_);
        }
    }

    const wl_interface* extensionInterface() const override { return interface_; }
    void bind(wl_registry* registry, int id, int version) override {
        proxy_ = static_cast<wl_proxy*>(
            wl_registry_bind(registry, id, interface_, std::min(version, interface_->version)));
    }

    wl_proxy* Proxy() const { return proxy_; }

private:
    const wl_interface* interface_;
    wl_proxy* proxy_ = nullptr;
};

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// The manager of `kind`, bound the first time it is asked for; it goes with the
// application, while the connection to the compositor is still there.
wl_proxy* Manager(WaylandInhibitor::Kind kind) {
    static QPointer<Global> managers[2];
    QPointer<Global>& manager = managers[static_cast<int>(kind)];
    if (manager.isNull() && OnWayland() && qApp != nullptr) {
        manager = new Global(kind == WaylandInhibitor::Kind::Idle
                                 ? &zwp_idle_inhibit_manager_v1_interface
                                 : &zwp_keyboard_shortcuts_inhibit_manager_v1_interface);
        manager->setParent(qApp);
    }
    return manager.isNull() ? nullptr : manager->Proxy();
}

// The compositor's word on a shortcuts inhibitor, kept in the bool it is given.
const zwp_keyboard_shortcuts_inhibitor_v1_listener kShortcutsListener = {
    [](void* active, zwp_keyboard_shortcuts_inhibitor_v1*) { *static_cast<bool*>(active) = true; },
    [](void* active, zwp_keyboard_shortcuts_inhibitor_v1*) { *static_cast<bool*>(active) = false; },
};

}  // namespace
#endif

WaylandInhibitor::WaylandInhibitor(Kind kind, QWindow* window) : kind_(kind), window_(window) {
    if (window == nullptr) {
        return;
    }
    visible_ = QObject::connect(window, &QWindow::visibleChanged, [this](bool visible) {
        if (visible) {
            Ask();
        } else {
            LetGo();
        }
    });
    if (window->isVisible()) {
        Ask();
    }
}

WaylandInhibitor::~WaylandInhibitor() {
    QObject::disconnect(visible_);
    LetGo();
}

bool WaylandInhibitor::Offered([[maybe_unused]] Kind kind) {
#ifdef POMILO_WAYLAND
    return Manager(kind) != nullptr;
#else
    return false;
#endif
}

void WaylandInhibitor::Ask() {
#ifdef POMILO_WAYLAND
    wl_proxy* manager = Manager(kind_);
    if (manager == nullptr || inhibitor_ != nullptr || window_.isNull()) {
        return;
    }
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* surface =
        static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window_.data()));
    if (surface == nullptr) {
        return;
    }
    if (kind_ == Kind::Idle) {
        inhibitor_ = reinterpret_cast<wl_proxy*>(zwp_idle_inhibit_manager_v1_create_inhibitor(
            reinterpret_cast<zwp_idle_inhibit_manager_v1*>(manager), surface));
        return;
    }
    auto* seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"));
    if (seat != nullptr) {
        auto* inhibitor = zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(
            reinterpret_cast<zwp_keyboard_shortcuts_inhibit_manager_v1*>(manager), surface, seat);
        zwp_keyboard_shortcuts_inhibitor_v1_add_listener(inhibitor, &kShortcutsListener, &active_);
        inhibitor_ = reinterpret_cast<wl_proxy*>(inhibitor);
    }
#endif
}

void WaylandInhibitor::LetGo() {
#ifdef POMILO_WAYLAND
    if (inhibitor_ == nullptr) {
        return;
    }
    if (kind_ == Kind::Idle) {
        zwp_idle_inhibitor_v1_destroy(reinterpret_cast<zwp_idle_inhibitor_v1*>(inhibitor_));
    } else {
        zwp_keyboard_shortcuts_inhibitor_v1_destroy(
            reinterpret_cast<zwp_keyboard_shortcuts_inhibitor_v1*>(inhibitor_));
    }
    inhibitor_ = nullptr;
    active_ = false;
#endif
}
