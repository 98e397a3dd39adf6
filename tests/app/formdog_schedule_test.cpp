// The schedule inside the main window: task.txt in the working directory, runs on the tick
// and after the editor, the board's bytes and the message box.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <fstream>

#include "formdog_fixture.h"

namespace vudizoda::testing {
namespace {

// task.txt lives in the working directory, so each test works in its program folder.
class FormdogScheduleTest : public FormdogTest {
protected:
    void SetUp() override {
        m_cwd = QDir::currentPath();
        QDir::setCurrent(QString::fromStdString(world.program_folder()));
    }
    void TearDown() override {
        FormdogTest::TearDown();
        QDir::setCurrent(m_cwd);
    }
    static void write_task(const std::string& gbk) {
        std::ofstream("task.txt", std::ios::binary) << gbk;
    }
    QString cell(int row, int column) const {
        const QTableWidgetItem* item = ctl<QTableWidget>("MSHFlexGrid1")->item(row, column);
        return item ? item->text() : QString();
    }
    std::size_t restarts() const {
        const std::vector<std::uint8_t> b = serial.bytes();
        return static_cast<std::size_t>(std::count(b.begin(), b.end(), 0x20));
    }

private:
    QString m_cwd;
};

// Monday; the clock starts at 08:30:45 and start-up's feed takes it to 08:30:47.
const std::string kRestartAt0831 = "2,1,\"08:31-\xD6\xD8\xC6\xF4\"\r\n";

TEST_F(FormdogScheduleTest, RestartEntryIsCarriedOutByTheTickWhileTheScheduleIsOn) {
    write_task(kRestartAt0831);
    start();
    tick(50);
    EXPECT_EQ(restarts(), 0u);  // schedule off: nothing read, nothing sent
    EXPECT_EQ(cell(1, 2), QString());

    ctl<QCheckBox>("Check5")->click();
    tick(1);  // 08:31:38: inside the window
    EXPECT_EQ(cell(1, 2), QStringLiteral("08:31-重启"));
    EXPECT_EQ(restarts(), 1u);
    EXPECT_EQ(box(), "save log time:01-01-2018 08:31:38\r\n\r\n执行重启完毕......\r\n");
    const auto logs = log_files("log");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(read_file(logs[0]).find("\r\n现在执行重启...... 01-01-2018 08:31:38\r\n"),
              std::string::npos);
}

TEST_F(FormdogScheduleTest, LongTicksStillMeetTheRestartWindow) {
    // Five-second feeds make 45 ticks last 63 s: runs on the 0th and 45th tick alone would
    // fall at 08:30:48 and 08:31:51, either side of the window 08:30:50 .. 08:31:40.
    write_task(kRestartAt0831);
    start();
    ctl<QRadioButton>("Option4")->click();
    ctl<QCheckBox>("Check5")->click();
    tick(1);
    EXPECT_EQ(ctl<QTableWidget>("MSHFlexGrid1")->item(1, 2)->background().color(),
              QColor(200, 0, 200));
    tick(44);
    EXPECT_EQ(restarts(), 1u);
}

TEST_F(FormdogScheduleTest, EditorThenReloadAndRunWhetherSavedOrNotAndWithoutCheck5) {
    start();
    ASSERT_FALSE(ctl<QCheckBox>("Check5")->isChecked());
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("settime"));
        dialog->findChild<QPushButton*>(QStringLiteral("Command3"))->click();  // 8:31-强关
        dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->click();  // 8:32-开机
        dialog->findChild<QPushButton*>(QStringLiteral("Command9"))->click();
    });
    ctl<QPushButton>("Command11")->click();
    EXPECT_EQ(cell(1, 2), QStringLiteral("8:31-强关"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("8:32-开机"));
    EXPECT_EQ(ctl<QLineEdit>("Text5")->text(), QStringLiteral("1"));

    // A minute on, closed without saving: the file still holds both, and the run sends the
    // power-off with the minutes the last run showed.
    clock.t.minute = 31;
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        dialog->findChild<QPushButton*>(QStringLiteral("Command6"))->click();  // 清空
        dialog->close();
    });
    ctl<QPushButton>("Command11")->click();
    EXPECT_EQ(cell(1, 2), QStringLiteral("8:31-强关"));
    const std::vector<std::uint8_t> b = serial.bytes();
    ASSERT_GE(b.size(), 11u);
    EXPECT_EQ(std::string(b.end() - 11, b.end()), std::string("\x01" "0000000001"));
}

}  // namespace
}  // namespace vudizoda::testing
