/*
 * Binding port 0 on loopback lets the system choose, and getsockname reads the choice back. Any
 * failure leaves port() at 0. The destructor closes the socket and, on Windows, calls WSACleanup
 * only when WSAStartup succeeded. Copying is deleted so that only one object closes the socket.
 */
#pragma once

// A TCP port listening on 127.0.0.1 for as long as the object lives; the system picks the port.

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace vudizoda::testing {

class LoopbackListener {
public:
    LoopbackListener() {
#ifdef _WIN32
        // Counted by Winsock: this object's start and cleanup pair up with anyone else's.
        WSADATA data;
        // On failure both m_socket and m_port keep their defaults.
        m_winsock = WSAStartup(MAKEWORD(2, 2), &data) == 0;
        if (!m_winsock) return;
        m_socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        using Size = int;
#else
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        using Size = socklen_t;
#endif
        // The value-initialised sin_port of 0 is what asks bind for a free port.
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // getsockname uses size as both input and output.
        Size size = sizeof at;
        // Nothing here accepts, so clients' connections wait in the backlog of 4.
        if (m_socket == kNoSocket ||
            ::bind(m_socket, reinterpret_cast<sockaddr*>(&at), size) != 0 ||
            ::listen(m_socket, 4) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&at), &size) != 0)
            return;
        m_port = ntohs(at.sin_port);
    }
    ~LoopbackListener() {
#ifdef _WIN32
        if (m_socket != kNoSocket) ::closesocket(m_socket);
        if (m_winsock) WSACleanup();
#else
        if (m_socket != kNoSocket) ::close(m_socket);
#endif
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    int port() const { return m_port; }

private:
#ifdef _WIN32
    static constexpr SOCKET kNoSocket = INVALID_SOCKET;
    SOCKET m_socket = kNoSocket;
    bool m_winsock = false;
#else
    static constexpr int kNoSocket = -1;
    int m_socket = kNoSocket;
#endif
    int m_port = 0;
};

}  // namespace vudizoda::testing
