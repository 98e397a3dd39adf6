// getaddrinfo has no time limit of its own: it runs on a thread of its own, and a lookup that
// outlasts the limit is left to finish there while the check goes on. The handshake is a
// non-blocking connect waited for with poll.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "checks/net_probe.h"

namespace vudizoda {
namespace {

struct Lookup {
    std::mutex lock;
    std::condition_variable done;
    bool finished = false;
    std::optional<std::uint32_t> address;
};

class PosixNetProbe final : public NetProbe {
public:
    Result<std::uint32_t> resolve(const std::string& name, int timeout_ms) override {
        auto lookup = std::make_shared<Lookup>();
        std::thread([lookup, name] {
            addrinfo hints{};
            hints.ai_family = AF_INET;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            std::optional<std::uint32_t> address;
            if (getaddrinfo(name.c_str(), nullptr, &hints, &found) == 0 && found) {
                // In memory the network order puts the first octet in the lowest byte.
                address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
                freeaddrinfo(found);
            }
            std::lock_guard<std::mutex> guard(lookup->lock);
            lookup->address = address;
            lookup->finished = true;
            lookup->done.notify_all();
        }).detach();
        std::unique_lock<std::mutex> guard(lookup->lock);
        if (!lookup->done.wait_for(guard, std::chrono::milliseconds(timeout_ms),
                                   [&] { return lookup->finished; }))
            return Result<std::uint32_t>::failure("no answer for " + name + " in time");
        if (!lookup->address) return Result<std::uint32_t>::failure("no address for " + name);
        return *lookup->address;
    }

    Result<Handshake> connect(std::uint32_t address, int port, int timeout_ms) override {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return Result<Handshake>::failure(std::string("no socket: ") + std::strerror(errno));
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<std::uint16_t>(port));
        to.sin_addr.s_addr = address;
        Handshake outcome = Handshake::timed_out;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
            outcome = Handshake::connected;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, timeout_ms) == 1) {
                int error = 0;
                socklen_t size = sizeof error;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
                outcome = error == 0              ? Handshake::connected
                          : error == ECONNREFUSED ? Handshake::refused
                                                  : Handshake::timed_out;
            }
        } else if (errno == ECONNREFUSED) {
            outcome = Handshake::refused;
        }
        ::close(fd);
        return outcome;
    }
};

}  // namespace

std::unique_ptr<NetProbe> make_system_net_probe() { return std::make_unique<PosixNetProbe>(); }

}  // namespace vudizoda
