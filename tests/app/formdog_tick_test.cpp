// The supervision tick with fake time: feeds, the full cycle, log saves and resets.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <fstream>

#include "app/message_box_text.h"
#include "formdog_fixture.h"

namespace vudizoda::testing {
namespace {

std::size_t count(const std::string& s, const std::string& part) {
    std::size_t n = 0;
    for (auto p = s.find(part); p != std::string::npos; p = s.find(part, p + 1)) ++n;
    return n;
}

// Option4 sets a five-second feed interval, so the fourth tick leaves one second on the countdown
// and the fifth feeds.
TEST_F(FormdogTest, FiveSecondIntervalOnlyFeeds) {
    start();
    ctl<QRadioButton>("Option4")->click();
    tick(4);
    EXPECT_EQ(ctl<QLabel>("Label2")->text(), QStringLiteral("001"));
    // 08:30:51 in the system's own time format, and no time zone.
    EXPECT_TRUE(ctl<QLabel>("Label11")->text().startsWith(QStringLiteral("现在时间：")));
    // The test checks for a contained substring rather than the whole text, so the locale can
    // still decide about a leading zero and AM/PM.
    EXPECT_TRUE(ctl<QLabel>("Label11")->text().contains(QStringLiteral("8:30:51")))
        << ctl<QLabel>("Label11")->text().toStdString();
    EXPECT_FALSE(ctl<QLabel>("Label11")->text().contains(QStringLiteral("UTC")));
    // The one byte already written after four ticks has no feed line in the box, so four bytes
    // later match three feed lines.
    EXPECT_EQ(serial.bytes().size(), 1u);
    tick(1);
    EXPECT_EQ(ctl<QLabel>("Label2")->text(), QStringLiteral("000"));
    EXPECT_EQ(serial.bytes(), (std::vector<std::uint8_t>{0x30, 0x30}));
    // The feed sets the count of seconds since the last feed back to zero, which starts the next
    // five-second wait.
    EXPECT_EQ(FormdogProbe::seconds_since_feed(*form), 0);
    // Ten more ticks at five seconds each give two more feeds: 2 + 2 = 4 bytes.
    tick(10);
    EXPECT_EQ(serial.bytes().size(), 4u);
    const std::string b = box();
    EXPECT_EQ(count(b, "发出喂狗指令/feed dog command... "), 3u);
    // Fifteen ticks never reach the sixty-second self-test, so no memory test line is written.
    EXPECT_EQ(b.find("内存测试"), std::string::npos);
    // The server check is off, so no ping goes out.
    EXPECT_TRUE(icmp.sent.empty());
}

TEST_F(FormdogTest, SixtySecondCycleWritesSelfTestLinesThenFeedLines) {
    start();
    // With the default interval, 59 ticks write nothing beyond the start-up byte.
    tick(59);
    EXPECT_EQ(serial.bytes().size(), 1u);
    tick(1);
    // Start-up took 2 s of fake time, each tick 1 s: the 60th tick is at 08:31:47.
    EXPECT_EQ(box(),
              "开始记录log... 01-01-2018 08:30:47\r\n"
              "内存测试/Memory test OK...\r\n"
              "磁盘测试/Disk test OK...\r\n"
              "发出喂狗指令/feed dog command... 01-01-2018 08:31:47\n\r\n\r"
              "喂狗成功/Feed dog Successful 01-01-2018 08:31:49\r\n");
    // The disk test leaves a 10240-byte disk.tmp in the program folder.
    EXPECT_EQ(std::filesystem::file_size(m_folder / "disk.tmp"), 10240u);
    EXPECT_TRUE(graphics.names.has_value());
    // Ping and process checks are off by default, so neither fake is used.
    EXPECT_TRUE(icmp.sent.empty());
    EXPECT_TRUE(process.asked.empty());
}

TEST_F(FormdogTest, LogSavesAt180And3600) {
    start();
    // Setting uptime to 179 makes the next tick the 180th second, which triggers the three-minute
    // save without 179 real ticks.
    FormdogProbe::uptime_seconds(*form) = 179;
    FormdogProbe::seconds_since_feed(*form) = -1000;  // keep feeds out of the way
    tick(1);
    // The three-minute save writes only last3min and keeps the box as it was.
    EXPECT_EQ(log_files("last3min").size(), 1u);
    EXPECT_TRUE(log_files("log").empty());
    EXPECT_NE(box().find("开始记录log"), std::string::npos);  // unchanged

    // Removing the file lets the next check prove that the 3600-second tick writes it again.
    std::filesystem::remove(machine_dir() / "last3min.log");
    FormdogProbe::uptime_seconds(*form) = 3599;
    tick(1);
    ASSERT_EQ(log_files("log").size(), 1u);
    EXPECT_EQ(log_files("last3min").size(), 1u);
    // Both saves are stamped 08:30:49: start-up ends at 08:30:47, and each of this test's two
    // ticks adds one second. The hourly save empties the box down to its stamp line.
    EXPECT_EQ(box(), "save log time:01-01-2018 08:30:49\r\n");
    // The three-minute file was written after the hourly save emptied the box.
    EXPECT_EQ(read_file(machine_dir() / "last3min.log"),
              "save log time:01-01-201808:30:49\r\n\r\nsave log time:01-01-2018 08:30:49\r\n\r\n");
    // The hourly file keeps the start-up line the box held before.
    EXPECT_NE(read_file(log_files("log")[0]).find("开始记录log"), std::string::npos);
}

TEST_F(FormdogTest, ServerFailureCountsDownResetsThenRunsTheOtherChecksAndFeeds) {
    start();
    // These settings turn on all three checks: Check3 pings Text3, Check1 checks the graphics
    // cards, and Check2 looks for the process named in Text2.
    ctl<QLineEdit>("Text3")->setText(QStringLiteral("10.1.2.3"));
    ctl<QCheckBox>("Check3")->click();
    ctl<QCheckBox>("Check1")->click();
    ctl<QCheckBox>("Check2")->click();
    ctl<QLineEdit>("Text2")->setText(QStringLiteral("app"));
    // The fake ping reports 11010, which the reset log writes as "ip req timed out".
    icmp.status = 11010;
    std::vector<std::string> seen;
    // Each wait records the box, so the countdown can be read as it stood at every second.
    sleeper.on_sleep = [&](int) { seen.push_back(box()); };
    tick(60);

    const std::string countdown =
        "服务器连接失败，5秒后重启(Server connection failed,reset 5 sec later)... ";
    // The box as each wait begins: after the reset log, then 5 ... 0 as the user sees them.
    const std::vector<std::string> expected_countdown = {"",
                                                         countdown + "5",
                                                         countdown + "4",
                                                         countdown + "3",
                                                         countdown + "2",
                                                         countdown + "1",
                                                         countdown + "0\r\n"};
    // The reset log save empties the box, so the countdown snapshots begin at the first empty one.
    auto first = std::find(seen.begin(), seen.end(), std::string());
    ASSERT_NE(first, seen.end());
    EXPECT_EQ(std::vector<std::string>(first, first + 7), expected_countdown);

    const auto resets = log_files("rst");
    ASSERT_EQ(resets.size(), 1u);
    const std::string rst = read_file(resets[0]);
    // The reset file opens with the stamp of the 60th tick, 08:31:47.
    EXPECT_EQ(rst.rfind("save log time:01-01-201808:31:47\r\n\r\n", 0), 0u);
    EXPECT_NE(rst.find("11010[ip req timed out]  ping 10.1.2.3\r\n"
                       "服务器连接失败，准备重启/Server connection failed, ready to reset\r\n"),
              std::string::npos);

    // 0x20 after the countdown, then the feed; the graphics and process checks still ran.
    EXPECT_EQ(serial.bytes(), (std::vector<std::uint8_t>{0x30, 0x20, 0x30}));
    // The process check still asks once for "app" after the reset.
    EXPECT_EQ(process.asked, (std::vector<std::string>{"app"}));
    const std::string b = box();
    // The box begins with the countdown's last line, followed by the graphics and process lines in
    // that order.
    EXPECT_EQ(
        b.rfind(
            countdown + "0\r\n显卡数目正常/graphics card OK...\r\n进程运作正常/process OK!...\r\n",
            0),
        0u);
    EXPECT_NE(b.find("喂狗成功/Feed dog Successful "), std::string::npos);
    EXPECT_EQ(b.substr(b.size() - 2), "\r\n");
    EXPECT_EQ(icmp.sent, (std::vector<std::uint32_t>{0x0302010Au}));
}

TEST_F(FormdogTest, PingTheSystemForbidsNeitherResetsNorHidesWhy) {
    start();
    ctl<QLineEdit>("Text3")->setText(QStringLiteral("10.1.2.3"));
    ctl<QCheckBox>("Check3")->click();
    icmp.status = 11050;
    icmp.denied = true;
    // 120 ticks make two sixty-second cycles.
    tick(120);
    // Two cycles: the status line each time, the hint once, the feeds, and no reset.
    const std::string b = box();
    EXPECT_EQ(count(b, ping_permission_hint()), 1u);
    EXPECT_EQ(count(b, "11050[unknown  msg returned]  ping 10.1.2.3\r\n"), 2u);
    // One start-up byte plus one feed per cycle gives three 0x30 bytes and no 0x20 reset byte.
    EXPECT_EQ(serial.bytes(), (std::vector<std::uint8_t>{0x30, 0x30, 0x30}));
    EXPECT_TRUE(log_files("rst").empty());

    // Any other failure still resets, and so does an address that is none, whatever the
    // system allows: nothing was sent to it.
    for (const auto& [address, status] : {std::pair{"10.1.2.3", 11010}, {"0.0.0.0", 0}}) {
        ctl<QLineEdit>("Text3")->setText(QString::fromLatin1(address));
        icmp.status = status;
        icmp.denied = status == 0;
        // Clearing the writes lets each round's bytes be checked on their own.
        serial.writes.clear();
        tick(60);
        // Each round writes the reset byte 0x20 and then the feed 0x30.
        EXPECT_EQ(serial.bytes(), (std::vector<std::uint8_t>{0x20, 0x30})) << address;
    }
    EXPECT_EQ(icmp.sent.size(), 3u);
    // Each failing round leaves one reset file.
    EXPECT_EQ(log_files("rst").size(), 2u);
}

TEST_F(FormdogTest, LinesNoLogFileTookStayForTheNextSave) {
    start();
    // Where the machine folder should be, a file: no log can be written there.
    std::filesystem::create_directories(m_folder / "log");
    std::ofstream(machine_dir()) << "in the way";
    // Command3 asks for a log save, which fails here while the box keeps its lines.
    ctl<QPushButton>("Command3")->click();
    EXPECT_NE(box().find("开始记录log"), std::string::npos);
    EXPECT_NE(box().find("log保存失败/log save failed"), std::string::npos);

    ctl<QLineEdit>("Text3")->setText(QStringLiteral("10.1.2.3"));
    ctl<QCheckBox>("Check3")->click();
    icmp.status = 11010;
    tick(60);  // the reset log fails too; the countdown shows, then the lines come back
    // Even with every save failing, the cycle still ends with a feed.
    EXPECT_EQ(serial.bytes().back(), 0x30);
    const std::string pending = box();
    EXPECT_NE(pending.find("开始记录log"), std::string::npos);
    EXPECT_NE(pending.find("服务器连接失败，准备重启/Server connection failed, ready to reset"),
              std::string::npos);
    EXPECT_NE(pending.find("(Server connection failed,reset 5 sec later)... 0\r\n"),
              std::string::npos);

    // Writable again: the next file holds every line, and a failing sync copy does not
    // keep the box from being emptied.
    std::filesystem::remove(machine_dir());
    // The sync copy goes to a folder that does not exist, so only the copy fails.
    ctl<QLineEdit>("Text4")->setText(QString::fromStdString((m_folder / "no-such-share").string()));
    ctl<QCheckBox>("Check4")->click();
    ctl<QPushButton>("Command3")->click();
    ASSERT_EQ(log_files("log").size(), 1u);
    const std::string saved = read_file(log_files("log")[0]);
    // The first save that works holds everything the failed saves left in the box.
    EXPECT_NE(saved.find(pending), std::string::npos);
    EXPECT_EQ(box().rfind("save log time:", 0), 0u);
    EXPECT_NE(box().find("log保存失败/log save failed"), std::string::npos);  // the copy
    // Two line ends remain: the new stamp line and the copy's failure line.
    EXPECT_EQ(count(box(), "\r\n"), 2u);
}

TEST_F(FormdogTest, LostProcessWritesTwoResetFiles) {
    start();
    ctl<QCheckBox>("Check2")->click();
    ctl<QLineEdit>("Text2")->setText(QStringLiteral("gone"));
    process.alive = false;
    tick(60);
    const auto resets = log_files("rst");
    ASSERT_EQ(resets.size(), 2u);
    EXPECT_NE(read_file(resets[0]).find("进程丢失，准备重启/process lost! ready to reset\r\n"),
              std::string::npos);
    // The second reset file is stamped 08:31:53, six seconds after the 08:31:47 cycle, because the
    // countdown's waits advance the fake clock.
    EXPECT_EQ(read_file(resets[1]),
              "save log time:01-01-201808:31:53\r\n\r\n"
              "进程丢失或无响应，5秒后重启/process lost!reset 5 sec later... 0\r\n\r\n");
    // Reset byte first, then the feed that closes the cycle.
    EXPECT_EQ(serial.bytes(), (std::vector<std::uint8_t>{0x30, 0x20, 0x30}));
    EXPECT_EQ(box().rfind("发出喂狗指令", 0), 0u);  // the box was emptied by the second save
}

TEST_F(FormdogTest, GraphicsLossResetsButAFailedQueryDoesNot) {
    start();
    ctl<QCheckBox>("Check1")->click();
    graphics.names = std::nullopt;
    tick(60);
    // A query that returns nothing is not treated as lost cards: the two bytes are both feeds and
    // there is no reset.
    EXPECT_EQ(serial.bytes(), (std::vector<std::uint8_t>{0x30, 0x30}));
    EXPECT_NE(box().find("显卡数目正常/graphics card OK..."), std::string::npos);

    graphics.names = std::vector<std::string>{"Card B"};
    tick(60);
    // A single card now triggers the reset, 0x20, before the feed.
    EXPECT_EQ(serial.bytes(), (std::vector<std::uint8_t>{0x30, 0x30, 0x20, 0x30}));
    EXPECT_EQ(ctl<QListWidget>("List1")->count(), 1);
    // The list numbers the cards from 00.
    EXPECT_EQ(ctl<QListWidget>("List1")->item(0)->text(), QStringLiteral("00 : Card B"));
    ASSERT_EQ(log_files("rst").size(), 1u);

    graphics.names = std::vector<std::string>{"Card B", "Card C", "Card D"};  // more is fine
    tick(60);
    EXPECT_EQ(serial.bytes().back(), 0x30);
    EXPECT_EQ(log_files("rst").size(), 1u);
}

TEST_F(FormdogTest, DiskFailureLogsTheCauseAndEndsWithoutABox) {
    start();
    // A directory named disk.tmp makes the disk test fail.
    std::filesystem::create_directory(m_folder / "disk.tmp");  // cannot be opened as a file
    try {
        tick(60);
        // The tick must throw ProgramEnded instead of returning.
        FAIL() << "the program should have ended";
    } catch (const ProgramEnded& e) {
        EXPECT_NE(e.status, 0);
    }
    // The program ends without showing any message box.
    EXPECT_TRUE(messages.shown.empty());
    const auto resets = log_files("rst");
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_NE(
        read_file(resets[0]).find("内存测试/Memory test OK...\r\n磁盘读写有误(disk error)\r\n"),
        std::string::npos);
    EXPECT_EQ(serial.bytes().size(), 1u);  // no feed after a disk failure
}

TEST_F(FormdogTest, ScheduleRunsOnTheFirstTickAndEvery45th) {
    start();
    ctl<QCheckBox>("Check5")->click();
    // Moving the current cell away lets a schedule run show itself by setting the cell back to row
    // 1.
    ctl<QTableWidget>("MSHFlexGrid1")->setCurrentCell(5, 5);
    tick(1);
    EXPECT_EQ(ctl<QTableWidget>("MSHFlexGrid1")->currentRow(), 1);
    ctl<QTableWidget>("MSHFlexGrid1")->setCurrentCell(5, 5);
    // Ticks 2 to 45 do not run the schedule.
    tick(44);
    EXPECT_EQ(ctl<QTableWidget>("MSHFlexGrid1")->currentRow(), 5);
    // The 46th tick runs it again, 45 ticks after the first.
    tick(1);
    EXPECT_EQ(ctl<QTableWidget>("MSHFlexGrid1")->currentRow(), 1);
}

TEST_F(FormdogTest, UnwritableLogIsReportedAndFeedingGoesOn) {
    start();
    // The log is still written locally; only the empty sync folder is reported.
    ctl<QCheckBox>("Check4")->click();  // sync on with an empty folder
    ctl<QPushButton>("Command3")->click();
    EXPECT_EQ(log_files("log").size(), 1u);
    EXPECT_NE(box().find("log保存失败/log save failed: "), std::string::npos);
    tick(60);
    // Feeding goes on after the failed copy: start-up byte plus one feed.
    EXPECT_EQ(serial.bytes().size(), 2u);
}

}  // namespace
}  // namespace vudizoda::testing
