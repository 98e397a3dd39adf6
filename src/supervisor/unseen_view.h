#pragma once

#include "supervisor/supervisor.h"

namespace vudizoda {

// Nobody sees the daemon: the supervisor keeps the message box's text for the logs, and the
// tick waits through the quiet seconds.
class UnseenView final : public SupervisorView {
public:
    void message_appended(const std::string&) override {}
    void message_replaced(const std::string&) override {}
    void paint_now() override {}
    bool watched() const override { return false; }
    void show_clock(const LocalTime&) override {}
    void show_countdown(int) override {}
    void show_graphics(const std::vector<std::string>&) override {}
    void show_ports(const std::vector<std::string>&, const std::string&) override {}
    void show_last_reset(const std::string&) override {}  // the supervisor prints it
};

}  // namespace vudizoda
