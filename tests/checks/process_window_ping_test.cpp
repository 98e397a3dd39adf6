// The window ping against a real X server: an Xvfb of the test's own, a Qt window that
// answers and an X client that never does. Processes are found through the real /proc.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "checks/process_check.h"
#include "checks/process_linux.h"
#include "checks/window_ping_xcb.h"

// The process environment, read to build each child's environment.
extern char** environ;

namespace vudizoda {
namespace {

using namespace std::chrono_literals;

// A child process that is killed when its owner goes out of scope, whether the test passed
// or failed, and also when the test process itself dies first.
class Child {
public:
    Child() = default;
    // Builds every string and pointer array before fork, so the child makes only system calls
    // between fork and execve. argv[0] must be a full path, since execve does no PATH search.
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& env,
          int stdout_fd = -1, int inherited_fd = -1) {
        std::vector<std::string> environment = merged_environment(env);
        std::vector<std::string> arguments = argv;
        std::vector<char*> args = pointers(arguments);
        std::vector<char*> envp = pointers(environment);
        const pid_t parent = getpid();
        // The parent gets the child's pid and returns at once; a failed fork leaves -1, which stop
        // ignores.
        m_pid = fork();
        if (m_pid != 0) return;
        // Kills the child if the test process dies. If the parent died before this call took
        // effect, getppid no longer matches and the child exits instead of running orphaned.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        if (stdout_fd >= 0) dup2(stdout_fd, STDOUT_FILENO);
        // The tests' pipes are made with O_CLOEXEC. Clearing the flag here lets just this
        // descriptor survive execve, as Xvfb's -displayfd needs.
        if (inherited_fd >= 0) fcntl(inherited_fd, F_SETFD, 0);
        execve(args[0], args.data(), envp.data());
        // Reached only when execve fails.
        _exit(127);
    }
    ~Child() { stop(); }
    // Leaves -1 in the source so its destructor kills nothing.
    Child(Child&& other) noexcept : m_pid(std::exchange(other.m_pid, -1)) {}
    // Kills and reaps any child already held before taking over the other one.
    Child& operator=(Child&& other) noexcept {
        stop();
        m_pid = std::exchange(other.m_pid, -1);
        return *this;
    }

    pid_t pid() const { return m_pid; }

private:
    // SIGKILL then waitpid, so the child is reaped and leaves no zombie. Setting -1 makes a second
    // call do nothing.
    void stop() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    static std::vector<std::string> merged_environment(const std::vector<std::string>& env) {
        std::vector<std::string> merged;
        for (char** entry = environ; *entry; ++entry) {
            const std::string line = *entry;
            // The key keeps its '=', so "DISPLAY=" does not match "DISPLAYX=...". A line without
            // '=' gives an empty key, which any given entry matches.
            const std::string key = line.substr(0, line.find('=') + 1);
            bool overridden = false;
            for (const std::string& own : env) overridden = overridden || own.starts_with(key);
            if (!overridden) merged.push_back(line);
        }
        // Given entries go last and replace inherited ones with the same key: {"DISPLAY=:5"} drops
        // an inherited DISPLAY=:0.
        merged.insert(merged.end(), env.begin(), env.end());
        return merged;
    }

    // Pointers into the strings themselves, ended by nullptr as execve wants. The strings must
    // stay alive and unresized until execve.
    static std::vector<char*> pointers(std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (std::string& s : strings) result.push_back(s.data());
        result.push_back(nullptr);
        return result;
    }

    pid_t m_pid = -1;
};

// One line from fd, without its end; empty when nothing came in time.
std::string read_line(int fd, std::chrono::milliseconds timeout) {
    // One deadline covers the whole line, not each byte.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd in{fd, POLLIN, 0};
        // Gives up with an empty line once time runs out; a partial line is dropped too.
        if (left.count() <= 0 || poll(&in, 1, static_cast<int>(left.count())) <= 0) return {};
        char c = 0;
        // Reads one byte at a time, so nothing past the newline is consumed. End of file, as when
        // the writer exits without writing, also yields an empty line.
        if (read(fd, &c, 1) != 1) return {};
        if (c == '\n') return line;
        line += c;
    }
}

std::string find_in_path(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // start <= size also visits the entry after a trailing ':'. Entries are tried in order, and
    // the first executable match wins.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// Only the file name, since the process check is asked by program name, not path.
std::string program_name(const char* path) { return std::filesystem::path(path).filename(); }

// Puts a window inside a frame of our own, as a reparenting window manager does. The frame
// (and the window in it) lives as long as this object's connection.
class Frame {
public:
    Frame(const std::string& display, xcb_window_t window)
        : m_c(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(m_c)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_frame = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_frame, screen->root, 0, 0, 200, 120, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        // Placed at offset 4,20 inside a 200x120 frame, as a border and title bar would place it.
        xcb_reparent_window(m_c, window, m_frame, 4, 20);
        xcb_map_window(m_c, m_frame);
        // The query is a round trip, so the server has handled the create, reparent and map before
        // m_holds is decided. A failed connection or reply, or another parent, leaves it false.
        auto* tree = xcb_query_tree_reply(m_c, xcb_query_tree(m_c, window), nullptr);
        m_holds = tree && tree->parent == m_frame;
        std::free(tree);
    }
    ~Frame() { xcb_disconnect(m_c); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    bool holds_window() const { return m_holds; }

private:
    xcb_connection_t* m_c;
    xcb_window_t m_frame = 0;
    bool m_holds = false;
};

// A window of the test process itself that takes part in the ping protocol; the test never
// reads its events, just as the program cannot while it waits for the answers.
class OwnSilentWindow {
public:
    explicit OwnSilentWindow(const std::string& display)
        : m_c(xcb_connect(display.c_str(), nullptr)) {
        if (xcb_connection_has_error(m_c)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        const xcb_window_t window = xcb_generate_id(m_c);
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 160, 90, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        // These two properties, the owner's pid and a protocol list naming _NET_WM_PING, are what
        // OwnWindowsAreNotAsked relies on for the window to be found.
        const auto pid = static_cast<std::uint32_t>(getpid());
        const xcb_atom_t ping = atom("_NET_WM_PING");
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_PID"),
                            XCB_ATOM_CARDINAL, 32, 1, &pid);
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, window, atom("WM_PROTOCOLS"), XCB_ATOM_ATOM,
                            32, 1, &ping);
        xcb_map_window(m_c, window);
        // A round trip, so every queued request has reached the server before the constructor
        // returns.
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }
    ~OwnSilentWindow() { xcb_disconnect(m_c); }
    OwnSilentWindow(const OwnSilentWindow&) = delete;
    OwnSilentWindow& operator=(const OwnSilentWindow&) = delete;

private:
    // only_if_exists 0 creates the atom when missing; a failed reply yields XCB_ATOM_NONE.
    xcb_atom_t atom(const std::string& name) {
        auto* reply = xcb_intern_atom_reply(
            m_c, xcb_intern_atom(m_c, 0, static_cast<std::uint16_t>(name.size()), name.data()),
            nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return value;
    }

    xcb_connection_t* m_c;
};

class ProcessWindowPing : public ::testing::Test {
protected:
    void SetUp() override {
        // Without Xvfb, every test of this fixture is skipped.
        const std::string xvfb = find_in_path("Xvfb");
        if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed: no X server to ping windows on";
        int fds[2];
        // O_CLOEXEC keeps both ends out of other children; Child clears it on the write end for
        // Xvfb only.
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        // -displayfd makes Xvfb write its display number to the pipe once it is ready. -noreset
        // keeps the server from resetting when its last client leaves.
        m_xvfb = Child({xvfb, "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset",
                        "-screen", "0", "640x480x24"},
                       {}, -1, fds[1]);
        // The parent drops its write end, so read_line sees end of file if Xvfb exits without
        // writing.
        close(fds[1]);
        const std::string number = read_line(fds[0], 20s);
        close(fds[0]);
        ASSERT_FALSE(number.empty()) << "Xvfb did not report a display";
        m_display = ":" + number;
    }

    // Starts the silent X client and waits until the server has its window.
    void start_silent_client(Child& child, const std::vector<std::string>& args = {}) {
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        std::vector<std::string> argv{PROCESS_TEST_X_CLIENT};
        argv.insert(argv.end(), args.begin(), args.end());
        // The client's stdout is the pipe's write end; the test waits for it to write "ready"
        // there.
        child = Child(argv, {"DISPLAY=" + m_display}, fds[1]);
        close(fds[1]);
        const std::string line = read_line(fds[0], 20s);
        close(fds[0]);
        ASSERT_EQ(line, "ready") << "the X client did not set up its window";
    }

    // Starts the Qt window and waits until its window takes part in the ping protocol.
    void start_qt_window(Child& child) {
        child = Child({PROCESS_TEST_QT_WINDOW}, {"DISPLAY=" + m_display, "QT_QPA_PLATFORM=xcb"});
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        // Polls every 50 ms for a ping window owned by the child's pid. It fails after 30 s, or
        // once waitpid sees the child has ended.
        while (find_ping_windows(m_display, {child.pid()}).empty()) {
            // ASSERT in a helper returns only from the helper, so callers wrap it in
            // ASSERT_NO_FATAL_FAILURE.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the Qt window never came up";
            ASSERT_EQ(waitpid(child.pid(), nullptr, WNOHANG), 0) << "the Qt window program ended";
            std::this_thread::sleep_for(50ms);
        }
    }

    // Reads the real /proc and hands the bound to the prober; tests that expect silence pass 500
    // ms.
    std::unique_ptr<ProcessCheck> check_on_display(
        std::chrono::milliseconds bound = window_answer_bound) const {
        return make_process_check(make_proc_process_table(),
                                  make_xcb_window_prober(m_display, bound));
    }

    Child m_xvfb;  // first member: helpers in the test bodies end before the server does
    std::string m_display;
};

// Both programs run on the same display, so one check must tell the answering window from the
// silent one.
TEST_F(ProcessWindowPing, AnsweringWindowRespondsAndSilentOneDoesNot) {
    Child qt_window;
    Child silent;
    ASSERT_NO_FATAL_FAILURE(start_qt_window(qt_window));
    ASSERT_NO_FATAL_FAILURE(start_silent_client(silent));

    const auto check = check_on_display();
    EXPECT_TRUE(*check->responding(program_name(PROCESS_TEST_QT_WINDOW)));
    EXPECT_FALSE(*check->responding(program_name(PROCESS_TEST_X_CLIENT)));
}

// After reparenting, the window is no longer a direct child of the root. The silent window must
// still be found and reported as hung.
TEST_F(ProcessWindowPing, SilentWindowInsideAFrameIsStillFound) {
    Child silent;
    ASSERT_NO_FATAL_FAILURE(start_silent_client(silent));
    const auto windows = find_ping_windows(m_display, {silent.pid()});
    ASSERT_EQ(windows.size(), 1u);
    Frame frame(m_display, windows[0]);
    ASSERT_TRUE(frame.holds_window());

    EXPECT_FALSE(*check_on_display(500ms)->responding(program_name(PROCESS_TEST_X_CLIENT)));
}

// Started with --without-ping, the client's process must still count as responding.
TEST_F(ProcessWindowPing, WindowOutsideThePingProtocolCannotBeFoundHung) {
    Child silent;
    ASSERT_NO_FATAL_FAILURE(start_silent_client(silent, {"--without-ping"}));

    EXPECT_TRUE(*check_on_display(500ms)->responding(program_name(PROCESS_TEST_X_CLIENT)));
}

// The test's own window is found by find_ping_windows, yet the prober must not report it hung.
TEST_F(ProcessWindowPing, OwnWindowsAreNotAsked) {
    OwnSilentWindow window(m_display);
    ASSERT_EQ(find_ping_windows(m_display, {getpid()}).size(), 1u);

    EXPECT_FALSE(make_xcb_window_prober(m_display, 500ms)->any_window_not_responding({getpid()}));
}

TEST(ProcessWindowPingWithoutDisplay, NoWindowIsFoundHung) {
    // Unset, so the empty display name cannot fall back to an inherited DISPLAY.
    unsetenv("DISPLAY");
    // An empty name, a display number with no server, and an unknown host: for none of them may a
    // window be reported hung.
    for (const std::string display : {"", ":65533", "no-such-host:0"}) {
        EXPECT_FALSE(make_xcb_window_prober(display)->any_window_not_responding({getpid()}))
            << display;
    }
}

}  // namespace
}  // namespace vudizoda
