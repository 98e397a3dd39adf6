/*
 * Builds the real seams once and hands out views of them. The world owns the port map, the serial
 * port, the port locks and the graphics, process, ICMP and network checks. Messages and the
 * program ender stay the caller's.
 */
#include "supervisor/system_world.h"

#include "link/port_map.h"

namespace vudizoda {

SystemWorld::SystemWorld()
    : m_port_map(make_default_port_map()),
      m_serial(make_system_serial_port(make_default_port_map())),
      m_port_locks(make_system_port_locks(*m_port_map)),
      m_graphics(make_system_graphics_source()),
      m_process(make_system_process_check()),
      m_icmp(make_system_icmp_echo()),
      m_net(make_system_net_probe()) {}

SystemWorld::~SystemWorld() = default;

// Every pointer in the result borrows from this world or from the caller's arguments, so the seams
// are valid only while both outlive them.
Seams SystemWorld::seams(Messages& messages, ProgramEnder& ender, const std::string& program_folder,
                         const std::string& computer_name) {
    Seams s;
    s.serial = m_serial.get();
    s.clock = &m_clock;
    s.sleeper = &m_sleeper;
    s.messages = &messages;
    s.ender = &ender;
    s.graphics = m_graphics.get();
    s.process = m_process.get();
    s.icmp = m_icmp.get();
    s.net = m_net.get();
    s.port_locks = m_port_locks.get();
    s.program_folder = program_folder;
    s.computer_name = computer_name;
    return s;
}

}  // namespace vudizoda
