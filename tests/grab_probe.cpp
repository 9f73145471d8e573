// Another program on the X display that wants the keyboard and the pointer, as a
// desktop's tool would. Usage:
//   grab_probe          tries to take both and prints
//                       "keyboard=taken|refused pointer=taken|refused"
//   grab_probe SECONDS  takes both, prints "holding" once it has them, and keeps
//                       them for SECONDS
//   grab_probe close ID asks the window manager to close the window ID, as a
//                       task bar does
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct Display {
    xcb_connection_t* connection;
    xcb_window_t root;
};

bool Granted(uint8_t status) {
    return status == XCB_GRAB_STATUS_SUCCESS;
}

bool TakeKeyboard(const Display& x) {
    xcb_grab_keyboard_reply_t* reply =
        xcb_grab_keyboard_reply(x.connection,
                                xcb_grab_keyboard(x.connection, 0, x.root, XCB_CURRENT_TIME,
                                                  XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                                nullptr);
    const bool taken = reply != nullptr && Granted(reply->status);
    std::free(reply);
    return taken;
}

bool TakePointer(const Display& x) {
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        x.connection,
        xcb_grab_pointer(x.connection, 0, x.root, XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                         XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
        nullptr);
    const bool taken = reply != nullptr && Granted(reply->status);
    std::free(reply);
    return taken;
}

// The request of a task bar or pager (_NET_CLOSE_WINDOW) to close `window`.
void AskToClose(const Display& x, xcb_window_t window) {
    const char name[] = "_NET_CLOSE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        x.connection, xcb_intern_atom(x.connection, 0, sizeof name - 1, name), nullptr);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom->atom;
    message.data.data32[1] = 2;  // from a pager or task bar
    xcb_send_event(x.connection, 0, x.root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    std::free(atom);
}

}  // namespace

int main(int argc, char** argv) {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i) {
        xcb_screen_next(&screens);
    }
    const Display x{connection, screens.data->root};
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "close" && argc > 2) {
        AskToClose(x, static_cast<xcb_window_t>(std::stoul(argv[2], nullptr, 0)));
    } else if (!mode.empty()) {
        bool keyboard = false;
        bool pointer = false;
        while (!keyboard || !pointer) {
            keyboard = keyboard || TakeKeyboard(x);
            pointer = pointer || TakePointer(x);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::printf("holding\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::seconds(std::stoi(mode)));
    } else {
        const bool keyboard = TakeKeyboard(x);
        const bool pointer = TakePointer(x);
        std::printf("keyboard=%s pointer=%s\n", keyboard ? "taken" : "refused",
                    pointer ? "taken" : "refused");
    }
    xcb_flush(connection);
    xcb_disconnect(connection);
    return 0;
}
