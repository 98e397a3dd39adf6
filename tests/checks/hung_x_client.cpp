// An X client that sets up a window the way a real application does and then never reads
// another event: a stand-in for a program whose user interface hangs.
//   hung_x_client [--without-ping]
// Prints "ready" once the server has the window.

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    const bool with_ping = !(argc > 1 && std::strcmp(argv[1], "--without-ping") == 0);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) return 1;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;

    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 160, 90, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    const auto pid = static_cast<std::uint32_t>(getpid());
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "_NET_WM_PID"), XCB_ATOM_CARDINAL,
                        32, 1, &pid);
    std::vector<xcb_atom_t> protocols{atom(c, "WM_DELETE_WINDOW")};
    if (with_ping) protocols.push_back(atom(c, "_NET_WM_PING"));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, "WM_PROTOCOLS"), XCB_ATOM_ATOM,
                        32, static_cast<std::uint32_t>(protocols.size()), protocols.data());
    xcb_map_window(c, window);
    // A round trip: once it returns, the server has everything above.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

    std::puts("ready");
    std::fflush(stdout);
    for (;;) pause();
}
