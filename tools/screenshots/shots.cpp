#include "shots.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

#include "formdog_probe.h"

namespace vudizoda::screenshots {

std::vector<Shot> all_shots() {
    return {
        {"formdog",
         [](ShotContext& c, std::unique_ptr<QWidget>&) -> QWidget* { return &c.main_window; }},
        // Wide, with the schedule area.
        {"formdog-wide",
         [](ShotContext& c, std::unique_ptr<QWidget>&) -> QWidget* {
             testing::control<QCheckBox>(c.main_window, "Check5")->click();
             return &c.main_window;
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
    };
}

}  // namespace vudizoda::screenshots
