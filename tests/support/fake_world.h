#pragma once

// Every seam of the program on fakes, in a temporary program folder: a board on COM3, two
// graphics adapters, a watched process that answers, a server that answers, time that only
// moves when something waits.

#include <string>

#include "fake_checks.h"
#include "fake_serial_port.h"
#include "fakes.h"
#include "supervisor/seams.h"
#include "temp_folder.h"

namespace vudizoda::testing {

struct FakeWorld {
    FakeWorld() { serial.present = {3}; }

    Seams seams() {
        Seams s;
        s.serial = &serial;
        s.clock = &clock;
        s.sleeper = &sleeper;
        s.messages = &messages;
        s.ender = &ender;
        s.graphics = &graphics;
        s.process = &process;
        s.icmp = &icmp;
        s.port_locks = &port_locks;
        s.net = &net;
        s.program_folder = program_folder();
        s.computer_name = "PC1";
        return s;
    }
    std::string program_folder() const { return folder.path().string(); }

    TempFolder folder;
    FakeClock clock;
    FakeSleeper sleeper{&clock};
    FakeSerialPort serial;
    RecordingMessages messages;
    FakeEnder ender;
    FakeGraphics graphics;
    FakeProcess process;
    FakeIcmp icmp;
    FakePortLocks port_locks;
    FakeNet net;
};

}  // namespace vudizoda::testing
