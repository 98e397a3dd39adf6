/*
 * Helpers behind the main-window tests. start builds a Formdog over the fake world's seams, runs
 * its load with the given command line and shows it. tick moves the fake clock one second before
 * each tick, so every tick sees a new second. The remaining helpers read the message box text,
 * decode files from the 8-bit code page and list the log files under the machine folder.
 */
#include "formdog_fixture.h"

#include <algorithm>

#include "app/message_box_text.h"
#include "base/ansi_text.h"
#include "read_file.h"

namespace vudizoda::testing {

void FormdogTest::start(const std::string& command_line) {
    form = std::make_unique<Formdog>(world.seams());
    form->Form_Load(command_line);
    form->show();  // as the program does; a hidden window leaves its tick captions alone
}

void FormdogTest::tick(int times) {
    for (int i = 0; i < times; ++i) {
        clock.advance_ms(1000);
        FormdogProbe::tick(*form);
    }
}

std::string FormdogTest::box() const { return ctl<MessageBoxText>("Text1")->text().toStdString(); }

std::string FormdogTest::read_file(const std::filesystem::path& p) const {
    return from_ansi(testing::read_file(p));
}

std::vector<std::filesystem::path> FormdogTest::log_files(const std::string& prefix) const {
    std::vector<std::filesystem::path> out;
    // A machine folder not made yet gives an empty list instead of an error from
    // directory_iterator.
    if (!std::filesystem::exists(machine_dir())) return out;
    for (const auto& e : std::filesystem::directory_iterator(machine_dir()))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    // Sorting makes the order of the listed files the same on every filesystem.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace vudizoda::testing
