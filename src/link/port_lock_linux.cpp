// flock on a lock file per device. The file is opened read-only, so a file made by another
// user (0644) locks as well, and without O_CREAT when it exists: a sticky /run/lock refuses
// O_CREAT on someone else's file (fs.protected_regular).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "link/port_lock.h"
#include "link/port_map.h"

namespace vudizoda {
namespace {

class FlockLock final : public FileLock {
public:
    explicit FlockLock(int fd) : m_fd(fd) {}
    ~FlockLock() override { ::close(m_fd); }

private:
    int m_fd;
};

std::string lock_folder() {
    std::error_code ec;
    return std::filesystem::is_directory("/run/lock", ec) ? "/run/lock" : "/tmp";
}

// /dev/pts/3 -> vudizoda_dev_pts_3.lock: the device the link finally leads to.
std::string lock_name(const std::string& device) {
    std::error_code ec;
    const auto real = std::filesystem::canonical(device, ec);
    std::string name = ec ? device : real.string();
    for (char& c : name)
        if (c == '/') c = '_';
    return "vudizoda" + name + ".lock";
}

int open_lock_file(const std::string& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) return fd;
        fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::fchmod(fd, 0644);  // whatever the umask: other users lock it too
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

class DeviceLocks final : public PortLocks {
public:
    explicit DeviceLocks(const PortMap& map) : m_map(map) {}

    Result<PortClaim> claim(int number) override {
        const std::string path = lock_folder() + "/" + lock_name(m_map.device(number));
        const int fd = open_lock_file(path);
        if (fd < 0)
            return Result<PortClaim>::failure("cannot open " + path + ": " + std::strerror(errno));
        PortClaim claim;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            claim.lock = std::make_unique<FlockLock>(fd);
            return claim;
        }
        const int error = errno;
        ::close(fd);
        if (error != EWOULDBLOCK)
            return Result<PortClaim>::failure("cannot lock " + path + ": " + std::strerror(error));
        claim.held_elsewhere = true;
        return claim;
    }

    std::string device(int number) const override { return m_map.device(number); }

private:
    const PortMap& m_map;
};

}  // namespace

std::unique_ptr<PortLocks> make_system_port_locks(const PortMap& map) {
    return std::make_unique<DeviceLocks>(map);
}

}  // namespace vudizoda
