/*
 * Connects the supervisor to the board's serial port and guards that port with a per-port lock, so
 * one port is fed by one supervisor at a time. A scan or a manual choice claims the port through
 * the optional lock service. The chosen port's claim is held in m_claim and its number in
 * m_claimed until another port is taken. Outcomes are logged and shown through the message log and
 * the view.
 */
#include "supervisor/board_link.h"

#include <map>

#include "link/inpout.h"
#include "link/port_scan.h"
#include "supervisor/message_log.h"
#include "supervisor/supervisor.h"

namespace vudizoda {

void BoardLink::send_byte(std::uint8_t value) {
    vudizoda::send_byte(*m_seams.serial, *m_seams.sleeper, value);
}

Result<PortClaim> BoardLink::claim(int number) {
    // With no lock service configured, an empty claim is returned and the port is used without a
    // lock.
    if (!m_seams.port_locks) return PortClaim{};
    Result<PortClaim> c = m_seams.port_locks->claim(number);
    // Without a lock folder the run goes on unguarded: feeding matters more.
    m_log.report("端口锁失败/port lock failed", c ? done() : failed(c.error()));
    return c;
}

std::string BoardLink::taken_text(int number) const {
    return port_taken_text(number,
                           m_seams.port_locks ? m_seams.port_locks->device(number) : std::string());
}

int BoardLink::scan_ports() {
    std::map<int, PortClaim> claims;
    int taken_port = 0;
    // Decides, for the port scan, whether a port is off limits. Ports held by another supervisor
    // count as taken and are remembered. Ports this run could claim are kept so that the chosen
    // one's lock can be moved in afterwards.
    const auto taken = [&](int number) {
        if (number == m_claimed) return false;  // ours already
        Result<PortClaim> c = claim(number);
        if (!c) return false;
        if (c->held_elsewhere) {
            taken_port = number;
            return true;
        }
        claims[number] = std::move(*c);
        return false;
    };
    const std::string chosen = vudizoda::scan_ports(
        *m_seams.serial, m_entries, [this](const std::string& m) { m_seams.messages->show(m); },
        taken);
    const int number = combo_port_number(chosen);
    if (!chosen.empty() && number != m_claimed) {
        // If the chosen port was never claimed (for example, its claim failed), operator[] yields
        // a default, empty PortClaim.
        m_claim = std::move(claims[number]);
        m_claimed = number;
    }
    m_view.show_ports(m_entries, chosen);
    // The taken port is reported only when no port was chosen. If several were taken, it is the
    // last one the scan tried.
    return chosen.empty() ? taken_port : 0;
}

void BoardLink::choose_port(const std::string& entry) {
    const int number = combo_port_number(entry);
    // An entry with no usable number (outside 1..16) only closes the open port. The previous claim
    // stays.
    if (number < 1 || number > 16) {
        if (m_seams.serial->is_open()) m_seams.serial->close();
        return;
    }
    if (number != m_claimed) {
        Result<PortClaim> c = claim(number);
        if (c && c->held_elsewhere) {
            m_seams.messages->show(taken_text(number));
            return;
        }
        // A claim that failed without the port being held elsewhere still lets the port be used,
        // just unlocked.
        m_claim = c ? std::move(*c) : PortClaim{};
        m_claimed = number;
    }
    if (m_seams.serial->is_open()) m_seams.serial->close();
    m_seams.serial->set_port(number);
}

}  // namespace vudizoda
