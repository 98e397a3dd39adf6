// The editor dialog and the main grid as views of the schedule, offscreen.
#include "schedule/settime.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <fstream>

#include "fake_serial_port.h"
#include "fakes.h"
#include "schedule/main_schedule.h"
#include "schedule_core/task_file.h"

namespace vudizoda {
namespace {

using testing::FakeClock;
using testing::FakeSerialPort;
using testing::FakeSleeper;

class SettimeTest : public ::testing::Test {
protected:
    // Every time a button derives comes from this clock: one minute on from 09:07 is the 9:8 that
    // the restart and power-off buttons write, and two minutes on is the 9:9 of the power-on.
    // Monday lands in column 2 because column 1 is headed 周日.
    void SetUp() override { clock.t = {2018, 1, 1, 9, 7, 0, 2}; }  // Monday 09:07

    // Each test gets its own task.txt inside a fresh temporary folder, so no test sees another's
    // schedule; the dialog and the runner are both handed this path.
    std::string path() const { return dir.filePath(QStringLiteral("task.txt")).toStdString(); }
    // Reads in binary so CR LF and the raw GBK bytes compare exactly; a missing file reads as an
    // empty string, which is why the empty-save test checks existence separately.
    std::string file() const {
        std::ifstream in(path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Truncates and writes the bytes unchanged, with no line-end translation, so a test controls
    // exactly what the dialog loads.
    void write_file(const std::string& bytes) const {
        std::ofstream(path(), std::ios::binary) << bytes;
    }
    // Looks a control up by its object name, with QPushButton as the default type; a missing one
    // records a failure naming it instead of aborting the test.
    template <typename W = QPushButton>
    static W* control(QWidget* w, const char* name) {
        W* c = w->findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    // A cell that has no item reads as an empty string, so never-filled and cleared cells both
    // compare equal to QString().
    static QString cell(QTableWidget* grid, int row, int column) {
        return grid->item(row, column) ? grid->item(row, column)->text() : QString();
    }

    // Removed with its contents when the fixture is destroyed, taking task.txt with it.
    QTemporaryDir dir;
    FakeClock clock;
};

TEST_F(SettimeTest, LaidOutAsDesignedWithItsCaptions) {
    settime dialog(clock, path());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("时间表设置"));
    EXPECT_EQ(dialog.size(), QSize(585, 390));
    EXPECT_EQ(control(&dialog, "Command9")->text(), QStringLiteral("保存"));
    EXPECT_EQ(control(&dialog, "Command9")->geometry(), QRect(504, 360, 73, 25));
    EXPECT_EQ(control(&dialog, "Command4")->text(), QStringLiteral("1分钟重启"));
    EXPECT_EQ(control<QTableWidget>(&dialog, "MSHFlexGrid1")->geometry(), QRect(8, 40, 569, 313));
    auto* combo = control<QComboBox>(&dialog, "Combo3");
    EXPECT_EQ(combo->currentText(), QStringLiteral("开机(开机或关机)"));
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(control<QTableWidget>(&dialog, "MSHFlexGrid1")->editTriggers(),
              QAbstractItemView::NoEditTriggers);
}

// Row 0 and column 0 are headers, so the 17 rows are the header plus slots 1 to 16, and columns 1
// to 7 are the days.
TEST_F(SettimeTest, NoFileShowsAnEmptyGridAndSavingItWritesAnEmptyFile) {
    settime dialog(clock, path());
    auto* grid = control<QTableWidget>(&dialog, "MSHFlexGrid1");
    ASSERT_EQ(grid->rowCount(), 17);
    for (int r = 1; r <= 16; ++r)
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(cell(grid, r, c), QString());
    control(&dialog, "Command9")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(std::filesystem::exists(path()));
    EXPECT_EQ(file(), "");
}

// A file line gives day then slot: "2,3" lands in row 3, column 2.
TEST_F(SettimeTest, ButtonsFillTheGridAndSaveWritesTheFile) {
    write_file("2,3,\"08:00-\xBF\xAA\xBB\xFA\"\r\n");
    settime dialog(clock, path());
    auto* grid = control<QTableWidget>(&dialog, "MSHFlexGrid1");
    EXPECT_EQ(cell(grid, 3, 2), QStringLiteral("08:00-开机"));
    EXPECT_EQ(grid->currentRow(), 3);  // the last line's cell
    EXPECT_EQ(grid->currentColumn(), 2);

    control<QTimeEdit>(&dialog, "DTPicker1")->setTime(QTime(7, 5));
    control<QComboBox>(&dialog, "Combo3")->setCurrentIndex(1);
    control(&dialog, "Command5")->click();  // 加入 on a taken cell: the next one down
    EXPECT_EQ(cell(grid, 4, 2), QStringLiteral("07:05-强关"));
    grid->setCurrentCell(0, 5);  // a header cell cannot become current
    EXPECT_EQ(grid->currentRow(), 4);
    EXPECT_EQ(grid->currentColumn(), 2);
    // Row 1 becomes current, so the next button starts from row 1 even though column 6 is current.
    grid->setCurrentCell(1, 6);
    control(&dialog, "Command2")->click();  // today's column (Monday), from the current row
    EXPECT_EQ(cell(grid, 1, 2), QStringLiteral("9:9-开机"));
    // Row 1 of Monday is now taken by the power-on, so the restart goes one row down to row 2,
    // which becomes the current cell that Command7 removes.
    control(&dialog, "Command4")->click();
    EXPECT_EQ(cell(grid, 2, 2), QStringLiteral("9:8-重启"));
    control(&dialog, "Command7")->click();  // 删除 the current cell, the restart
    EXPECT_EQ(cell(grid, 2, 2), QString());
    // The freed cell at row 2 is empty again, so the power-off takes it instead of moving down.
    control(&dialog, "Command3")->click();
    EXPECT_EQ(cell(grid, 2, 2), QStringLiteral("9:8-强关"));

    control(&dialog, "Command9")->click();
    // Lines come out slot by slot, each as day,slot, whatever order the cells were filled in.
    EXPECT_EQ(file(),
              "2,1,\"9:9-\xBF\xAA\xBB\xFA\"\r\n"
              "2,2,\"9:8-\xC7\xBF\xB9\xD8\"\r\n"
              "2,3,\"08:00-\xBF\xAA\xBB\xFA\"\r\n"
              "2,4,\"07:05-\xC7\xBF\xB9\xD8\"\r\n");
}

// Command6 empties only the data cells and moves the current cell to (1,1); Command1 reloads from
// the file; reject writes nothing, so the bytes stay as written.
TEST_F(SettimeTest, ClearAndLoadTouchTheGridOnlyAndClosingKeepsTheFile) {
    const std::string bytes = "7,16,\"23:00-\xC7\xBF\xB9\xD8\"\r\n";
    write_file(bytes);
    settime dialog(clock, path());
    auto* grid = control<QTableWidget>(&dialog, "MSHFlexGrid1");
    control(&dialog, "Command6")->click();
    EXPECT_EQ(cell(grid, 16, 7), QString());
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    EXPECT_EQ(cell(grid, 0, 1), QStringLiteral("周日"));  // headers stay
    control(&dialog, "Command1")->click();
    EXPECT_EQ(cell(grid, 16, 7), QStringLiteral("23:00-强关"));
    control(&dialog, "Command6")->click();
    dialog.reject();
    EXPECT_EQ(file(), bytes);
}

// Enter pressed anywhere in the editor presses no button: 清空 was the default once, and
// Enter emptied the table that 保存 then wrote.
TEST_F(SettimeTest, EnterPressesNoButton) {
    write_file("2,3,\"08:00-\xBF\xAA\xBB\xFA\"\r\n");
    settime dialog(clock, path());
    dialog.show();
    auto* grid = control<QTableWidget>(&dialog, "MSHFlexGrid1");
    for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(control<QTimeEdit>(
                                                        &dialog, "DTPicker1")),
                       static_cast<QWidget*>(control<QComboBox>(&dialog, "Combo3"))}) {
        w->setFocus();
        // Return and Enter are different key codes, so both are sent to each focused widget.
        for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(w, &press);
        }
        // An unchanged cell shows no clear ran, and a visible dialog shows neither accept nor
        // reject was triggered.
        EXPECT_EQ(cell(grid, 3, 2), QStringLiteral("08:00-开机")) << w->objectName().toStdString();
        EXPECT_TRUE(dialog.isVisible()) << w->objectName().toStdString();
    }
}

// Keeps only failed statuses, as "topic: error", collects message boxes and appended text, and
// counts hourly log saves; a planned restart is ignored.
class RecordingHost final : public ScheduleHost {
public:
    void planned_restart() override {}
    void report(const std::string& topic, const Status& status) override {
        if (!status) reports.push_back(topic + ": " + status.error());
    }
    void show_box(const std::string& text) override { boxes.push_back(text); }
    std::vector<std::string> reports;
    std::vector<std::string> boxes;
    void append_text(const std::string& utf8) override { box += utf8; }
    void save_hourly_log() override { ++saves; }
    std::string box;
    int saves = 0;
};

class MainScheduleTest : public SettimeTest {
protected:
    // The grid starts at 2 by 2, so the 17 rows checked later can only come from the schedule
    // reshaping it.
    MainScheduleTest() {
        serial.present = {1};
        grid.setRowCount(2);
        grid.setColumnCount(2);
    }
    FakeSleeper sleeper{&clock};
    FakeSerialPort serial;
    RecordingHost host;
    QTableWidget grid;
    QLineEdit text5;
};

// Clicks a button of the editor once it is up, from inside its modal loop.
void click_in_editor(const char* button) {
    // A zero-delay timer fires once an event loop runs, which is the editor's modal loop opened by
    // schedule.edit; a null button rejects the dialog. ASSERT_TRUE here leaves only the lambda.
    QTimer::singleShot(0, [button] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        if (button)
            dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        else
            dialog->reject();
    });
}

TEST_F(MainScheduleTest, AfterTheEditorTheGridIsReloadedAndTheScheduleRunsSavedOrNot) {
    ScheduleRunner runner(host, {serial, sleeper, clock}, path());
    MainSchedule schedule(&text5, runner);
    schedule.show_on(&grid);
    // Both queued timers fire in order inside the same modal loop: first the power-off, then the
    // power-on and save.
    click_in_editor("Command3");  // 1分钟后强关 at 09:07: 9:8-强关 in Monday's column
    QTimer::singleShot(0, [] {
        auto* dialog = QApplication::activeModalWidget();
        dialog->findChild<QPushButton*>(QStringLiteral("Command2"))->click();  // 9:9-开机
        dialog->findChild<QPushButton*>(QStringLiteral("Command9"))->click();
    });
    schedule.edit(nullptr);
    EXPECT_EQ(grid.rowCount(), 17);
    EXPECT_EQ(cell(&grid, 1, 2), QStringLiteral("9:8-强关"));
    EXPECT_EQ(cell(&grid, 2, 2), QStringLiteral("9:9-开机"));
    // Power-off cells are shaded red and power-on cells green.
    EXPECT_EQ(grid.item(1, 2)->background().color(), QColor(200, 0, 0));
    EXPECT_EQ(grid.item(2, 2)->background().color(), QColor(0, 200, 0));
    EXPECT_EQ(text5.text(), QStringLiteral("1"));

    // Closed without saving: the file as it was, run again; a new minute moves the marks.
    clock.t.minute = 8;
    // Command6 clears the grid, then the reject closes without saving, so the grid reloaded
    // afterwards still shows the file's 9:8 entry.
    click_in_editor("Command6");
    click_in_editor(nullptr);
    schedule.edit(nullptr);
    EXPECT_EQ(cell(&grid, 1, 2), QStringLiteral("9:8-强关"));
    EXPECT_EQ(serial.bytes().size(), 11u);  // the power-off went out in its minute
    EXPECT_EQ(host.saves, 1);
}

// Whether a tick reloads depends on its argument: 0 and 45 reload but 1 does not, so the emptied
// file shows only after tick(45).
TEST_F(MainScheduleTest, TheTickReloadsAndRunsOnItsCadence) {
    ScheduleRunner runner(host, {serial, sleeper, clock}, path());
    MainSchedule schedule(&text5, runner);
    schedule.show_on(&grid);
    write_file("2,1,\"10:00-\xBF\xAA\xBB\xFA\"\r\n");
    runner.tick(0);
    EXPECT_EQ(cell(&grid, 1, 2), QStringLiteral("10:00-开机"));
    EXPECT_EQ(text5.text(), QStringLiteral("600"));
    write_file("");
    runner.tick(1);
    EXPECT_EQ(cell(&grid, 1, 2), QStringLiteral("10:00-开机"));  // not yet
    runner.tick(45);
    EXPECT_EQ(cell(&grid, 1, 2), QString());
    EXPECT_EQ(grid.item(1, 2)->background(), QBrush());  // colours cleared with the grid
    EXPECT_EQ(text5.text(), QStringLiteral("600"));      // kept: no power-on found
}

}  // namespace
}  // namespace vudizoda
