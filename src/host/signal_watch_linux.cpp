/*
 * The signal handler writes the signal number as one byte into a non-blocking pipe. A
 * QSocketNotifier on the read end then calls the stop or reload handler on the event loop. The
 * constructor saves each earlier disposition, and the destructor restores them before it closes
 * the pipe. g_write_end is the state the handler and the instance share, which is why only one
 * watch may exist at a time.
 */
#include <fcntl.h>
#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <stdexcept>

#include "host/signal_watch.h"

namespace vudizoda {
namespace {

// Stays -1 while no watch exists; a write to it then fails and the signal is lost.
int g_write_end = -1;

// Only what is safe in a signal handler: one byte into the pipe the event loop watches.
void on_signal(int number) {
    // errno is saved so that the interrupted code still sees its own value.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // The write does not block: when the pipe is full the byte is dropped.
    [[maybe_unused]] const auto n = ::write(g_write_end, &byte, 1);
    errno = saved;
}

constexpr std::array<int, 3> kSignals{SIGTERM, SIGINT, SIGHUP};

}  // namespace

struct SignalWatch::Backend {
    SignalHandlers handlers;
    std::array<int, 2> pipe{-1, -1};
    std::unique_ptr<QSocketNotifier> notifier;
    std::array<struct sigaction, kSignals.size()> before{};
    struct sigaction pipe_before {};
};

SignalWatch::SignalWatch(SignalHandlers handlers) : m_backend(std::make_unique<Backend>()) {
    Backend& b = *m_backend;
    b.handlers = std::move(handlers);
    if (::pipe2(b.pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot watch for signals: no pipe");
    g_write_end = b.pipe[1];
    b.notifier = std::make_unique<QSocketNotifier>(b.pipe[0], QSocketNotifier::Read);
    QObject::connect(b.notifier.get(), &QSocketNotifier::activated, [&b] {
        char byte = 0;
        // Each activation drains every pending byte; the non-blocking read ends the loop once the
        // pipe is empty.
        while (::read(b.pipe[0], &byte, 1) == 1) {
            if (byte == SIGHUP) {
                if (b.handlers.reload) b.handlers.reload();
            } else if (b.handlers.stop) {
                // Any byte other than SIGHUP means stop; every one except SIGTERM is named SIGINT.
                b.handlers.stop(byte == SIGTERM ? "SIGTERM" : "SIGINT");
            }
        }
    });
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by these signals restart instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &action, &b.before[i]);
    // A journal that restarts closes our stderr: the next line must not end the supervisor.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, &b.pipe_before);
}

SignalWatch::~SignalWatch() {
    Backend& b = *m_backend;
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &b.before[i], nullptr);
    ::sigaction(SIGPIPE, &b.pipe_before, nullptr);
    // The notifier is removed before the pipe closes, so it never watches a closed descriptor.
    b.notifier.reset();
    g_write_end = -1;
    ::close(b.pipe[0]);
    ::close(b.pipe[1]);
}

}  // namespace vudizoda
