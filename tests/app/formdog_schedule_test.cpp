// The schedule inside the main window: task.txt in the working directory, runs on the tick
// and after the editor, the board's bytes and the message box.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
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

// All a person sees of the schedule grid and the adapter list, and where Tab takes them.
QStringList picture(const Formdog& window) {
    const auto* grid = control<QTableWidget>(window, "MSHFlexGrid1");
    QStringList out{QStringLiteral("%1x%2 current %3,%4")
                        .arg(grid->rowCount())
                        .arg(grid->columnCount())
                        .arg(grid->currentRow())
                        .arg(grid->currentColumn())};
    for (int c = 0; c < grid->columnCount(); ++c)
        out << QStringLiteral("width %1").arg(grid->columnWidth(c));
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (const QTableWidgetItem* item = grid->item(r, c))
                out << QStringLiteral("%1,%2 %3 %4 %5 %6")
                           .arg(r)
                           .arg(c)
                           .arg(item->text(), item->background().color().name())
                           .arg(item->background().style())
                           .arg(int(item->flags()));
    for (const QListWidgetItem* item :
         control<QListWidget>(window, "List1")->findItems(QStringLiteral("*"), Qt::MatchWildcard))
        out << item->text();
    // The tab ring from the first control round to it again.
    const QWidget* first = control(window, "Option4");
    const QWidget* w = first;
    do {
        if (w->focusPolicy() & Qt::TabFocus && !w->objectName().isEmpty())
            out << QStringLiteral("tab ") + w->objectName();
        w = w->nextInFocusChain();
    } while (w != first);
    return out;
}

TEST_F(FormdogScheduleTest, RunsMadeBeforeTheWindowFirstShowsAppearOnItsGridAsOnAShownOne) {
    // Today (Monday, column 2) a restart mark and a power-off, tomorrow the power-on; the
    // last line read makes (2, 3) the current cell.
    write_task(
        "2,1,\"08:31-\xD6\xD8\xC6\xF4\"\r\n"
        "2,3,\"09:00-\xC7\xBF\xB9\xD8\"\r\n"
        "3,2,\"10:00-\xBF\xAA\xBB\xFA\"\r\n");
    start();
    FakeWorld unseen_world;
    Formdog unseen(unseen_world.seams());
    unseen.Form_Load({});
    EXPECT_EQ(unseen.findChild<QTableWidget*>(QStringLiteral("MSHFlexGrid1")), nullptr);
    EXPECT_EQ(unseen.findChild<QListWidget*>(QStringLiteral("List1")), nullptr);

    const auto tick_both = [&](int times) {
        for (int i = 0; i < times; ++i) {
            clock.advance_ms(1000);
            unseen_world.clock.advance_ms(1000);
            FormdogProbe::tick(*form);
            FormdogProbe::tick(unseen);
        }
    };
    ctl<QCheckBox>("Check5")->click();
    control<QCheckBox>(unseen, "Check5")->click();
    tick_both(1);
    EXPECT_EQ(unseen.findChild<QTableWidget*>(QStringLiteral("MSHFlexGrid1")), nullptr);
    unseen.show();
    const QStringList shown = picture(*form);
    ASSERT_EQ(cell(1, 2), QStringLiteral("08:31-重启"));
    EXPECT_EQ(ctl<QTableWidget>("MSHFlexGrid1")->item(1, 2)->background().color(),
              QColor(200, 0, 200));
    EXPECT_EQ(ctl<QTableWidget>("MSHFlexGrid1")->item(2, 3)->background().color(),
              QColor(0, 200, 0));
    EXPECT_TRUE(shown.contains(QStringLiteral("01 : Card B")));
    EXPECT_EQ(picture(unseen), shown);

    // From now on the runs go to the grid made late as to the other.
    write_task("");
    tick_both(45);
    EXPECT_EQ(cell(1, 2), QString());
    EXPECT_EQ(picture(unseen), picture(*form));
}

}  // namespace
}  // namespace vudizoda::testing
