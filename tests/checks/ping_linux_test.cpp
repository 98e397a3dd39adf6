// Real echoes through the Linux backend. Every test runs in a child process inside a network
// namespace of its own (loopback, and a made-up 10.77.0.0/24 routed into it), so no packet
// leaves it.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "checks/ping.h"

namespace vudizoda {

void PrintTo(IcmpSocketKind kind, std::ostream* out) {
    *out << (kind == IcmpSocketKind::raw        ? "raw"
             : kind == IcmpSocketKind::datagram ? "datagram"
                                                : "automatic");
}

namespace {

constexpr const char* unanswered_host = "10.77.0.2";  // routed into lo, nobody has it
constexpr const char* unrouted_host = "10.78.0.1";    // no route at all

struct Outcome {
    std::int32_t status;
    std::uint32_t address;
    bool permission_denied;
    long long elapsed_ms;
};

Outcome echo_once(IcmpSocketKind kind, const char* address) {
    const auto echo = make_system_icmp_echo(kind);
    EchoReply reply;
    const auto start = std::chrono::steady_clock::now();
    echo->echo(parse_ip_address(address), "My Request", 200, reply);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return {reply.status, reply.address, echo->permission_denied(),
            std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()};
}

// --- the namespace --------------------------------------------------------------------------

struct NamespaceSetup {
    const char* ping_group_range = "0 2147483647";  // datagram sockets allowed for everyone
    bool kernel_answers_echo = true;
    bool keep_net_raw = true;
};

bool write_file(const char* path, const char* text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const auto size = static_cast<ssize_t>(std::strlen(text));
    const bool ok = ::write(fd, text, size) == size;
    ::close(fd);
    return ok;
}

void ipv4_address(sockaddr* to, const char* text) {
    auto* address = reinterpret_cast<sockaddr_in*>(to);
    address->sin_family = AF_INET;
    ::inet_pton(AF_INET, text, &address->sin_addr);
}

// lo up, and a route for 10.77.0.0/24 out of lo. A packet to 10.77.0.2 comes straight back
// in on lo, is not for us and, with forwarding off, is dropped without a word: a host that
// never answers, made from nothing but loopback.
bool set_up_interfaces() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ::ioctl(fd, SIOCGIFFLAGS, &ifr) == 0;
    ifr.ifr_flags |= IFF_UP;
    ok = ok && ::ioctl(fd, SIOCSIFFLAGS, &ifr) == 0;

    char device[] = "lo";
    rtentry route{};
    ipv4_address(&route.rt_dst, "10.77.0.0");
    ipv4_address(&route.rt_genmask, "255.255.255.0");
    route.rt_flags = RTF_UP;
    route.rt_dev = device;
    ok = ok && ::ioctl(fd, SIOCADDRT, &route) == 0;
    ::close(fd);
    return ok;
}

bool drop_net_raw() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    const auto bit = 1u << (CAP_NET_RAW % 32);
    data[CAP_NET_RAW / 32].effective &= ~bit;
    data[CAP_NET_RAW / 32].permitted &= ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

std::string set_up_namespace(const NamespaceSetup& setup) {
    if (!set_up_interfaces()) return "cannot set up lo: " + std::string(std::strerror(errno));
    if (!write_file("/proc/sys/net/ipv4/ip_forward", "0") ||
        !write_file("/proc/sys/net/ipv4/ping_group_range", setup.ping_group_range) ||
        !write_file("/proc/sys/net/ipv4/icmp_echo_ignore_all",
                    setup.kernel_answers_echo ? "0" : "1")) {
        return "cannot write the namespace's sysctls";
    }
    if (!setup.keep_net_raw && !drop_net_raw()) return "cannot drop CAP_NET_RAW";
    return {};
}

void write_all(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The child's answer: 'S' skip, 'E' error (each + a reason) or 'O' + the outcomes' bytes.
[[noreturn]] void run_child(int out, const NamespaceSetup& setup,
                            const std::function<std::vector<Outcome>()>& body) {
    std::string answer;
    if (::unshare(CLONE_NEWNET) != 0) {
        answer = std::string(errno == EPERM ? "S" : "E") +
                 "cannot make a network namespace: " + std::strerror(errno);
    } else if (const auto problem = set_up_namespace(setup); !problem.empty()) {
        answer = "E" + problem;
    } else {
        const auto outcomes = body();
        answer = "O" + std::string(reinterpret_cast<const char*>(outcomes.data()),
                                   outcomes.size() * sizeof(Outcome));
    }
    write_all(out, answer);
    ::_exit(0);
}

struct NamespaceRun {
    char kind = 'E';
    std::string reason;
    std::vector<Outcome> outcomes;
};

NamespaceRun run_in_namespace(const NamespaceSetup& setup,
                              const std::function<std::vector<Outcome>()>& body) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {'E', "pipe failed", {}};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        run_child(fds[1], setup, body);
    }
    ::close(fds[1]);
    std::string answer;
    char chunk[4096];
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        answer.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    if (answer.empty()) return {'E', "the child died without an answer", {}};
    NamespaceRun run{answer[0], answer.substr(1), {}};
    if (run.kind == 'O') {
        run.outcomes.resize(run.reason.size() / sizeof(Outcome));
        std::memcpy(run.outcomes.data(), run.reason.data(), run.outcomes.size() * sizeof(Outcome));
        run.reason.clear();
    }
    return run;
}

// Skips the test where this system lets us make no network namespace.
#define RUN_IN_NAMESPACE(run, setup, ...)                          \
    const NamespaceRun run = run_in_namespace(setup, __VA_ARGS__); \
    if (run.kind == 'S') GTEST_SKIP() << run.reason;               \
    ASSERT_EQ(run.kind, 'O') << run.reason

// --- a host that answers as the test says -----------------------------------------------------

std::uint16_t checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += (data[i] << 8) | data[i + 1];
    if (size % 2) sum += data[size - 1] << 8;
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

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

    void serve() {
        std::vector<std::uint8_t> request(2048);
        for (;;) {
            const ssize_t size = ::recv(m_socket, request.data(), request.size(), 0);
            if (size <= 0) return;
            const std::size_t ip_size = (request[0] & 0x0f) * 4u;
            if (static_cast<std::size_t>(size) < ip_size + 8 || request[ip_size] != 8) continue;
            request.resize(static_cast<std::size_t>(size));
            for (const Answer answer : m_script) send(answer, request, ip_size);
            return;
        }
    }

    void send(Answer answer, const std::vector<std::uint8_t>& request, std::size_t ip_size) {
        std::vector<std::uint8_t> icmp(request.begin() + static_cast<long>(ip_size), request.end());
        icmp[0] = 0;
        switch (answer) {
            case Answer::reply_with_other_id:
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
                if (answer == Answer::unreachable_for_other_echo) icmp.back() ^= 1;
                break;
            default:
                break;
        }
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
        std::vector<std::uint8_t> icmp{3, 1, 0, 0, 0, 0, 0, 0};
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

TEST_P(SystemEcho, KernelAnswersTimeoutsAndMissingRoutes) {
    const IcmpSocketKind kind = GetParam();
    RUN_IN_NAMESPACE(run, NamespaceSetup{}, [kind] {
        return std::vector<Outcome>{echo_once(kind, "127.0.0.1"), echo_once(kind, unanswered_host),
                                    echo_once(kind, unrouted_host)};
    });
    ASSERT_EQ(run.outcomes.size(), 3u);
    const Outcome& answered = run.outcomes[0];
    EXPECT_EQ(answered.status, ip_status::success);
    EXPECT_EQ(answered.address, parse_ip_address("127.0.0.1"));
    EXPECT_FALSE(answered.permission_denied);

    const Outcome& unanswered = run.outcomes[1];
    EXPECT_EQ(unanswered.status, ip_status::timed_out);
    EXPECT_GE(unanswered.elapsed_ms, 150);  // it waited for the answer, not gave up at once
    EXPECT_LT(unanswered.elapsed_ms, 2000);

    EXPECT_EQ(run.outcomes[2].status, ip_status::dest_host_unreachable);
}

TEST_P(SystemEcho, OnlyAnAnswerToOurOwnEchoCounts) {
    const std::vector<Answer> impostors{
        Answer::reply_from_other_host,      Answer::reply_with_other_id,
        Answer::reply_with_other_sequence,  Answer::reply_with_other_data,
        Answer::unreachable_for_other_echo,
    };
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
        NamespaceSetup setup;
        setup.kernel_answers_echo = false;
        RUN_IN_NAMESPACE(run, setup, [&] {
            ScriptedHost host(c.script);
            return std::vector<Outcome>{echo_once(kind, "127.0.0.1")};
        });
        ASSERT_EQ(run.outcomes.size(), 1u);
        EXPECT_EQ(run.outcomes[0].status, c.status) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SystemEcho,
                         ::testing::Values(IcmpSocketKind::datagram, IcmpSocketKind::raw),
                         [](const auto& info) {
                             return info.param == IcmpSocketKind::raw ? "Raw" : "Datagram";
                         });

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
        setup.ping_group_range = c.ping_group_range;
        setup.keep_net_raw = c.keep_net_raw;
        RUN_IN_NAMESPACE(run, setup, [] {
            return std::vector<Outcome>{echo_once(IcmpSocketKind::automatic, "127.0.0.1")};
        });
        ASSERT_EQ(run.outcomes.size(), 1u);
        EXPECT_EQ(run.outcomes[0].status, c.status) << c.name;
        EXPECT_EQ(run.outcomes[0].permission_denied, c.permission_denied) << c.name;
    }
}

TEST(SystemEchoPermissions, HintNamesBothRemedies) {
    const std::string hint = ping_permission_hint();
    EXPECT_NE(hint.find("sysctl -w net.ipv4.ping_group_range=\"0 2147483647\""), std::string::npos);
    EXPECT_NE(hint.find("setcap cap_net_raw+ep /"), std::string::npos);
    EXPECT_EQ(hint.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace vudizoda
