#include "dialogs/wiring_tests.h"

#include <string>

#include "link/command_bytes.h"

namespace vudizoda::wiring {
namespace {

void explain(DialogHost& host, const char* text) {
    host.messages().show(std::string(text) + kExplanationEnd);
}

}  // namespace

void hdd_led_test(DialogHost& host) {
    explain(host, kHddLedExplanation);
    host.send_byte(cmd::test_hdd_led);
    host.messages().show(kHddLedSent);
}

void reset_test(DialogHost& host) {
    explain(host, kResetExplanation);
    host.send_byte(cmd::style_normal);
    host.send_byte(cmd::reset_now);
    // The board is about to reset the PC; nothing may be written after this.
    host.ender().end_program(0);
}

void power_test(DialogHost& host) {
    explain(host, kPowerExplanation);
    host.send_byte(cmd::test_power_cut);
    host.ender().end_program(0);
}

}  // namespace vudizoda::wiring
