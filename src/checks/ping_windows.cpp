// ICMP echo on Windows through the system's echo service (icmp.dll's functions, which
// iphlpapi exports). A handle is opened and closed for every echo.

// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <vector>

#include "checks/ping.h"

namespace vudizoda {
namespace {

// The statuses of the echo service lie in this range; other errors are the system's own.
constexpr DWORD ip_status_first = 11000;
constexpr DWORD ip_status_last = 11999;

class WindowsIcmpEcho final : public IcmpEcho {
public:
    bool echo(std::uint32_t address, std::string_view request_data, int timeout_ms,
              EchoReply& reply) override {
        m_permission_denied = false;
        reply.address = 0;
        reply.reply_time = 0;
        const HANDLE handle = IcmpCreateFile();
        if (handle == INVALID_HANDLE_VALUE) {
            reply.status = status_of(GetLastError());
            return false;
        }
        // Room for one reply, its echoed data and an ICMP error's quoted header, as the
        // service asks.
        std::vector<unsigned char> buffer(sizeof(ICMP_ECHO_REPLY) + request_data.size() + 8 + 256);
        std::string request(request_data);
        // The address keeps the first octet in the lowest byte: in memory that is network order.
        const DWORD replies =
            IcmpSendEcho(handle, static_cast<IPAddr>(address), request.data(),
                         static_cast<WORD>(request.size()), nullptr, buffer.data(),
                         static_cast<DWORD>(buffer.size()), static_cast<DWORD>(timeout_ms));
        const DWORD error = GetLastError();
        IcmpCloseHandle(handle);
        if (replies == 0) {
            reply.status = status_of(error);
            return false;
        }
        const auto* answer = reinterpret_cast<const ICMP_ECHO_REPLY*>(buffer.data());
        reply.address = answer->Address;
        reply.status = static_cast<std::int32_t>(answer->Status);
        reply.reply_time = answer->RoundTripTime;
        reply.data.fill(0);
        if (answer->Data && answer->DataSize > 0) {
            std::memcpy(reply.data.data(), answer->Data,
                        std::min<std::size_t>(answer->DataSize, reply.data.size()));
        }
        // An ICMP error (unreachable, ...) also comes back as a reply, with its own status.
        return reply.status == ip_status::success;
    }

    bool permission_denied() const override { return m_permission_denied; }

private:
    std::int32_t status_of(DWORD error) {
        if (error >= ip_status_first && error <= ip_status_last) {
            return static_cast<std::int32_t>(error);
        }
        if (error == ERROR_INVALID_NETNAME) return ip_status::bad_destination;
        // Wine sends through the host's ICMP sockets, which the host may forbid.
        m_permission_denied = error == ERROR_ACCESS_DENIED;
        return ip_status::general_failure;
    }

    bool m_permission_denied = false;
};

}  // namespace

std::unique_ptr<IcmpEcho> make_system_icmp_echo(IcmpSocketKind) {
    return std::make_unique<WindowsIcmpEcho>();
}

std::string ping_permission_hint() {
    return "没有发送ping的权限/No permission to send ping: the system refused the ICMP echo";
}

}  // namespace vudizoda
