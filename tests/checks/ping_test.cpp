/*
 * Unit tests of the platform-independent ping pieces. They cover parsing dotted text into an
 * address whose first part is the lowest byte, the text for a status code, and ping_host driven
 * through a fake IcmpEcho. The fake records each request, answers with a scripted status and reply
 * time, and echoes the address back. That lets the tests check what ping_host sends, and that it
 * turns a bad or zero address into bad_destination without sending anything.
 */
#include "checks/ping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vudizoda {
namespace {

std::uint32_t bytes_lowest_first(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return std::uint32_t{a} | std::uint32_t{b} << 8 | std::uint32_t{c} << 16 |
           std::uint32_t{d} << 24;
}

struct ParseCase {
    const char* text;
    std::uint32_t address;
    bool valid;
};

TEST(ParseIpAddress, ConvertsDottedTextFirstPartLowest) {
    // The cases show parts wrapping modulo 256: 300 -> 44, -1 -> 255, 1e3 = 1000 -> 232, -257 ->
    // 255, 65536 -> 0. Texts with fewer or more than four parts parse as valid but give 0.
    const ParseCase cases[] = {
        {"192.168.1.1", bytes_lowest_first(192, 168, 1, 1), true},
        {"1.2.3.300", bytes_lowest_first(1, 2, 3, 44), true},
        {"1.2.3.-1", bytes_lowest_first(1, 2, 3, 255), true},
        {"10.0.0", 0, true},
        {"1.2.3.4.5", 0, true},
        {"", 0, false},
        {"1..2.3", 0, false},
        {"a.b.c.d", 0, false},
        {"1.2.3.4x", 0, false},
        {"1.2.3.0x10", 0, false},
        {"1.2.3.inf", 0, false},
        {"1.2.3.1e999", 0, false},
        {"1.2.3.4.x", 0, false},
        // Blanks around a part are ignored, as a typed " 10" is still the number 10.
        {" 10 .0.0.\t1", bytes_lowest_first(10, 0, 0, 1), true},
        {"+1.2.3.4", bytes_lowest_first(1, 2, 3, 4), true},
        // Nearest whole number, halves to even: 1.6 -> 2, 2.5 -> 2, 3.5 -> 4, -0.5 -> 0.
        {"16e-1.25e-1.35e-1.-5e-1", bytes_lowest_first(2, 2, 4, 0), true},
        {"1e3.-257.65536.255", bytes_lowest_first(232, 255, 0, 255), true},
    };
    for (const auto& c : cases) {
        // Starts opposite to the expected flag, so the case fails unless parse_ip_address writes
        // it.
        bool valid = !c.valid;
        EXPECT_EQ(parse_ip_address(c.text, &valid), c.address) << '"' << c.text << '"';
        EXPECT_EQ(valid, c.valid) << '"' << c.text << '"';
    }
}

TEST(PingStatusText, StatusThenBracketedMessage) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0[ip success]"},
        {200, "200[ping timeout]"},
        {11010, "11010[ip req timed out]"},
        {11003, "11003[unknown  msg returned]"},
        {-11010, "-11010[unknown  msg returned]"},
    };
    // Codes without a message, negatives included, get "unknown  msg returned", with two spaces.
    for (const auto& [status, text] : cases) EXPECT_EQ(ping_status_text(status), text);
}

// Answers with a scripted record and writes down what it was asked.
class FakeIcmpEcho final : public IcmpEcho {
public:
    struct Call {
        std::uint32_t address;
        std::string data;
        int timeout_ms;
    };
    // Records the call, copying the payload because the view may not outlive it. Echoes the
    // address back and returns true only for success.
    bool echo(std::uint32_t address, std::string_view request_data, int timeout_ms,
              EchoReply& reply) override {
        calls.push_back({address, std::string(request_data), timeout_ms});
        reply.status = status;
        reply.reply_time = reply_time;
        reply.address = address;
        return status == ip_status::success;
    }
    std::int32_t status = ip_status::success;
    std::uint32_t reply_time = 0;
    std::vector<Call> calls;
};

TEST(PingHost, SendsMyRequestWithA200MsLimitAndReturnsReplyTime) {
    FakeIcmpEcho icmp;
    icmp.reply_time = 7;
    // The 200 ms limit and "My Request" are chosen by ping_host; the fake only records them.
    const Result<EchoReply> result = ping_host(icmp, "192.168.1.1");
    ASSERT_TRUE(result);
    const EchoReply& reply = *result;
    ASSERT_EQ(icmp.calls.size(), 1u);
    EXPECT_EQ(icmp.calls[0].address, bytes_lowest_first(192, 168, 1, 1));
    EXPECT_EQ(icmp.calls[0].data, "My Request");
    EXPECT_EQ(icmp.calls[0].timeout_ms, 200);
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.reply_time, 7u);
}

// A timeout still comes back as an ok Result, with 11010 as the status inside the reply.
TEST(PingHost, NoReplyIsAReplyWithItsStatus) {
    FakeIcmpEcho icmp;
    icmp.status = ip_status::timed_out;
    const Result<EchoReply> reply = ping_host(icmp, "10.0.0.2");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 11010);
}

// Linux answers 0.0.0.0 from the machine itself, so a blank or broken setting would pass.
TEST(PingHost, BadOrZeroAddressFailsWithoutSending) {
    for (const char* text :
         {"0.0.0.0", "", "10.0.0", "1.2.3.4.5", "1..2.3", "a.b.c.d", "0.0.0.256"}) {
        FakeIcmpEcho icmp;
        const Result<EchoReply> result = ping_host(icmp, text);
        ASSERT_TRUE(result) << '"' << text << '"';
        const EchoReply& reply = *result;
        EXPECT_EQ(reply.status, ip_status::bad_destination) << '"' << text << '"';
        EXPECT_EQ(reply.reply_time, 0u);
        EXPECT_EQ(reply.address, 0u);
        EXPECT_TRUE(icmp.calls.empty()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace vudizoda
