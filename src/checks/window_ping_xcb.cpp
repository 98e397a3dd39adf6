#include "checks/window_ping_xcb.h"

#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <span>
#include <string_view>
#include <utility>

namespace vudizoda {
namespace {

using SteadyClock = std::chrono::steady_clock;

struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using XcbPtr = std::unique_ptr<T, FreeDeleter>;

template <class Reply, class Cookie>
XcbPtr<Reply> reply_of(xcb_connection_t* c, Cookie cookie,
                       Reply* (*get)(xcb_connection_t*, Cookie, xcb_generic_error_t**)) {
    xcb_generic_error_t* error = nullptr;
    XcbPtr<Reply> reply(get(c, cookie, &error));
    std::free(error);  // a window that went away meanwhile simply has no reply
    return reply;
}

class Connection {
public:
    explicit Connection(const std::string& display)
        : m_c(xcb_connect(display.empty() ? nullptr : display.c_str(), nullptr)) {}
    ~Connection() { xcb_disconnect(m_c); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool usable() const { return xcb_connection_has_error(m_c) == 0; }
    xcb_connection_t* get() const { return m_c; }

private:
    xcb_connection_t* m_c;
};

struct Atoms {
    xcb_atom_t pid = XCB_ATOM_NONE;
    xcb_atom_t protocols = XCB_ATOM_NONE;
    xcb_atom_t ping = XCB_ATOM_NONE;
    xcb_atom_t client_list = XCB_ATOM_NONE;
};

// Only existing atoms: if nobody ever named _NET_WM_PING, no window takes part in it.
Atoms intern_atoms(xcb_connection_t* c) {
    constexpr std::array<std::string_view, 4> names{"_NET_WM_PID", "WM_PROTOCOLS", "_NET_WM_PING",
                                                    "_NET_CLIENT_LIST"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        cookies[i] =
            xcb_intern_atom(c, 1, static_cast<std::uint16_t>(names[i].size()), names[i].data());
    }
    std::array<xcb_atom_t, names.size()> atoms{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto reply = reply_of(c, cookies[i], &xcb_intern_atom_reply);
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return {atoms[0], atoms[1], atoms[2], atoms[3]};
}

std::vector<xcb_window_t> screen_roots(xcb_connection_t* c) {
    std::vector<xcb_window_t> roots;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem > 0; xcb_screen_next(&it)) {
        roots.push_back(it.data->root);
    }
    return roots;
}

// Every request goes out before the first reply is awaited, so a walk over many windows
// costs one round trip, not one per window.
std::vector<xcb_window_t> children_of(xcb_connection_t* c,
                                      const std::vector<xcb_window_t>& parents) {
    std::vector<xcb_query_tree_cookie_t> cookies;
    for (xcb_window_t parent : parents) cookies.push_back(xcb_query_tree(c, parent));
    std::vector<xcb_window_t> children;
    for (xcb_query_tree_cookie_t cookie : cookies) {
        auto reply = reply_of(c, cookie, &xcb_query_tree_reply);
        if (!reply) continue;
        const std::span<const xcb_window_t> list(xcb_query_tree_children(reply.get()),
                                                 xcb_query_tree_children_length(reply.get()));
        children.insert(children.end(), list.begin(), list.end());
    }
    return children;
}

// A 32-bit list property (windows, cardinals, atoms) of each window; empty where unset.
std::vector<std::vector<std::uint32_t>> list_properties(xcb_connection_t* c,
                                                        const std::vector<xcb_window_t>& windows,
                                                        xcb_atom_t property, xcb_atom_t type,
                                                        std::uint32_t max_values) {
    std::vector<xcb_get_property_cookie_t> cookies;
    for (xcb_window_t window : windows) {
        cookies.push_back(xcb_get_property(c, 0, window, property, type, 0, max_values));
    }
    std::vector<std::vector<std::uint32_t>> values;
    for (xcb_get_property_cookie_t cookie : cookies) {
        auto reply = reply_of(c, cookie, &xcb_get_property_reply);
        auto& list = values.emplace_back();
        if (!reply || reply->format != 32) continue;
        const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
        list.assign(first, first + xcb_get_property_value_length(reply.get()) / 4);
    }
    return values;
}

void append(std::vector<xcb_window_t>& to, const std::vector<xcb_window_t>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Top-level windows, and one level further down because a reparenting window manager puts
// each client window inside a frame of its own; plus the window manager's client list.
std::vector<xcb_window_t> candidate_windows(xcb_connection_t* c, const Atoms& atoms) {
    const std::vector<xcb_window_t> roots = screen_roots(c);
    std::vector<xcb_window_t> windows = children_of(c, roots);
    append(windows, children_of(c, windows));
    if (atoms.client_list != XCB_ATOM_NONE) {
        for (const auto& list :
             list_properties(c, roots, atoms.client_list, XCB_ATOM_WINDOW, 1u << 16)) {
            append(windows, list);
        }
    }
    std::sort(windows.begin(), windows.end());
    windows.erase(std::unique(windows.begin(), windows.end()), windows.end());
    return windows;
}

bool holds(const std::vector<std::uint32_t>& list, std::uint32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::vector<xcb_window_t> ping_windows(xcb_connection_t* c, const Atoms& atoms,
                                       const std::vector<std::int64_t>& pids) {
    if (atoms.pid == XCB_ATOM_NONE || atoms.protocols == XCB_ATOM_NONE ||
        atoms.ping == XCB_ATOM_NONE) {
        return {};
    }
    const std::vector<xcb_window_t> candidates = candidate_windows(c, atoms);
    const auto owners = list_properties(c, candidates, atoms.pid, XCB_ATOM_CARDINAL, 1);
    std::vector<xcb_window_t> owned;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!owners[i].empty() &&
            std::find(pids.begin(), pids.end(), std::int64_t{owners[i][0]}) != pids.end()) {
            owned.push_back(candidates[i]);
        }
    }
    const auto protocols = list_properties(c, owned, atoms.protocols, XCB_ATOM_ATOM, 64);
    std::vector<xcb_window_t> asked;
    for (std::size_t i = 0; i < owned.size(); ++i) {
        if (holds(protocols[i], atoms.ping)) asked.push_back(owned[i]);
    }
    return asked;
}

// One ping to each window, all sent at once, then one shared wait for the answers.
class PingRound {
public:
    PingRound(xcb_connection_t* c, const Atoms& atoms) : m_c(c), m_atoms(atoms) {}

    // true when every window answered (or went away) within bound.
    bool all_answered(const std::vector<xcb_window_t>& windows, std::chrono::milliseconds bound) {
        send_pings(windows);
        const auto deadline = SteadyClock::now() + bound;
        while (!m_pending.empty()) {
            while (XcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(m_c)}) take(*event);
            // A display that is lost in the middle cannot tell us a window hangs.
            if (m_pending.empty() || xcb_connection_has_error(m_c)) return true;
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
            if (left.count() <= 0) return false;
            pollfd socket{xcb_get_file_descriptor(m_c), POLLIN, 0};
            poll(&socket, 1, static_cast<int>(left.count()));
        }
        return true;
    }

private:
    void send_pings(const std::vector<xcb_window_t>& windows) {
        // Clients send their answer to the root window for the window manager, which alone
        // holds SubstructureRedirect there. The other half of the mask is SubstructureNotify
        // by the book, but Qt uses StructureNotify; any client may listen for both.
        std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        for (xcb_window_t root : screen_roots(m_c)) {
            xcb_change_window_attributes(m_c, root, XCB_CW_EVENT_MASK, &mask);
        }
        // Old clients may drop data[2]; a stamp of our own in data[1] still tells their
        // answers apart. It only has to be unlikely to meet someone else's timestamp.
        auto stamp = static_cast<std::uint32_t>(SteadyClock::now().time_since_epoch().count());
        mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;  // to hear of a window closed meanwhile
        for (xcb_window_t window : windows) {
            if (++stamp == XCB_CURRENT_TIME) ++stamp;
            m_pending[window] = stamp;
            xcb_change_window_attributes(m_c, window, XCB_CW_EVENT_MASK, &mask);
            send_ping(window, stamp);
        }
        xcb_flush(m_c);
    }

    void send_ping(xcb_window_t window, std::uint32_t stamp) {
        xcb_client_message_event_t ping{};
        ping.response_type = XCB_CLIENT_MESSAGE;
        ping.format = 32;
        ping.window = window;
        ping.type = m_atoms.protocols;
        ping.data.data32[0] = m_atoms.ping;
        ping.data.data32[1] = stamp;
        ping.data.data32[2] = window;
        xcb_send_event(m_c, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&ping));
    }

    void take(const xcb_generic_event_t& event) {
        switch (event.response_type & 0x7f) {  // the high bit marks events sent by clients
            case 0: {
                // A window gone before it could be asked cannot hang.
                const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
                if (error.error_code == XCB_WINDOW) m_pending.erase(error.resource_id);
                break;
            }
            case XCB_DESTROY_NOTIFY:
                m_pending.erase(reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window);
                break;
            case XCB_CLIENT_MESSAGE:
                take_answer(reinterpret_cast<const xcb_client_message_event_t&>(event));
                break;
            default:
                break;
        }
    }

    void take_answer(const xcb_client_message_event_t& answer) {
        if (answer.type != m_atoms.protocols || answer.data.data32[0] != m_atoms.ping) return;
        if (m_pending.erase(answer.data.data32[2]) > 0) return;
        std::erase_if(m_pending,
                      [&](const auto& entry) { return entry.second == answer.data.data32[1]; });
    }

    xcb_connection_t* m_c;
    Atoms m_atoms;
    std::map<xcb_window_t, std::uint32_t> m_pending;  // window -> stamp of its ping
};

class XcbWindowProber final : public WindowProber {
public:
    XcbWindowProber(std::string display, std::chrono::milliseconds bound)
        : m_display(std::move(display)), m_bound(bound) {}

    bool any_window_not_responding(const std::vector<std::int64_t>& pids) override {
        Connection connection(m_display);
        if (!connection.usable()) return false;  // no display: the process state decides
        const Atoms atoms = intern_atoms(connection.get());
        const std::vector<xcb_window_t> windows =
            ping_windows(connection.get(), atoms, other_than_ours(pids));
        if (windows.empty()) return false;
        return !PingRound(connection.get(), atoms).all_answered(windows, m_bound);
    }

private:
    // Our own windows cannot answer while this thread waits for them, and that we are
    // asking at all shows we are alive: a user who watches this program is not reset for it.
    static std::vector<std::int64_t> other_than_ours(std::vector<std::int64_t> pids) {
        std::erase(pids, std::int64_t{getpid()});
        return pids;
    }

    std::string m_display;
    std::chrono::milliseconds m_bound;
};

}  // namespace

std::unique_ptr<WindowProber> make_xcb_window_prober(std::string display,
                                                     std::chrono::milliseconds bound) {
    return std::make_unique<XcbWindowProber>(std::move(display), bound);
}

std::vector<std::uint32_t> find_ping_windows(const std::string& display,
                                             const std::vector<std::int64_t>& pids) {
    Connection connection(display);
    if (!connection.usable()) return {};
    return ping_windows(connection.get(), intern_atoms(connection.get()), pids);
}

std::unique_ptr<WindowProber> make_system_window_prober() { return make_xcb_window_prober(); }

}  // namespace vudizoda
