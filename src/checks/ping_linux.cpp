// ICMP echo on Linux. The unprivileged datagram ICMP socket is used where
// net.ipv4.ping_group_range admits our group, otherwise a raw socket (needs CAP_NET_RAW).
// A socket is opened and closed for every echo, as the check sends one echo a minute at most.

// clang-format off
#include <time.h>  // first: linux/errqueue.h uses timespec without including it
#include <linux/errqueue.h>
// clang-format on
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <vector>

#include "checks/ping.h"

namespace vudizoda {
namespace {

using SteadyClock = std::chrono::steady_clock;

// ICMP type values as carried in the first byte of the message: 0 answers an echo, 3 reports an
// unreachable destination, 8 asks for an echo.
constexpr std::uint8_t icmp_echo_reply = 0;
constexpr std::uint8_t icmp_dest_unreachable = 3;
constexpr std::uint8_t icmp_echo_request = 8;
constexpr std::size_t icmp_header_size = 8;
constexpr std::size_t min_ip_header_size = 20;
constexpr int icmp_protocol = 1;

// Owns one descriptor and closes it on scope exit, so every early return in exchange releases the
// socket; a negative value is never closed.
class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) {}
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// What a received packet must match to count as the answer to our request.
struct Request {
    // Compared with from_bytes results, so the first octet sits in the lowest byte.
    std::uint32_t address = 0;  // parse_ip_address order
    std::uint16_t id = 0;
    std::uint16_t sequence = 0;
    // A view of the caller's data: the caller's string must outlive the Request.
    std::string_view data;
};

enum class Verdict { ignore, reply, unreachable };

// Big-endian read, the network order of ICMP fields: bytes 0x12 0x34 give 0x1234.
std::uint16_t read_u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] << 8 | p[1]);
}

void write_u16(std::uint8_t* p, std::uint16_t value) {
    p[0] = static_cast<std::uint8_t>(value >> 8);
    p[1] = static_cast<std::uint8_t>(value);
}

// The addresses we get and return keep the first octet in the lowest byte of the value.
in_addr to_in_addr(std::uint32_t address) {
    const std::array<std::uint8_t, 4> bytes{
        static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
        static_cast<std::uint8_t>(address >> 16), static_cast<std::uint8_t>(address >> 24)};
    in_addr result{};
    std::memcpy(&result.s_addr, bytes.data(), 4);
    return result;
}

std::uint32_t from_bytes(const std::uint8_t* b) {
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

std::uint32_t from_in_addr(in_addr address) {
    std::array<std::uint8_t, 4> bytes{};
    std::memcpy(bytes.data(), &address.s_addr, 4);
    return from_bytes(bytes.data());
}

// Ones' complement sum of big-endian 16-bit words; an odd last byte is the high half of a word,
// and carries are folded back before inverting.
std::uint16_t internet_checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += read_u16(data + i);
    if (size % 2) sum += std::uint32_t{data[size - 1]} << 8;
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

std::vector<std::uint8_t> echo_request_packet(const Request& request) {
    // Value-initialised, so the code byte and checksum field are zero, as the checksum below
    // requires of its input.
    std::vector<std::uint8_t> packet(icmp_header_size + request.data.size());
    packet[0] = icmp_echo_request;
    write_u16(&packet[4], request.id);
    write_u16(&packet[6], request.sequence);
    std::copy(request.data.begin(), request.data.end(), packet.begin() + icmp_header_size);
    // Written last, over header and data together.
    write_u16(&packet[2], internet_checksum(packet.data(), packet.size()));
    return packet;
}

// The first 8 bytes of an ICMP message that quotes or answers our echo carry our id and number.
bool names_our_echo(const std::uint8_t* icmp, std::uint8_t type, const Request& request) {
    // Reads bytes 0 to 7, so callers first check that at least 8 bytes are there.
    return icmp[0] == type && read_u16(icmp + 4) == request.id &&
           read_u16(icmp + 6) == request.sequence;
}

Verdict judge_echo_reply(const std::uint8_t* icmp, std::size_t size, std::uint32_t source,
                         const Request& request) {
    // The exact length check keeps the memcmp inside the packet; a reply from any address but the
    // target is ignored.
    if (size != icmp_header_size + request.data.size() || source != request.address) {
        return Verdict::ignore;
    }
    if (!names_our_echo(icmp, icmp_echo_reply, request)) return Verdict::ignore;
    const bool same_data =
        std::memcmp(icmp + icmp_header_size, request.data.data(), request.data.size()) == 0;
    return same_data ? Verdict::reply : Verdict::ignore;
}

// A destination unreachable message quotes the IP header and first 8 bytes of what it refuses.
Verdict judge_unreachable(const std::uint8_t* icmp, std::size_t size, const Request& request) {
    // 36 bytes at least: this message's header, a minimal quoted IP header and the quoted echo
    // header.
    if (size < icmp_header_size + min_ip_header_size + icmp_header_size) return Verdict::ignore;
    const std::uint8_t* quoted_ip = icmp + icmp_header_size;
    // Header length counts 32-bit words in the low nibble: 0x45 gives 5 * 4 = 20 bytes; larger
    // values cover IP options.
    const std::size_t quoted_ip_size = (quoted_ip[0] & 0x0f) * 4u;
    if ((quoted_ip[0] >> 4) != 4 || quoted_ip_size < min_ip_header_size ||
        size < icmp_header_size + quoted_ip_size + icmp_header_size) {
        return Verdict::ignore;
    }
    // The quoted packet must have been ICMP (protocol byte 9) sent to our target (destination at
    // bytes 16 to 19).
    if (quoted_ip[9] != icmp_protocol || from_bytes(quoted_ip + 16) != request.address) {
        return Verdict::ignore;
    }
    // The quoted echo header follows the quoted IP header and must be an echo request with our id
    // and sequence.
    return names_our_echo(quoted_ip + quoted_ip_size, icmp_echo_request, request)
               ? Verdict::unreachable
               : Verdict::ignore;
}

// A raw socket sees every ICMP message to this host, IP header included.
Verdict judge_raw_packet(const std::uint8_t* packet, std::size_t size, const Request& request) {
    if (size < min_ip_header_size || (packet[0] >> 4) != 4) return Verdict::ignore;
    const std::size_t ip_size = (packet[0] & 0x0f) * 4u;
    if (ip_size < min_ip_header_size || size < ip_size + icmp_header_size ||
        packet[9] != icmp_protocol) {
        return Verdict::ignore;
    }
    const std::uint8_t* icmp = packet + ip_size;
    const std::size_t icmp_size = size - ip_size;
    if (icmp[0] == icmp_echo_reply) {
        // The source address lies at bytes 12 to 15 of the IP header; judge_echo_reply then sees
        // only the ICMP part.
        return judge_echo_reply(icmp, icmp_size, from_bytes(packet + 12), request);
    }
    if (icmp[0] == icmp_dest_unreachable) return judge_unreachable(icmp, icmp_size, request);
    return Verdict::ignore;
}

// Routing errors from sendto become host unreachable, ENETUNREACH too; every other errno is a
// general failure.
std::int32_t status_of_errno(int error) {
    switch (error) {
        case ENETUNREACH:
        case EHOSTUNREACH:
        case EHOSTDOWN:
            return ip_status::dest_host_unreachable;
        default:
            return ip_status::general_failure;
    }
}

bool is_permission_error(int error) { return error == EACCES || error == EPERM; }

// The datagram socket's "not here" errors: the kernel lacks it, or our group may not use it.
bool datagram_unavailable(int error) {
    return is_permission_error(error) || error == EPROTONOSUPPORT || error == ESOCKTNOSUPPORT ||
           error == EAFNOSUPPORT;
}

class LinuxIcmpEcho final : public IcmpEcho {
public:
    explicit LinuxIcmpEcho(IcmpSocketKind kind) : m_kind(kind) {}

    bool echo(std::uint32_t address, std::string_view request_data, int timeout_ms,
              EchoReply& reply) override {
        // Cleared first so the flag, address and time describe this echo only; a failed echo
        // leaves address and reply_time at 0.
        m_permission_denied = false;
        reply.address = 0;
        reply.reply_time = 0;
        reply.status = exchange(address, request_data, timeout_ms, reply);
        return reply.status == ip_status::success;
    }

    bool permission_denied() const override { return m_permission_denied; }

private:
    struct Opened {
        int fd;
        bool raw;
    };

    // Tries the datagram socket unless raw is forced, and falls back to raw only in automatic
    // mode. In automatic mode the flag is set when raw fails with EACCES or EPERM after the
    // datagram socket was unavailable; a datagram failure such as EMFILE followed by EPERM leaves
    // it clear.
    std::optional<Opened> open_socket() {
        int datagram_error = 0;
        if (m_kind != IcmpSocketKind::raw) {
            const int fd =
                ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
            if (fd >= 0) return Opened{fd, false};
            // Saved before the raw attempt overwrites errno.
            datagram_error = errno;
            if (m_kind == IcmpSocketKind::datagram) {
                m_permission_denied = is_permission_error(datagram_error);
                return std::nullopt;
            }
        }
        const int fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        if (fd >= 0) return Opened{fd, true};
        m_permission_denied = is_permission_error(errno) && (m_kind == IcmpSocketKind::raw ||
                                                             datagram_unavailable(datagram_error));
        return std::nullopt;
    }

    std::int32_t exchange(std::uint32_t address, std::string_view data, int timeout_ms,
                          EchoReply& reply) {
        const auto opened = open_socket();
        if (!opened) return ip_status::general_failure;
        const Socket socket(opened->fd);
        if (!opened->raw) {
            // Without it an ICMP error about our echo is only a bare errno, if anything.
            const int on = 1;
            ::setsockopt(socket.fd(), SOL_IP, IP_RECVERR, &on, sizeof on);
        }

        // The identifier is the process id cut to 16 bits, which the raw socket sends as is; the
        // sequence comes from the process-wide counter.
        Request request{address, static_cast<std::uint16_t>(::getpid()), next_sequence(), data};
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr = to_in_addr(address);
        const auto packet = echo_request_packet(request);
        const auto start = SteadyClock::now();
        if (::sendto(socket.fd(), packet.data(), packet.size(), 0,
                     reinterpret_cast<const sockaddr*>(&to), sizeof to) < 0) {
            // Nothing was sent, so no wait follows; the errno decides the status.
            return status_of_errno(errno);
        }
        if (!opened->raw) {
            // The kernel puts the socket's own identifier into the datagram socket's echoes.
            sockaddr_in local{};
            socklen_t local_size = sizeof local;
            // Read after sendto: an unbound datagram socket only gets its identifier when it first
            // sends.
            if (::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&local), &local_size) < 0) {
                return ip_status::general_failure;
            }
            // sin_port holds the identifier in network order; converted so the matching compares
            // like with like.
            request.id = ntohs(local.sin_port);
        }
        return wait_for_answer(socket.fd(), opened->raw, request, start, timeout_ms, reply);
    }

    static std::int32_t wait_for_answer(int fd, bool raw, const Request& request,
                                        SteadyClock::time_point start, int timeout_ms,
                                        EchoReply& reply) {
        // A fixed deadline, so ignored packets never lengthen the wait: with 200 ms and a stray
        // packet at 150 ms, the next poll waits about 50 ms.
        const auto deadline = start + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            // Rounded up so 0.3 ms left polls for 1 ms instead of spinning on a zero timeout.
            const auto remaining =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
            if (remaining.count() <= 0) return ip_status::timed_out;
            pollfd watched{fd, POLLIN, 0};
            const int ready = ::poll(&watched, 1, static_cast<int>(remaining.count()));
            if (ready < 0 && errno != EINTR) return ip_status::general_failure;
            // 0 means poll ran out; the loop then finds no time left and reports timed_out.
            if (ready <= 0) continue;
            if (watched.revents & (POLLHUP | POLLNVAL)) return ip_status::general_failure;

            std::optional<std::int32_t> status;
            // The error queue is read first; only when it gives no verdict are ordinary packets
            // drained.
            if (watched.revents & POLLERR) status = read_errors(fd, request, reply);
            if (!status && (watched.revents & POLLIN))
                status = read_packets(fd, raw, request, reply);
            if (status) {
                // Only a real reply gets a round trip time; unreachable leaves it at 0.
                if (*status == ip_status::success) {
                    reply.reply_time = static_cast<std::uint32_t>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() -
                                                                              start)
                            .count());
                }
                return *status;
            }
        }
    }

    // Drains the socket; the status when one of the packets answers our echo.
    static std::optional<std::int32_t> read_packets(int fd, bool raw, const Request& request,
                                                    EchoReply& reply) {
        // 256 spare bytes hold an IP header (at most 60 bytes) and the ICMP header, so any packet
        // that could answer us fits.
        std::vector<std::uint8_t> buffer(request.data.size() + 256);
        for (;;) {
            sockaddr_in from{};
            socklen_t from_size = sizeof from;
            // MSG_TRUNC makes the call return the packet's full length even when only part fits,
            // which the length check below relies on.
            const ssize_t size = ::recvfrom(fd, buffer.data(), buffer.size(), MSG_TRUNC,
                                            reinterpret_cast<sockaddr*>(&from), &from_size);
            if (size < 0) {
                if (errno == EINTR) continue;
                // Anything else (a pending ICMP error included) shows up at the next poll.
                return std::nullopt;
            }
            // A packet longer than our echo could be cannot be its answer.
            if (static_cast<std::size_t>(size) > buffer.size()) continue;
            const auto received = static_cast<std::size_t>(size);
            const std::uint32_t source = from_in_addr(from.sin_addr);
            const Verdict verdict =
                raw ? judge_raw_packet(buffer.data(), received, request)
                    : judge_echo_reply(buffer.data(), received, source, request);
            if (verdict == Verdict::ignore) continue;
            // For unreachable this is the host that sent the error, not the target.
            reply.address = source;
            return verdict == Verdict::reply ? ip_status::success
                                             : ip_status::dest_host_unreachable;
        }
    }

    // The datagram socket's error queue: ICMP errors the kernel matched to our identifier,
    // each quoting the echo it refuses.
    static std::optional<std::int32_t> read_errors(int fd, const Request& request,
                                                   EchoReply& reply) {
        for (;;) {
            // The error queue hands back the echo we sent; only its first 8 bytes, with id and
            // sequence, are matched, and the rest is cut off.
            std::array<std::uint8_t, icmp_header_size> quoted{};
            // Control messages must start aligned for cmsghdr; the room holds the extended error
            // and the offender address after it.
            alignas(cmsghdr) std::array<char, 512> control{};
            iovec io{quoted.data(), quoted.size()};
            msghdr message{};
            message.msg_iov = &io;
            message.msg_iovlen = 1;
            message.msg_control = control.data();
            message.msg_controllen = control.size();
            // MSG_ERRQUEUE reads the queue of errors, not data; on the non-blocking socket an
            // empty queue fails at once instead of waiting.
            const ssize_t size = ::recvmsg(fd, &message, MSG_ERRQUEUE);
            if (size < 0) {
                if (errno == EINTR) continue;
                // An error without a queue entry would keep poll waking us; clear it.
                int pending = 0;
                socklen_t pending_size = sizeof pending;
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &pending_size);
                return std::nullopt;
            }
            // Entries that are not ICMP destination unreachable reports about our echo are skipped
            // and the next one is read.
            const sock_extended_err* error = queued_icmp_error(message);
            if (!error || error->ee_type != icmp_dest_unreachable ||
                static_cast<std::size_t>(size) < icmp_header_size ||
                !names_our_echo(quoted.data(), icmp_echo_request, request)) {
                continue;
            }
            // SO_EE_OFFENDER points just past the extended error at the address of the host that
            // sent the ICMP message.
            reply.address =
                from_in_addr(reinterpret_cast<const sockaddr_in*>(SO_EE_OFFENDER(error))->sin_addr);
            return ip_status::dest_host_unreachable;
        }
    }

    static const sock_extended_err* queued_icmp_error(msghdr& message) {
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != SOL_IP || c->cmsg_type != IP_RECVERR) continue;
            const auto* error = reinterpret_cast<const sock_extended_err*>(CMSG_DATA(c));
            if (error->ee_origin == SO_EE_ORIGIN_ICMP) return error;
        }
        return nullptr;
    }

    // Shared by every echo of the process, so a late answer to an earlier echo never counts.
    static std::uint16_t next_sequence() {
        // Atomic so echoes from several threads get different numbers; after 65535 it wraps to 0.
        static std::atomic<std::uint16_t> sequence{0};
        return ++sequence;
    }

    IcmpSocketKind m_kind;
    bool m_permission_denied = false;
};

std::string program_path() {
    std::array<char, 4096> path{};
    // readlink writes no terminating NUL and returns the byte count; size - 1 keeps the last byte
    // zero, and a failed or empty read gives a placeholder.
    const ssize_t size = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
    return size > 0 ? std::string(path.data(), static_cast<std::size_t>(size)) : "<binary>";
}

}  // namespace

std::unique_ptr<IcmpEcho> make_system_icmp_echo(IcmpSocketKind kind) {
    return std::make_unique<LinuxIcmpEcho>(kind);
}

// Names this executable's own path so the setcap command can be run as shown.
std::string ping_permission_hint() {
    return "没有发送ping的权限/No permission to send ping: as root run sysctl -w "
           "net.ipv4.ping_group_range=\"0 2147483647\" or setcap cap_net_raw+ep " +
           program_path();
}

}  // namespace vudizoda
