// The Windows echo backend for real, to loopback only.
#include <gtest/gtest.h>

#include "checks/ping.h"

namespace vudizoda {
namespace {

TEST(PingWindows, LoopbackAnswersAndTheZeroAddressIsRefused) {
    const auto icmp = make_system_icmp_echo();
    const Result<EchoReply> result = ping_host(*icmp, "127.0.0.1");
    if (!result) {
        GTEST_SKIP() << "the system refuses ICMP echo to this user (under Wine: open "
                        "net.ipv4.ping_group_range or run as root)";
    }
    EXPECT_EQ(result->status, ip_status::success);
    EXPECT_EQ(result->address, 0x0100007fu);
    EXPECT_EQ(ping_status_text(result->status), "0[ip success]");

    EXPECT_EQ(ping_host(*icmp, "0.0.0.0")->status, ip_status::bad_destination);
}

// Past the guard the service itself refuses the zero address; that reads as the same status.
TEST(PingWindows, ServiceRefusalOfTheZeroAddressIsBadDestination) {
    const auto icmp = make_system_icmp_echo();
    EchoReply reply;
    EXPECT_FALSE(icmp->echo(0, "My Request", 200, reply));
    if (icmp->permission_denied()) GTEST_SKIP() << "the system refuses ICMP echo to this user";
    EXPECT_EQ(reply.status, ip_status::bad_destination);
}

}  // namespace
}  // namespace vudizoda
