/*
 * Checks single-byte sends over a fake serial port. Each byte gets its own open, write and close.
 * An open failure reaches the caller as a SerialError before any wait, and values outside a byte
 * are refused.
 */
#include "link/inpout.h"

#include <gtest/gtest.h>

#include "fake_serial_port.h"
#include "fakes.h"

namespace vudizoda {
namespace {

using testing::FakeSerialPort;
using testing::FakeSleeper;

TEST(SendByte, OpensWaitsWritesOneByteWaitsCloses) {
    FakeSerialPort port;
    port.present = {3};
    port.set_port(3);
    FakeSleeper sleeper;
    send_byte(port, sleeper, 0x15);
    send_byte(port, sleeper, 0x20);
    EXPECT_EQ(port.events, (std::vector<std::string>{"open 3", "write 3 15", "close 3", "open 3",
                                                     "write 3 20", "close 3"}));
    // Two waits of 1000 ms per byte, one before and one after the write, make four for the two
    // sends.
    EXPECT_EQ(sleeper.waits, (std::vector<int>{1000, 1000, 1000, 1000}));
    EXPECT_FALSE(port.is_open());
}

TEST(SendByte, OpenFailureReachesTheCallerWithItsKind) {
    FakeSerialPort port;
    port.held = {4};
    port.set_port(4);
    FakeSleeper sleeper;
    try {
        send_byte(port, sleeper, 0x30);
        FAIL() << "expected a serial error";
    } catch (const SerialError& e) {
        EXPECT_EQ(e.kind(), SerialError::Kind::held);
        EXPECT_EQ(e.port(), 4);
    }
    EXPECT_TRUE(sleeper.waits.empty());
}

TEST(SendByteValue, AcceptsAByteAndRefusesAnythingElse) {
    FakeSerialPort port;
    port.present = {1};
    FakeSleeper sleeper;
    send_byte_value(port, sleeper, 0x24);
    EXPECT_EQ(port.bytes(), (std::vector<std::uint8_t>{0x24}));
    // Both 256 and -1 throw out_of_range without opening the port, so opens stays at the one from
    // the accepted 0x24.
    EXPECT_THROW(send_byte_value(port, sleeper, 256), std::out_of_range);
    EXPECT_THROW(send_byte_value(port, sleeper, -1), std::out_of_range);
    EXPECT_EQ(port.opens, 1);
}

}  // namespace
}  // namespace vudizoda
