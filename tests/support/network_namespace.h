#pragma once

// A test body run in a child process inside a network namespace of its own: loopback up, and
// a made-up 10.77.0.0/24 routed into lo, so no packet leaves it. A packet to 10.77.0.2 comes
// straight back in on lo, is not for us and, with forwarding off, is dropped without a word:
// a host that never answers, made from nothing but loopback. Linux only.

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
#include <cstring>
#include <functional>
#include <string>

namespace vudizoda::testing {

inline constexpr const char* kUnansweredHost = "10.77.0.2";  // routed into lo, nobody has it
inline constexpr const char* kUnroutedHost = "10.78.0.1";    // no route at all

struct NamespaceSetup {
    const char* ping_group_range = "0 2147483647";  // datagram sockets allowed for everyone
    bool kernel_answers_echo = true;
    bool keep_net_raw = true;
};

namespace network_namespace_detail {

inline bool write_file(const char* path, const char* text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const auto size = static_cast<ssize_t>(std::strlen(text));
    const bool ok = ::write(fd, text, size) == size;
    ::close(fd);
    return ok;
}

inline void ipv4_address(sockaddr* to, const char* text) {
    auto* address = reinterpret_cast<sockaddr_in*>(to);
    address->sin_family = AF_INET;
    ::inet_pton(AF_INET, text, &address->sin_addr);
}

// lo up, and the route for 10.77.0.0/24 out of lo.
inline bool set_up_interfaces() {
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

inline bool drop_net_raw() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    const auto bit = 1u << (CAP_NET_RAW % 32);
    data[CAP_NET_RAW / 32].effective &= ~bit;
    data[CAP_NET_RAW / 32].permitted &= ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

inline std::string set_up_namespace(const NamespaceSetup& setup) {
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

inline void write_all(int fd, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// The child's answer: 'S' skip, 'E' error (each + a reason) or 'O' + the body's bytes.
[[noreturn]] inline void run_child(int out, const NamespaceSetup& setup,
                                   const std::function<std::string()>& body) {
    std::string answer;
    if (::unshare(CLONE_NEWNET) != 0) {
        answer = std::string(errno == EPERM ? "S" : "E") +
                 "cannot make a network namespace: " + std::strerror(errno);
    } else if (const auto problem = set_up_namespace(setup); !problem.empty()) {
        answer = "E" + problem;
    } else {
        answer = "O" + body();
    }
    write_all(out, answer);
    ::_exit(0);
}

}  // namespace network_namespace_detail

struct NamespaceRun {
    char kind = 'E';     // 'O' ran, 'S' this system makes no namespace, 'E' an error
    std::string answer;  // the body's bytes, or the reason
};

// The body runs in a forked child: what it returns is all that comes back.
inline NamespaceRun run_in_network_namespace(const NamespaceSetup& setup,
                                             const std::function<std::string()>& body) {
    namespace detail = network_namespace_detail;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return {'E', "pipe failed"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        detail::run_child(fds[1], setup, body);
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
    if (answer.empty()) return {'E', "the child died without an answer"};
    return {answer[0], answer.substr(1)};
}

}  // namespace vudizoda::testing

// Skips the test where this system lets us make no network namespace.
#define RUN_IN_NETWORK_NAMESPACE(run, setup, ...)                                          \
    const ::vudizoda::testing::NamespaceRun run =                                          \
        ::vudizoda::testing::run_in_network_namespace(setup, __VA_ARGS__);                 \
    if (run.kind == 'S') GTEST_SKIP() << run.answer;                                       \
    ASSERT_EQ(run.kind, 'O') << run.answer
