#include "virtual_board/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>

namespace vudizoda {
namespace {

[[noreturn]] void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

PtyMaster::PtyMaster() {
    m_fd = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) fail("posix_openpt");
    try {
        if (::grantpt(m_fd) != 0) fail("grantpt");
        if (::unlockpt(m_fd) != 0) fail("unlockpt");
        char name[128];
        if (::ptsname_r(m_fd, name, sizeof name) != 0) fail("ptsname_r");
        m_slave = name;
        // Raw, so a writer that does not set the line up itself still gets every byte through
        // unchanged (a cooked line would turn 0x0A into 0x0D 0x0A). Set on the master, it
        // applies to the slave.
        termios t{};
        if (::tcgetattr(m_fd, &t) != 0) fail("tcgetattr");
        ::cfmakeraw(&t);
        ::cfsetspeed(&t, B9600);
        if (::tcsetattr(m_fd, TCSANOW, &t) != 0) fail("tcsetattr");
    } catch (...) {
        ::close(m_fd);
        throw;
    }
}

PtyMaster::~PtyMaster() { ::close(m_fd); }

std::vector<std::uint8_t> PtyMaster::read(std::chrono::milliseconds timeout) {
    pollfd p{m_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(timeout.count()));
    if (ready < 0 && errno != EINTR) fail("poll");
    if (ready <= 0) return {};
    if (p.revents & POLLNVAL) fail("poll");

    if (p.revents & POLLIN) {
        std::uint8_t buffer[256];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0) return {buffer, buffer + n};
        if (n < 0 && errno != EIO && errno != EAGAIN && errno != EINTR) fail("read");
        if (n < 0 && errno != EIO) return {};
    }
    // Once the last holder of the slave closes it, the master reports hang-up at once and for
    // good (read gives EIO) until someone opens the slave again. The supervisor does that for
    // every byte, so this is the normal idle state: wait out the timeout rather than spin.
    // nanosleep, not sleep_for, so that a signal ends the wait.
    const timespec nap{static_cast<std::time_t>(timeout.count() / 1000),
                       static_cast<long>(timeout.count() % 1000) * 1000000L};
    ::nanosleep(&nap, nullptr);
    return {};
}

}  // namespace vudizoda
