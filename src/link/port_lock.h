#pragma once

// One supervisor per board. The port is opened only for each byte, so the lock that keeps a
// second supervisor (another program folder, another user) off the board is taken apart from
// it, per device, and held for the whole run.

#include <memory>
#include <string>

#include "base/file_lock.h"
#include "base/result.h"

namespace vudizoda {

class PortMap;

struct PortClaim {
    std::unique_ptr<FileLock> lock;  // set when taken: keep it while feeding this port
    bool held_elsewhere = false;     // another supervisor feeds the board on this port
};

class PortLocks {
public:
    virtual ~PortLocks() = default;
    // Tries once, without waiting. A lock that cannot be made at all (no lock folder) is a
    // failure: the caller goes on unguarded and says so.
    virtual Result<PortClaim> claim(int number) = 0;
    // The device a port number stands for, to name it in messages.
    virtual std::string device(int number) const = 0;
};

// Linux: a lock file in /run/lock (else /tmp) named after the device the port's link leads
// to, so two ports folders that link the same device share it. Windows: a named mutex per
// COM port.
std::unique_ptr<PortLocks> make_system_port_locks(const PortMap& map);

// "The board on port 3 (/dev/ttyUSB2) is fed by another vudizoda" in both languages.
std::string port_taken_text(int number, const std::string& device);

}  // namespace vudizoda
