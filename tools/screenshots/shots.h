#pragma once

// Named pictures of the program's windows, one per language, for a person to look at.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/formdog.h"
#include "fake_world.h"

namespace vudizoda::screenshots {

// What a shot is built from: the fake world, the language, and the main window already
// started in that language.
struct ShotContext {
    testing::FakeWorld& world;
    std::uint8_t code;
    Formdog& main_window;
};

struct Shot {
    std::string name;  // the file is <name>-<language>.png
    // The window to photograph, shown; a window it creates of its own it hands back to be
    // destroyed after the picture.
    std::function<QWidget*(ShotContext&, std::unique_ptr<QWidget>& owned)> show;
};

// Every shot, in the order they are taken. Add a window here.
std::vector<Shot> all_shots();

}  // namespace vudizoda::screenshots
