#pragma once

// The main window as the dialogs see it, over the fake seams: bytes go through the real
// send_byte to a fake port, so waits and port cycles are those of the program.

#include <functional>

#include "dialogs/dialog_host.h"
#include "fake_serial_port.h"
#include "fakes.h"
#include "link/inpout.h"

namespace vudizoda::testing {

class FakeDialogHost final : public DialogHost {
public:
    FakeDialogHost() {
        serial.present = {1};
        serial.set_port(1);
    }

    std::uint8_t language_code() const override { return code; }
    void save_ini_val() override { ++saves; }
    void send_byte(std::uint8_t value) override {
        if (before_send) before_send(value);
        vudizoda::send_byte(serial, fake_sleeper, value);
    }
    Messages& messages() override { return shown; }
    Sleeper& sleeper() override { return fake_sleeper; }
    const Clock& clock() const override { return fake_clock; }
    ProgramEnder& ender() override { return fake_ender; }

    std::uint8_t code = 0;
    int saves = 0;
    FakeSerialPort serial;
    RecordingMessages shown;
    FakeClock fake_clock;
    FakeSleeper fake_sleeper{&fake_clock};
    FakeEnder fake_ender;
    std::function<void(std::uint8_t)> before_send;  // sees the dialogs as they are then
};

}  // namespace vudizoda::testing
