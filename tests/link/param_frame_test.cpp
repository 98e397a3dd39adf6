/*
 * Checks the parameter frame: its default bytes, the byte for a custom reset time, and the order
 * and timing in which send_parameters writes through a fake port and clock. It also checks that a
 * serial failure stops the frame before the final store byte and the done message.
 */
#include "link/param_frame.h"

#include <gtest/gtest.h>

#include "fake_serial_port.h"
#include "fakes.h"

namespace vudizoda {
namespace {

using testing::FakeClock;
using testing::FakeSerialPort;
using testing::FakeSleeper;
using testing::RecordingMessages;

struct Sent {
    std::vector<std::string> events;  // port events, with the clock's time at each wait
    std::vector<std::string> shown;
};

Sent send(const ParamFrame& frame) {
    FakeSerialPort port;
    port.present = {2};
    port.set_port(2);
    FakeClock clock;
    FakeSleeper sleeper(&clock);
    RecordingMessages messages;
    Sent out;
    // Each wait is logged among the port events with the fake clock's second at that moment, so
    // the trace shows timing as well as order.
    sleeper.on_sleep = [&](int ms) {
        port.events.push_back("wait " + std::to_string(ms) + " at " +
                              std::to_string(clock.now().second));
    };
    send_parameters(frame, port, sleeper, messages);
    out.events = port.events;
    out.shown = messages.shown;
    return out;
}

TEST(ParamFrame, DefaultIsOnBothFifteenMinutesNormal) {
    const ParamFrame f;
    EXPECT_EQ((std::vector<int>{f.dog_switch, f.feed_mode, f.reset_time, f.reset_style}),
              (std::vector<int>{0x02, 0x0C, 0x14, 0x15}));
}

TEST(ParamFrame, CustomSecondsEncodeAsSixtyFourPlusSeconds) {
    // The byte is 0x40 plus the seconds: 8 gives 0x48, 21 gives 0x55, 60 gives 0x7C.
    EXPECT_EQ(reset_seconds_byte(8), 0x48);
    EXPECT_EQ(reset_seconds_byte(21), 0x55);
    EXPECT_EQ(reset_seconds_byte(60), 0x7C);
}

TEST(SendParameters, StyleBeforeTimeEachInItsOwnCycleThenASecondThenStore) {
    // on, serial port, 10 minutes, power cut; the clock starts at 08:30:45.
    const Sent s = send({0x02, 0x07, 0x11, 0x1E});
    // The frame goes out as switch, feed mode, reset style 0x1E, then reset time 0x11. Each byte
    // has its own two-second open-wait-write-wait-close cycle. One extra second, at 53, separates
    // them from the store byte 0x31.
    EXPECT_EQ(s.events,
              (std::vector<std::string>{
                  "open 2",          "wait 1000 at 45", "write 2 02",      "wait 1000 at 46",
                  "close 2",         "open 2",          "wait 1000 at 47", "write 2 07",
                  "wait 1000 at 48", "close 2",         "open 2",          "wait 1000 at 49",
                  "write 2 1e",      "wait 1000 at 50", "close 2",         "open 2",
                  "wait 1000 at 51", "write 2 11",      "wait 1000 at 52", "close 2",
                  "wait 1000 at 53", "open 2",          "wait 1000 at 54", "write 2 31",
                  "wait 1000 at 55", "close 2"}));
    EXPECT_EQ(s.shown, (std::vector<std::string>{kSendParametersReady, kSendParametersDone}));
}

TEST(SendParameters, DefaultFrameGoesOutAsOnBothNormalFifteen) {
    FakeSerialPort port;
    port.present = {1};
    FakeSleeper sleeper;
    RecordingMessages messages;
    send_parameters(ParamFrame{}, port, sleeper, messages);
    EXPECT_EQ(port.bytes(), (std::vector<std::uint8_t>{0x02, 0x0C, 0x15, 0x14, 0x31}));
    EXPECT_EQ(port.opens, 5);
}

TEST(SendParameters, SerialFailureStopsTheFrameBeforeTheStoreAndTheSuccessMessage) {
    RecordingMessages messages;
    FakeSleeper sleeper;
    std::vector<std::uint8_t> sent;
    // A byte sink standing in for the port throws on the third byte, so only the first two reach
    // sent, and the store byte and done message never follow.
    const auto failing_third = [&](std::uint8_t b) {
        if (sent.size() == 2) throw SerialError(SerialError::Kind::other, 1, "gone");
        sent.push_back(b);
    };
    EXPECT_THROW(send_parameters(ParamFrame{}, messages, sleeper, failing_third), SerialError);
    EXPECT_EQ(sent, (std::vector<std::uint8_t>{0x02, 0x0C}));
    EXPECT_EQ(messages.shown, (std::vector<std::string>{kSendParametersReady}));
}

}  // namespace
}  // namespace vudizoda
