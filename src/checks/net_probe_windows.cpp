// As the POSIX backend, with Winsock: getaddrinfo on a thread of its own, a non-blocking
// connect waited for with select.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>
#include <condition_variable>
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

// Winsock is started once for the process and left running: the check uses it every cycle.
void start_winsock() {
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}

class WinsockNetProbe final : public NetProbe {
public:
    WinsockNetProbe() { start_winsock(); }

    Result<std::uint32_t> resolve(const std::string& name, int timeout_ms) override {
        auto lookup = std::make_shared<Lookup>();
        std::thread([lookup, name] {
            addrinfo hints{};
            hints.ai_family = AF_INET;
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* found = nullptr;
            std::optional<std::uint32_t> address;
            if (getaddrinfo(name.c_str(), nullptr, &hints, &found) == 0 && found) {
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
        const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (s == INVALID_SOCKET)
            return Result<Handshake>::failure("no socket (error " +
                                              std::to_string(WSAGetLastError()) + ")");
        u_long non_blocking = 1;
        ioctlsocket(s, FIONBIO, &non_blocking);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<u_short>(port));
        to.sin_addr.s_addr = address;
        Handshake outcome = Handshake::timed_out;
        if (::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
            outcome = Handshake::connected;
        } else if (WSAGetLastError() == WSAEWOULDBLOCK) {
            fd_set writable, failed;
            FD_ZERO(&writable);
            FD_ZERO(&failed);
            FD_SET(s, &writable);
            FD_SET(s, &failed);
            timeval limit{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
            if (select(0, nullptr, &writable, &failed, &limit) > 0) {
                if (FD_ISSET(s, &writable)) {
                    outcome = Handshake::connected;
                } else {
                    int error = 0;
                    int size = sizeof error;
                    getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
                    outcome = error == WSAECONNREFUSED ? Handshake::refused : Handshake::timed_out;
                }
            }
        }
        closesocket(s);
        return outcome;
    }
};

}  // namespace

std::unique_ptr<NetProbe> make_system_net_probe() { return std::make_unique<WinsockNetProbe>(); }

}  // namespace vudizoda
