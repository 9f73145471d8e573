#include "platform/KeyDevices.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QKeyEvent>
#include <mutex>

#ifdef POMILO_XINPUT
#include <xcb/xcb.h>
#include <xcb/xinput.h>
#endif

namespace {

std::mutex serviceMutex;
std::weak_ptr<KeyDevices> service;

bool OnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

#ifdef POMILO_XINPUT
struct RawKeyMask {
    xcb_input_event_mask_t header;
    uint32_t mask;
};

// Takes (or with `on` false, lets go of) the raw key events of every master keyboard.
void SelectRawKeys(xcb_connection_t* connection, xcb_window_t root, bool on) {
    RawKeyMask mask{};
    mask.header.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    mask.header.mask_len = 1;
    mask.mask =
        on ? XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE : 0;
    xcb_input_xi_select_events(connection, root, 1, &mask.header);
    xcb_flush(connection);
}

// The slave keyboards, by id and name.
QHash<int, QString> SlaveKeyboards(xcb_connection_t* connection, int device) {
    QHash<int, QString> found;
    xcb_input_xi_query_device_reply_t* reply = xcb_input_xi_query_device_reply(
        connection, xcb_input_xi_query_device(connection, xcb_input_device_id_t(device)), nullptr);
    if (reply == nullptr) {
        return found;
    }
    for (auto it = xcb_input_xi_query_device_infos_iterator(reply); it.rem > 0;
         xcb_input_xi_device_info_next(&it)) {
        if (it.data->type == XCB_INPUT_DEVICE_TYPE_SLAVE_KEYBOARD) {
            found.insert(it.data->deviceid,
                         QString::fromUtf8(xcb_input_xi_device_info_name(it.data),
                                           xcb_input_xi_device_info_name_length(it.data)));
        }
    }
    free(reply);
    return found;
}
#endif

}  // namespace

std::shared_ptr<KeyDevices> KeyDevices::Use() {
    const std::lock_guard lock(serviceMutex);
    std::shared_ptr<KeyDevices> running = service.lock();
    if (!running) {
        running.reset(new KeyDevices);
        service = running;
    }
    return running;
}

KeyDevices::KeyDevices() {
#ifdef POMILO_XINPUT
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    if (x11 == nullptr || !OnX11()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_input_id);
    if (extension == nullptr || extension->present == 0) {
        return;
    }
    // Qt has asked for XInput 2 already; a second, different version would be refused.
    connection_ = connection;
    opcode_ = extension->major_opcode;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    SelectRawKeys(connection, root_, true);
    qGuiApp->installNativeEventFilter(this);
#endif
}

KeyDevices::~KeyDevices() {
#ifdef POMILO_XINPUT
    if (connection_ != nullptr && qGuiApp != nullptr) {
        qGuiApp->removeNativeEventFilter(this);
        SelectRawKeys(static_cast<xcb_connection_t*>(connection_), root_, false);
    }
#endif
}

bool KeyDevices::TellApart() {
    return QGuiApplication::platformName() != QLatin1String("wayland");
}

bool KeyDevices::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#ifdef POMILO_XINPUT
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_ge_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_GE_GENERIC || event->extension != opcode_) {
        return false;
    }
    if (event->event_type == XCB_INPUT_HIERARCHY) {
        // Devices came or went; an id may now name another.
        names_.clear();
    } else if (event->event_type == XCB_INPUT_RAW_KEY_PRESS ||
               event->event_type == XCB_INPUT_RAW_KEY_RELEASE) {
        const auto* key = static_cast<const xcb_input_raw_key_press_event_t*>(message);
        raw_[next_] = {key->time, key->detail, event->event_type == XCB_INPUT_RAW_KEY_PRESS,
                       key->sourceid};
        next_ = (next_ + 1) % raw_.size();
    }
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
#endif
    return false;
}

QString KeyDevices::Of(const QKeyEvent& event) const {
    if (connection_ != nullptr) {
        const bool press = event.type() == QEvent::KeyPress;
        // A repeat of a held key may come without a raw event of its own: it is the
        // key's last press.
        const bool repeat = press && event.isAutoRepeat();
        for (std::size_t i = 1; i <= raw_.size(); ++i) {
            const Raw& raw = raw_[(next_ + raw_.size() - i) % raw_.size()];
            if (raw.device != 0 && raw.code == event.nativeScanCode() && raw.press == press &&
                (repeat || raw.time == quint32(event.timestamp()))) {
                return NameOf(raw.device);
            }
        }
    }
    return event.device() != nullptr ? event.device()->name() : QString();
}

QString KeyDevices::NameOf(int device) const {
#ifdef POMILO_XINPUT
    if (!names_.contains(device)) {
        names_.insert(
            device,
            SlaveKeyboards(static_cast<xcb_connection_t*>(connection_), device).value(device));
    }
#endif
    return names_.value(device);
}

std::optional<QStringList> KeyDevices::Keyboards() const {
#ifdef POMILO_XINPUT
    if (connection_ != nullptr) {
        return SlaveKeyboards(static_cast<xcb_connection_t*>(connection_), XCB_INPUT_DEVICE_ALL)
            .values();
    }
#endif
    return std::nullopt;
}
