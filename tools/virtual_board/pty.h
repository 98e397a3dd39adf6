#pragma once

// The board's end of a pseudo-terminal. The other end (the slave) is what the supervisor opens
// as its serial port, once per command.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vudizoda {

class PtyMaster {
public:
    // Opens a new pseudo-terminal in raw mode. Throws std::system_error.
    PtyMaster();
    ~PtyMaster();
    PtyMaster(const PtyMaster&) = delete;
    PtyMaster& operator=(const PtyMaster&) = delete;

    const std::string& slave_path() const { return m_slave; }

    // Waits up to `timeout` for bytes written to the slave. Returns nothing on timeout, on a
    // signal and while no one has the slave open.
    std::vector<std::uint8_t> read(std::chrono::milliseconds timeout);

private:
    int m_fd = -1;
    std::string m_slave;
};

}  // namespace vudizoda
