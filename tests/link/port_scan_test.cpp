/*
 * Drives scan_ports over a fake serial port whose present and held sets decide how each port
 * number answers an open. A Scan collects the combo entries, the messages shown and the returned
 * text. The cases pin which port ends up selected and how held ports are reported. They also check
 * that the port is left closed with nothing written, and that a rescan rewrites the entries in
 * place. combo_port_number's parsing is checked last.
 */
#include "link/port_scan.h"

#include <gtest/gtest.h>

#include "fake_serial_port.h"

namespace vudizoda {
namespace {

using testing::FakeSerialPort;

// One scan's inputs and outputs; entries persists between run() calls, so a rescan starts from the
// earlier list.
struct Scan {
    FakeSerialPort port;
    std::vector<std::string> entries;
    std::vector<std::string> shown;
    std::string text;
    void run() {
        // The callback appends each message scan_ports shows to shown, so tests can match or count
        // the held-port reports.
        text = scan_ports(port, entries, [this](const std::string& m) { shown.push_back(m); });
    }
};

TEST(PortScan, ChoosesTheLastPortThatOpened) {
    Scan s;
    s.port.present = {1, 3};
    s.run();
    EXPECT_EQ(s.entries, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(s.port.port(), 3);
    EXPECT_EQ(s.text, "3");
    EXPECT_TRUE(s.shown.empty());
    EXPECT_FALSE(s.port.is_open());
    EXPECT_TRUE(s.port.writes.empty());
}

TEST(PortScan, HeldPortIsListedAndReportedButNotChosen) {
    Scan s;
    s.port.held = {3};
    s.port.present = {5};
    s.run();
    EXPECT_EQ(s.shown, (std::vector<std::string>{
                           "端口3已打开，请关闭其它应用程序占用的端口(It has been opened, please "
                           "close the port occupied by other applications)3"}));
    EXPECT_EQ(s.entries, (std::vector<std::string>{"3", "5"}));
    EXPECT_EQ(s.port.port(), 5);
}

TEST(PortScan, RescanRewritesEntriesInPlaceAndKeepsStaleTail) {
    Scan s;
    s.port.present = {1, 4};
    s.run();
    s.port.present = {1};  // the board's port 4 vanished
    s.run();
    // Only the first entry was rewritten; the second, "4", is left from the first scan although
    // port 4 is gone.
    EXPECT_EQ(s.entries, (std::vector<std::string>{"1", "4"}));
    EXPECT_EQ(s.port.port(), 1);
    EXPECT_EQ(s.text, "1");
}

TEST(PortScan, NothingFoundLeavesPort16AndAnEmptyText) {
    Scan s;
    s.run();
    EXPECT_TRUE(s.entries.empty());
    EXPECT_EQ(s.port.port(), 16);
    EXPECT_EQ(s.text, "");
}

TEST(PortScan, OnlyHeldPortsChooseTheFirstHeld) {
    Scan s;
    s.port.held = {2, 7};
    s.run();
    EXPECT_EQ(s.entries, (std::vector<std::string>{"2", "7"}));
    EXPECT_EQ(s.port.port(), 2);
    EXPECT_EQ(s.shown.size(), 2u);
}

TEST(PortScan, AnOpenPortIsClosedAndCountsAsFound) {
    Scan s;
    s.port.present = {2};
    s.port.set_port(2);
    s.port.open();
    s.run();
    EXPECT_EQ(s.entries, (std::vector<std::string>{"2"}));
    EXPECT_FALSE(s.port.is_open());
}

TEST(ComboPortNumber, TakesTheNumberAtTheStartRounded) {
    EXPECT_EQ(combo_port_number("3"), 3);
    EXPECT_EQ(combo_port_number("12"), 12);
    EXPECT_EQ(combo_port_number("4.6"), 5);
    EXPECT_EQ(combo_port_number(""), 0);
    EXPECT_EQ(combo_port_number("x"), 0);
}

}  // namespace
}  // namespace vudizoda
