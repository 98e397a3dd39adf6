// Real echoes through the Linux backend. Every test runs in a child process inside a network
// namespace of its own (network_namespace.h), so no packet leaves it.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "checks/ping.h"
#include "network_namespace.h"

namespace vudizoda {

// Lets GoogleTest print the test parameter by its name in failure messages instead of as raw
// bytes.
void PrintTo(IcmpSocketKind kind, std::ostream* out) {
    *out << (kind == IcmpSocketKind::raw        ? "raw"
             : kind == IcmpSocketKind::datagram ? "datagram"
                                                : "automatic");
}

namespace {

using testing::kUnansweredHost;
using testing::kUnroutedHost;
using testing::NamespaceSetup;

// One echo's result as seen inside the namespace child. It is kept plain data so it can cross the
// pipe as raw bytes. That works because parent and child run the same binary and share its layout.
struct Outcome {
    std::int32_t status;
    std::uint32_t address;
    bool permission_denied;
    long long elapsed_ms;
};

// Makes a fresh backend of the given kind for every call, so permission_denied reflects only this
// echo. Sends "My Request" with a 200 ms limit and times the whole call on the steady clock.
Outcome echo_once(IcmpSocketKind kind, const char* address) {
    const auto echo = make_system_icmp_echo(kind);
    EchoReply reply;
    const auto start = std::chrono::steady_clock::now();
    echo->echo(parse_ip_address(address), "My Request", 200, reply);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return {reply.status, reply.address, echo->permission_denied(),
            std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()};
}

// The outcomes through the namespace's pipe, as bytes.
std::string packed(const std::vector<Outcome>& outcomes) {
    // Copies the vector's bytes verbatim; three outcomes become 3 * sizeof(Outcome) bytes.
    return std::string(reinterpret_cast<const char*>(outcomes.data()),
                       outcomes.size() * sizeof(Outcome));
}
std::vector<Outcome> unpacked(const std::string& bytes) {
    // Integer division drops a trailing partial record, and an empty answer gives an empty vector,
    // which the tests' size assertions then catch.
    std::vector<Outcome> outcomes(bytes.size() / sizeof(Outcome));
    std::memcpy(outcomes.data(), bytes.data(), outcomes.size() * sizeof(Outcome));
    return outcomes;
}

// The outcomes of a body run in a namespace of its own; skips where there is none to make.
#define RUN_IN_NAMESPACE(outcomes, setup, ...)                                              \
    RUN_IN_NETWORK_NAMESPACE(run_##outcomes, setup, [&] { return packed((__VA_ARGS__)()); }); \
    const std::vector<Outcome> outcomes = unpacked(run_##outcomes.answer)

// --- a host that answers as the test says -----------------------------------------------------

std::uint16_t checksum(const std::uint8_t* data, std::size_t size) {
    // Ones' complement sum of big-endian 16-bit words, as ICMP uses. For bytes 01 02 03 it adds
    // 0x0102 and 0x0300 (the odd last byte counts as a high byte) to get 0x0402, and returns
    // 0xfbfd.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += (data[i] << 8) | data[i + 1];
    if (size % 2) sum += data[size - 1] << 8;
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

// What ScriptedHost sends for one script step. Every value except reply and unreachable is an
// answer the echo backend must not take as its own.
enum class Answer {
    reply,
    reply_from_other_host,
    reply_with_other_id,
    reply_with_other_sequence,
    reply_with_other_data,
    unreachable,
    unreachable_for_other_echo,
};

// Reads the first echo request to 127.0.0.1 (the kernel's own answers are switched off) and
// sends the scripted answers to it, from 127.0.0.1 or, when asked, from 127.0.0.2.
class ScriptedHost {
public:
    explicit ScriptedHost(std::vector<Answer> script) : m_script(std::move(script)) {
        m_socket = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        m_other_socket = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        sockaddr_in other = loopback("127.0.0.2");
        ::bind(m_other_socket, reinterpret_cast<sockaddr*>(&other), sizeof other);
        const timeval limit{2, 0};
        ::setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        m_thread = std::thread([this] { serve(); });
    }
    // Joins before closing, so serve never reads or sends on a closed descriptor.
    ~ScriptedHost() {
        m_thread.join();
        ::close(m_socket);
        ::close(m_other_socket);
    }

private:
    static sockaddr_in loopback(const char* text) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, text, &address.sin_addr);
        return address;
    }

    // A raw ICMP socket delivers every ICMP packet on loopback with its IP header. So it skips
    // anything too short for an ICMP header, or whose type is not 8 (echo request). It then plays
    // the whole script in order to the first request and stops.
    void serve() {
        std::vector<std::uint8_t> request(2048);
        for (;;) {
            const ssize_t size = ::recv(m_socket, request.data(), request.size(), 0);
            if (size <= 0) return;
            // IPv4 header length from the low nibble of the first byte, counted in 4-byte words:
            // 0x45 gives 20.
            const std::size_t ip_size = (request[0] & 0x0f) * 4u;
            if (static_cast<std::size_t>(size) < ip_size + 8 || request[ip_size] != 8) continue;
            // Trims the buffer to the packet, so the copy in send ends where the request's data
            // ends and back() is its last byte.
            request.resize(static_cast<std::size_t>(size));
            for (const Answer answer : m_script) send(answer, request, ip_size);
            return;
        }
    }

    void send(Answer answer, const std::vector<std::uint8_t>& request, std::size_t ip_size) {
        // Starts from the request's own ICMP part, so identifier, sequence and data match unless a
        // case changes them. Type 0 turns it into an echo reply.
        std::vector<std::uint8_t> icmp(request.begin() + static_cast<long>(ip_size), request.end());
        icmp[0] = 0;
        switch (answer) {
            case Answer::reply_with_other_id:
                // Byte 5 is the identifier's low byte and byte 7 the sequence's. Flipping one bit
                // is enough for a mismatch.
                icmp[5] ^= 1;
                break;
            case Answer::reply_with_other_sequence:
                icmp[7] ^= 1;
                break;
            case Answer::reply_with_other_data:
                icmp.back() ^= 1;
                break;
            case Answer::unreachable:
            case Answer::unreachable_for_other_echo:
                icmp = unreachable_message(request, ip_size);
                // The message's last byte is the quoted sequence's low byte, so the quote now
                // names a different echo.
                if (answer == Answer::unreachable_for_other_echo) icmp.back() ^= 1;
                break;
            default:
                break;
        }
        // The checksum is computed with its own field zeroed, then stored high byte first.
        icmp[2] = icmp[3] = 0;
        const std::uint16_t sum = checksum(icmp.data(), icmp.size());
        icmp[2] = static_cast<std::uint8_t>(sum >> 8);
        icmp[3] = static_cast<std::uint8_t>(sum);
        const sockaddr_in to = loopback("127.0.0.1");
        const int fd = answer == Answer::reply_from_other_host ? m_other_socket : m_socket;
        ::sendto(fd, icmp.data(), icmp.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                 sizeof to);
    }

    // Host unreachable, quoting the request's IP header and its first 8 ICMP bytes.
    static std::vector<std::uint8_t> unreachable_message(const std::vector<std::uint8_t>& request,
                                                         std::size_t ip_size) {
        // Type 3, code 1, then four unused zero bytes before the quote.
        std::vector<std::uint8_t> icmp{3, 1, 0, 0, 0, 0, 0, 0};
        // Needs ip_size + 8 request bytes, which serve has already checked.
        icmp.insert(icmp.end(), request.begin(), request.begin() + static_cast<long>(ip_size + 8));
        return icmp;
    }

    std::vector<Answer> m_script;
    int m_socket = -1;
    int m_other_socket = -1;
    std::thread m_thread;
};

// --- the tests ------------------------------------------------------------------------------

class SystemEcho : public ::testing::TestWithParam<IcmpSocketKind> {};

// All three echoes run in one namespace whose kernel answers echo requests itself.
TEST_P(SystemEcho, KernelAnswersTimeoutsAndMissingRoutes) {
    const IcmpSocketKind kind = GetParam();
    RUN_IN_NAMESPACE(outcomes, NamespaceSetup{}, [kind] {
        return std::vector<Outcome>{echo_once(kind, "127.0.0.1"), echo_once(kind, kUnansweredHost),
                                    echo_once(kind, kUnroutedHost)};
    });
    ASSERT_EQ(outcomes.size(), 3u);
    const Outcome& answered = outcomes[0];
    EXPECT_EQ(answered.status, ip_status::success);
    EXPECT_EQ(answered.address, parse_ip_address("127.0.0.1"));
    EXPECT_FALSE(answered.permission_denied);

    const Outcome& unanswered = outcomes[1];
    EXPECT_EQ(unanswered.status, ip_status::timed_out);
    EXPECT_GE(unanswered.elapsed_ms, 150);  // it waited for the answer, not gave up at once
    EXPECT_LT(unanswered.elapsed_ms, 2000);

    EXPECT_EQ(outcomes[2].status, ip_status::dest_host_unreachable);
}

TEST_P(SystemEcho, OnlyAnAnswerToOurOwnEchoCounts) {
    // Each impostor differs from a true answer in one respect only, so each check the backend
    // makes on an incoming answer is exercised separately.
    const std::vector<Answer> impostors{
        Answer::reply_from_other_host,      Answer::reply_with_other_id,
        Answer::reply_with_other_sequence,  Answer::reply_with_other_data,
        Answer::unreachable_for_other_echo,
    };
    // The impostors followed by one genuine answer, which must still be taken after all the others
    // are skipped.
    auto then = [&](Answer last) {
        auto script = impostors;
        script.push_back(last);
        return script;
    };
    const struct {
        const char* name;
        std::vector<Answer> script;
        std::int32_t status;
    } cases[] = {
        {"impostors only", impostors, ip_status::timed_out},
        {"impostors, then our reply", then(Answer::reply), ip_status::success},
        {"impostors, then unreachable", then(Answer::unreachable),
         ip_status::dest_host_unreachable},
    };
    const IcmpSocketKind kind = GetParam();
    for (const auto& c : cases) {
        // Each case gets a fresh namespace with the kernel's echo answers off, so only
        // ScriptedHost replies.
        NamespaceSetup setup;
        setup.kernel_answers_echo = false;
        RUN_IN_NAMESPACE(outcomes, setup, [&] {
            // The host exists before the echo is sent, so its socket already sees the request. Its
            // destructor waits for serve after echo_once has returned.
            ScriptedHost host(c.script);
            return std::vector<Outcome>{echo_once(kind, "127.0.0.1")};
        });
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].status, c.status) << c.name;
    }
}

// Only the two explicit kinds; automatic is covered by the permission test. Test names end in Raw
// or Datagram.
INSTANTIATE_TEST_SUITE_P(Kinds, SystemEcho,
                         ::testing::Values(IcmpSocketKind::datagram, IcmpSocketKind::raw),
                         [](const auto& info) {
                             return info.param == IcmpSocketKind::raw ? "Raw" : "Datagram";
                         });

// Always asks for the automatic kind and lets the namespace decide which socket kinds may be
// opened.
TEST(SystemEchoPermissions, UsesWhicheverSocketIsAllowedAndSaysWhenNoneIs) {
    const struct {
        const char* name;
        const char* ping_group_range;
        bool keep_net_raw;
        std::int32_t status;
        bool permission_denied;
    } cases[] = {
        {"datagram allowed, no raw", "0 2147483647", false, ip_status::success, false},
        {"raw allowed, no datagram", "1 0", true, ip_status::success, false},
        {"neither allowed", "1 0", false, ip_status::general_failure, true},
    };
    for (const auto& c : cases) {
        NamespaceSetup setup;
        // "0 2147483647" lets every group open datagram ICMP sockets; "1 0" is an empty range that
        // lets none.
        setup.ping_group_range = c.ping_group_range;
        // Per the case names, this decides whether raw sockets stay open to the child.
        setup.keep_net_raw = c.keep_net_raw;
        RUN_IN_NAMESPACE(outcomes, setup, [] {
            return std::vector<Outcome>{echo_once(IcmpSocketKind::automatic, "127.0.0.1")};
        });
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].status, c.status) << c.name;
        // permission_denied is expected only in the case where neither kind may be opened,
        // together with general_failure as the status.
        EXPECT_EQ(outcomes[0].permission_denied, c.permission_denied) << c.name;
    }
}

// The hint must name both commands and stay on one line.
TEST(SystemEchoPermissions, HintNamesBothRemedies) {
    const std::string hint = ping_permission_hint();
    EXPECT_NE(hint.find("sysctl -w net.ipv4.ping_group_range=\"0 2147483647\""), std::string::npos);
    EXPECT_NE(hint.find("setcap cap_net_raw+ep /"), std::string::npos);
    EXPECT_EQ(hint.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace vudizoda
