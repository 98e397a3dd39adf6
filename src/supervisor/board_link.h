#pragma once

// The board's port: the scan that finds it, the byte sender, and the lock that keeps a second
// supervisor (another folder, another user) off a board this one feeds.

#include <cstdint>
#include <string>
#include <vector>

#include "link/port_lock.h"
#include "supervisor/seams.h"

namespace vudizoda {

class MessageLog;
class SupervisorView;

class BoardLink {
public:
    BoardLink(const Seams& seams, MessageLog& log, SupervisorView& view)
        : m_seams(seams), m_log(log), m_view(view) {}

    // One command byte; a port that cannot be opened or written throws SerialError, which
    // ends the program: the board then resets the PC, and a reset may well mend the port.
    void send_byte(std::uint8_t value);

    // The ports scanned again, the board's chosen where one answers and locked for this run.
    // Ports another supervisor holds are left alone; when one of them is the only board found,
    // its number is returned (0 otherwise): this run must then leave it alone too.
    int scan_ports();
    // A port chosen from the list by its entry text; the open one is closed first. A port
    // another supervisor feeds is refused with a box.
    void choose_port(const std::string& entry);

    int port() const { return m_seams.serial->port(); }
    const std::vector<std::string>& entries() const { return m_entries; }
    // "port 3 (/dev/ttyUSB2) is fed by another vudizoda" for a port that is taken.
    std::string taken_text(int number) const;

private:
    Result<PortClaim> claim(int number);

    const Seams& m_seams;
    MessageLog& m_log;
    SupervisorView& m_view;
    std::vector<std::string> m_entries;
    PortClaim m_claim;  // the lock of the port fed
    int m_claimed = 0;  // its number; 0 for none
};

}  // namespace vudizoda
