// As the POSIX backend, with Winsock: the name lookup within a limit (resolve_within), a
// non-blocking connect waited for with select.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "checks/net_probe.h"

namespace vudizoda {
namespace {

// Winsock is started once for the process and left running: the check uses it every cycle.
void start_winsock() {
    // The lambda runs on the first call only, as a function-local static is initialised once;
    // later probes skip WSAStartup.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    (void)started;
}

class WinsockNetProbe final : public NetProbe {
public:
    // Each probe brings Winsock up before any socket call it makes.
    WinsockNetProbe() { start_winsock(); }

    Result<std::uint32_t> resolve(const std::string& name, int timeout_ms) override {
        return resolve_within(name, timeout_ms, getaddrinfo_ipv4);
    }

    Result<Handshake> connect(std::uint32_t address, int port, int timeout_ms) override {
        const SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        if (s == INVALID_SOCKET)
            return Result<Handshake>::failure("no socket (error " +
                                              std::to_string(WSAGetLastError()) + ")");
        u_long non_blocking = 1;
        // Winsock sockets block by default; FIONBIO turns that off so connect returns
        // WSAEWOULDBLOCK and select applies the limit.
        ioctlsocket(s, FIONBIO, &non_blocking);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<u_short>(port));
        to.sin_addr.s_addr = address;
        // Any immediate error other than WSAEWOULDBLOCK, a refusal included, leaves timed_out.
        Handshake outcome = Handshake::timed_out;
        if (::connect(s, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
            outcome = Handshake::connected;
        } else if (WSAGetLastError() == WSAEWOULDBLOCK) {
            // On Winsock a finished connect marks the socket writable and a failed one puts it in
            // the exception set.
            fd_set writable, failed;
            FD_ZERO(&writable);
            FD_ZERO(&failed);
            FD_SET(s, &writable);
            FD_SET(s, &failed);
            // Milliseconds split into seconds and microseconds: 2500 ms gives 2 s and 500000 µs.
            timeval limit{timeout_ms / 1000, (timeout_ms % 1000) * 1000};
            // Winsock ignores the first argument; 0 (time up) or an error keeps timed_out.
            if (select(0, nullptr, &writable, &failed, &limit) > 0) {
                if (FD_ISSET(s, &writable)) {
                    outcome = Handshake::connected;
                } else {
                    int error = 0;
                    int size = sizeof error;
                    // SO_ERROR tells why the connect failed; only a refusal is told apart from a
                    // timeout.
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
