#pragma once

#include <string>

#include "base/clock.h"
#include "base/messages.h"
#include "checks/graphics.h"
#include "checks/net_probe.h"
#include "checks/ping.h"
#include "checks/process_check.h"
#include "link/port_lock.h"
#include "link/serial_port.h"

namespace vudizoda {

// Everything through which the supervisor touches the world; main.cpp builds the real
// ones, tests hand in fakes.
struct Seams {
    SerialPort* serial = nullptr;
    Clock* clock = nullptr;
    Sleeper* sleeper = nullptr;
    Messages* messages = nullptr;
    ProgramEnder* ender = nullptr;
    GraphicsSource* graphics = nullptr;
    ProcessCheck* process = nullptr;
    IcmpEcho* icmp = nullptr;
    NetProbe* net = nullptr;  // the servers beside Text3's: names and TCP handshakes
    PortLocks* port_locks = nullptr;  // none: no lock is taken (tests that do not need one)
    std::string program_folder;       // the executable's folder
    std::string computer_name;        // per-computer log folder
    bool headless = false;            // no screen at all: nobody ever sees the window
};

}  // namespace vudizoda
