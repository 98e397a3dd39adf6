// virtual_board: a watchdog board on a pseudo-terminal, so the supervisor and its tests run
// without hardware. Prints one line per command it receives and per action it would take.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

#include "virtual_board/board_format.h"
#include "virtual_board/board_model.h"
#include "virtual_board/port_link.h"
#include "virtual_board/pty.h"

namespace {

using namespace vudizoda;

// Also the poll timeout of each read, so while idle the board's time is advanced at least this
// often.
constexpr auto kWait = std::chrono::milliseconds(200);  // how late a run-out may be reported

// Written only by the signal handler; the main loop checks it once per pass.
volatile std::sig_atomic_t g_stop_signal = 0;

struct Options {
    std::string ports_dir;
    int port = 0;
    bool json = false;
    int reset_seconds = 15 * 60;
};

const char kUsage[] =
    "usage: virtual_board --ports-dir DIR --port N [--json] [--reset-seconds S]\n"
    "  Opens a pseudo-terminal, links it as DIR/comN (N = 1..16) and prints what a watchdog\n"
    "  board would make of every byte written to it.\n"
    "  --json             one JSON object per line instead of text\n"
    "  --reset-seconds S  start with a reset time of S seconds instead of 15 minutes\n";

// Accepts only a whole base-10 number within [low, high]: "16" passes, while "16x", "", and
// out-of-range or overflowing values (errno set) give empty.
std::optional<int> number_in(const char* text, int low, int high) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno || end == text || *end || value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<Options> parse_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A flag that needs a value but comes last finds none, falls to the else branch and fails
        // the parse.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--json") {
            o.json = true;
        } else if (arg == "--ports-dir" && value) {
            o.ports_dir = value;
            ++i;
        } else if (arg == "--port" && value) {
            // 0 lies outside every accepted range, so value_or(0) marks a bad number.
            o.port = number_in(value, 1, 16).value_or(0);
            if (!o.port) return std::nullopt;
            ++i;
        } else if (arg == "--reset-seconds" && value) {
            o.reset_seconds = number_in(value, 1, 24 * 3600).value_or(0);
            if (!o.reset_seconds) return std::nullopt;
            ++i;
        } else {
            return std::nullopt;
        }
    }
    // --ports-dir and --port are required; a flag given twice keeps its last value.
    if (o.ports_dir.empty() || !o.port) return std::nullopt;
    return o;
}

void on_stop_signal(int signal) { g_stop_signal = signal; }

// No SA_RESTART: the signal must cut the current wait short.
void catch_stop_signals() {
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void print_line(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string now_text() { return clock_text(std::chrono::system_clock::now()); }

int run(const Options& options) {
    const auto format = options.json ? make_json_format() : make_human_format();
    const auto start = std::chrono::steady_clock::now();
    // Board time comes from the steady clock so changes to the wall clock do not move the
    // countdown; printed timestamps use the system clock separately.
    const auto board_time = [start] {
        return std::chrono::duration_cast<BoardTime>(std::chrono::steady_clock::now() - start);
    };

    // Held in optionals so they can be destroyed in a set order before the last line: link removed
    // first, then the pseudo-terminal closed.
    std::optional<PtyMaster> pty{std::in_place};
    std::optional<PortLink> link{std::in_place, options.ports_dir, options.port, pty->slave_path()};
    VirtualBoard board(board_time(), options.reset_seconds);
    print_line(format->ready(options.port, pty->slave_path()));

    while (!g_stop_signal) {
        const auto bytes = pty->read(kWait);
        // An empty read (timeout, hang-up or interrupting signal) only advances time; receive also
        // advances before taking the bytes.
        const auto events =
            bytes.empty() ? board.advance(board_time()) : board.receive(bytes, board_time());
        for (const BoardEvent& e : events) print_line(format->event(now_text(), e));
    }

    // The path is copied before link.reset destroys the object that holds it.
    const std::string removed = link->path().string();
    link.reset();
    pty.reset();
    // Only SIGINT and SIGTERM are caught, so any other nonzero value cannot occur here.
    const char* signal = g_stop_signal == SIGINT ? "SIGINT" : "SIGTERM";
    print_line(format->stopped(now_text(), std::string(signal) + ", removed " + removed));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Line buffering, together with the flush in print_line, hands each line to a reader on a pipe
    // as soon as it is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const auto options = parse_options(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        // Exit codes: 2 for bad usage, 1 for an exception such as a non-link at the port's name, 0
        // after a stop signal.
        return 2;
    }
    catch_stop_signals();
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "virtual_board: %s\n", e.what());
        return 1;
    }
}
