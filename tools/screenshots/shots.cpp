#include "shots.h"

#include <QCheckBox>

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
    };
}

}  // namespace vudizoda::screenshots
