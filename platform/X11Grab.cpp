#include "platform/X11Grab.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef POMILO_X11
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

xcb_connection_t* Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

// The grabs report every event to the window of the program that it concerns, and
// only what concerns other programs to the grabbing window: the program's dialogs
// over the game keep working.
constexpr uint8_t kOwnerEvents = 1;
constexpr uint16_t kPointerEvents =
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;

template <typename Reply>
bool Granted(Reply* reply) {
    const bool granted = reply != nullptr && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return granted;
}

}  // namespace

bool X11Grab::Available() {
    return Connection() != nullptr;
}

bool X11Grab::Take(const QWindow& window) {
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return false;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_grab_keyboard_cookie_t keyboard = xcb_grab_keyboard(
        connection, kOwnerEvents, id, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    const xcb_grab_pointer_cookie_t pointer =
        xcb_grab_pointer(connection, kOwnerEvents, id, kPointerEvents, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
    const bool tookKeyboard = Granted(xcb_grab_keyboard_reply(connection, keyboard, nullptr));
    const bool tookPointer = Granted(xcb_grab_pointer_reply(connection, pointer, nullptr));
    return tookKeyboard && tookPointer;
}

void X11Grab::Release() {
    if (xcb_connection_t* connection = Connection()) {
        xcb_ungrab_keyboard(connection, XCB_CURRENT_TIME);
        xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
        xcb_flush(connection);
    }
}

#else

bool X11Grab::Available() {
    return false;
}

bool X11Grab::Take(const QWindow&) {
    return false;
}

void X11Grab::Release() {}

#endif
