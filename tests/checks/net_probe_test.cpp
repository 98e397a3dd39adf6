// The servers beside Text3's: their addresses read, and the system's handshake and name
// lookup on loopback only.
#include "checks/net_probe.h"

#include <gtest/gtest.h>

#include <optional>

#include "checks/ping.h"
#include "loopback_listener.h"

namespace vudizoda {
namespace {

TEST(ServerAddress, HostOrHostAndPortAndNothingElse) {
    const struct {
        const char* text;
        std::optional<std::pair<std::string, int>> read;
    } cases[] = {
        {"gateway", std::pair<std::string, int>{"gateway", 0}},
        {"10.0.0.1:5432", std::pair<std::string, int>{"10.0.0.1", 5432}},
        {"db.example:1", std::pair<std::string, int>{"db.example", 1}},
        {"db:65536", std::nullopt},
        {"db:0", std::nullopt},
        {"db:", std::nullopt},
        {":80", std::nullopt},
        {"a b", std::nullopt},
        {"", std::nullopt},
        {"::1:80", std::nullopt},
    };
    // An address is a host alone, with the port read as 0, or a host and a port from 1 to 65535.
    // An empty host or port, a blank in the text and the "::1:80" form are all refused.
    for (const auto& c : cases) {
        const auto read = parse_server_address(c.text);
        ASSERT_EQ(read.has_value(), c.read.has_value()) << c.text;
        if (read) {
            EXPECT_EQ(std::make_pair(read->host, read->port), *c.read) << c.text;
        }
    }
}

TEST(NetProbe, AListeningPortConnectsAClosedOneRefusesAndLocalhostResolves) {
    const auto net = make_system_net_probe();
    const std::uint32_t loopback = parse_ip_address("127.0.0.1");
    int port = 0;
    {
        // The listener lives only in this block, so inside it the port accepts a handshake within
        // 200 ms. After the block the same port is closed and must answer refused.
        testing::LoopbackListener listener;
        port = listener.port();
        ASSERT_GT(port, 0);
        EXPECT_EQ(*net->connect(loopback, port, 200), Handshake::connected);
    }
    EXPECT_EQ(*net->connect(loopback, port, 200), Handshake::refused);
    // resolve gives a Result, and localhost must come back as the same number parse_ip_address
    // makes of 127.0.0.1.
    const Result<std::uint32_t> localhost = net->resolve("localhost", 1000);
    ASSERT_TRUE(localhost) << localhost.error();
    EXPECT_EQ(*localhost, loopback);
}

}  // namespace
}  // namespace vudizoda
