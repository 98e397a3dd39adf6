#include "formdog_fixture.h"

#include <QLabel>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/message_box_text.h"
#include "base/ansi_text.h"

namespace vudizoda::testing {

void FormdogTest::SetUp() {
    m_folder = std::filesystem::temp_directory_path() /
               ("vudizoda-formdog-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    serial.present = {3};
}

void FormdogTest::TearDown() {
    form.reset();
    std::filesystem::remove_all(m_folder);
}

void FormdogTest::start(const std::string& command_line) {
    Seams seams;
    seams.serial = &serial;
    seams.clock = &clock;
    seams.sleeper = &sleeper;
    seams.messages = &messages;
    seams.ender = &ender;
    seams.graphics = &graphics;
    seams.process = &process;
    seams.icmp = &icmp;
    seams.program_folder = m_folder.string();
    seams.computer_name = "PC1";
    form = std::make_unique<Formdog>(seams);
    form->Form_Load(command_line);
}

void FormdogTest::tick(int times) {
    for (int i = 0; i < times; ++i) {
        clock.advance_ms(1000);
        form->Timer1_Timer();
    }
}

std::string FormdogTest::box() const { return form->Text1->text().toStdString(); }

std::string FormdogTest::read_file(const std::filesystem::path& p) const {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return from_ansi(ss.str());
}

std::vector<std::filesystem::path> FormdogTest::log_files(const std::string& prefix) const {
    std::vector<std::filesystem::path> out;
    if (!std::filesystem::exists(machine_dir())) return out;
    for (const auto& e : std::filesystem::directory_iterator(machine_dir()))
        if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace vudizoda::testing
