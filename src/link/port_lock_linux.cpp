// A lock file per device in the system's lock folder, which every user's copy shares.
#include <filesystem>
#include <system_error>

#include "link/port_lock.h"
#include "link/port_map.h"

namespace vudizoda {
namespace {

std::string lock_folder() {
    std::error_code ec;
    // is_directory with an error code never throws; when /run/lock is missing or cannot be
    // checked, the locks fall back to /tmp.
    return std::filesystem::is_directory("/run/lock", ec) ? "/run/lock" : "/tmp";
}

// /dev/pts/3 -> vudizoda_dev_pts_3.lock: the device the link finally leads to.
std::string lock_name(const std::string& device) {
    std::error_code ec;
    const auto real = std::filesystem::canonical(device, ec);
    // A path that cannot be resolved, such as a dangling link, is used as written, e.g.
    // /dev/ttyUSB0 gives vudizoda_dev_ttyUSB0.lock.
    std::string name = ec ? device : real.string();
    for (char& c : name)
        if (c == '/') c = '_';
    return "vudizoda" + name + ".lock";
}

class DeviceLocks final : public PortLocks {
public:
    explicit DeviceLocks(const PortMap& map) : m_map(map) {}

    Result<PortClaim> claim(int number) override {
        const std::string path = lock_folder() + "/" + lock_name(m_map.device(number));
        LockAttempt attempt = try_lock_file_for_all_users(path);
        if (!attempt.error.empty())
            return Result<PortClaim>::failure("cannot lock " + path + ": " + attempt.error);
        PortClaim claim;
        claim.lock = std::move(attempt.lock);
        // A lock held elsewhere is not a failure: the claim comes back with the flag set for the
        // caller to act on.
        claim.held_elsewhere = attempt.held_elsewhere;
        return claim;
    }

    std::string device(int number) const override { return m_map.device(number); }

private:
    // Only a reference: the PortMap given to make_system_port_locks must outlive the returned
    // locks.
    const PortMap& m_map;
};

}  // namespace

std::unique_ptr<PortLocks> make_system_port_locks(const PortMap& map) {
    return std::make_unique<DeviceLocks>(map);
}

}  // namespace vudizoda
