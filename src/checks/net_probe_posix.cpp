// The name lookup within a limit (resolve_within), and a non-blocking connect waited for with
// poll.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "checks/net_probe.h"

namespace vudizoda {
namespace {

class PosixNetProbe final : public NetProbe {
public:
    Result<std::uint32_t> resolve(const std::string& name, int timeout_ms) override {
        return resolve_within(name, timeout_ms, getaddrinfo_ipv4);
    }

    Result<Handshake> connect(std::uint32_t address, int port, int timeout_ms) override {
        // Non-blocking, so connect returns EINPROGRESS at once and the wait is left to poll with
        // the caller's limit.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return Result<Handshake>::failure(std::string("no socket: ") + std::strerror(errno));
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        to.sin_addr.s_addr = address;
        // Any case not recognised below, including a poll that runs out, reports timed_out.
        Handshake outcome = Handshake::timed_out;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
            outcome = Handshake::connected;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            // Writability means the handshake finished, whether it worked or not; 0 (time up) or
            // -1 keeps timed_out.
            if (::poll(&p, 1, timeout_ms) == 1) {
                int error = 0;
                socklen_t size = sizeof error;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
                // SO_ERROR holds the connect's result: 0 is connected, ECONNREFUSED is refused,
                // and anything else counts as timed out.
                outcome = error == 0              ? Handshake::connected
                          : error == ECONNREFUSED ? Handshake::refused
                                                  : Handshake::timed_out;
            }
        } else if (errno == ECONNREFUSED) {
            // A refusal can also be reported at once, without waiting.
            outcome = Handshake::refused;
        }
        ::close(fd);
        // The socket is closed on every path once it exists; the Handshake is returned as the
        // Result's value.
        return outcome;
    }
};

}  // namespace

std::unique_ptr<NetProbe> make_system_net_probe() { return std::make_unique<PosixNetProbe>(); }

}  // namespace vudizoda
