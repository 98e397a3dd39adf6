#include "shots.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

#include "formdog_probe.h"
#include "schedule/schedule_grid.h"
#include "schedule/settime.h"

namespace vudizoda::screenshots {

std::vector<Shot> all_shots() {
    return {
        {"formdog",
         [](ShotContext& c, std::unique_ptr<QWidget>&) -> QWidget* { return &c.main_window; }},
        // Wide, with the schedule area: the longest entries, the last slot current and marked.
        {"formdog-wide",
         [](ShotContext& c, std::unique_ptr<QWidget>&) -> QWidget* {
             testing::control<QCheckBox>(c.main_window, "Check5")->click();
             auto* grid = testing::control<QTableWidget>(c.main_window, "MSHFlexGrid1");
             const char* entries[] = {"23:59-重启", "24:00-强关", "08:05-开机"};
             for (int day = 1; day <= kDays; ++day)
                 grid->setItem(16, day, new QTableWidgetItem(QString::fromUtf8(entries[day % 3])));
             paint_cell(grid, {16, 7, Mark::restart});
             grid->setCurrentCell(16, 7);
             return &c.main_window;
         }},
        // The editor after its three one-click buttons.
        {"settime",
         [](ShotContext& c, std::unique_ptr<QWidget>& owned) -> QWidget* {
             owned = std::make_unique<settime>(c.world.clock,
                                               c.world.program_folder() + "/task.txt");
             for (const char* button : {"Command2", "Command3", "Command4"})
                 testing::control<QPushButton>(*owned, button)->click();
             return owned.get();
         }},
        // The setup dialog as the main window opens it, help texts written.
        {"form1",
         [](ShotContext& c, std::unique_ptr<QWidget>&) -> QWidget* {
             testing::control<QPushButton>(c.main_window, "Command1")->click();
             return testing::control(c.main_window, "Form1");
         }},
        // The feed test after one manual feed, so the log shows its lines.
        {"form2",
         [](ShotContext& c, std::unique_ptr<QWidget>&) -> QWidget* {
             testing::control<QPushButton>(c.main_window, "Command1")->click();
             testing::control<QPushButton>(*testing::control(c.main_window, "Form1"), "Command2")
                 ->click();
             QWidget* form2 = testing::control(c.main_window, "Form2");
             testing::control<QPushButton>(*form2, "Command1")->click();
             return form2;
         }},
        {"aboutbox",
         [](ShotContext& c, std::unique_ptr<QWidget>&) -> QWidget* {
             c.main_window.findChild<QAction*>(QStringLiteral("About"))->trigger();
             return testing::control(c.main_window, "aboutbox");
         }},
        // The settings of vudizoda.conf, as the main window opens them.
        {"conf-dialog",
         [](ShotContext& c, std::unique_ptr<QWidget>&) -> QWidget* {
             testing::control<QPushButton>(c.main_window, "Command12")->click();
             return testing::control(c.main_window, "ConfDialog");
         }},
    };
}

}  // namespace vudizoda::screenshots
