#pragma once

// The real seams: the system's clock and sleep, the board's serial port, the system's checks.

#include <memory>
#include <string>

#include "link/port_map.h"
#include "link/serial_port.h"
#include "supervisor/seams.h"

namespace vudizoda {

class SystemWorld {
public:
    SystemWorld();
    ~SystemWorld();

    // Seams over this world; messages and ending stay the caller's.
    Seams seams(Messages& messages, ProgramEnder& ender, const std::string& program_folder,
                const std::string& computer_name);

private:
    SystemClock m_clock;
    SystemSleeper m_sleeper;
    std::unique_ptr<PortMap> m_port_map;
    std::unique_ptr<SerialPort> m_serial;
    std::unique_ptr<PortLocks> m_port_locks;
    std::unique_ptr<GraphicsSource> m_graphics;
    std::unique_ptr<ProcessCheck> m_process;
    std::unique_ptr<IcmpEcho> m_icmp;
    std::unique_ptr<NetProbe> m_net;
};

}  // namespace vudizoda
