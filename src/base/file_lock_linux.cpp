// flock: the lock belongs to the open file, and the kernel drops it when the last descriptor
// closes, which the end of the process does.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/file_lock.h"

namespace vudizoda {
namespace {

class FlockLock final : public FileLock {
public:
    explicit FlockLock(int fd) : m_fd(fd) {}
    ~FlockLock() override { ::close(m_fd); }

private:
    int m_fd;
};

// The lock of an opened file (fd < 0: the open failed, errno says why).
LockAttempt lock_open_file(int fd) {
    LockAttempt attempt;
    if (fd < 0) {
        attempt.error = std::strerror(errno);
        return attempt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        attempt.lock = std::make_unique<FlockLock>(fd);
        return attempt;
    }
    if (errno == EWOULDBLOCK) {
        attempt.held_elsewhere = true;
    } else {
        attempt.error = std::strerror(errno);
    }
    ::close(fd);
    return attempt;
}

}  // namespace

LockAttempt try_lock_file(const std::string& path, bool create) {
    return lock_open_file(::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644));
}

// Without O_CREAT on a file that is there: a sticky shared folder refuses O_CREAT on someone
// else's file (fs.protected_regular).
LockAttempt try_lock_file_for_all_users(const std::string& path) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) return lock_open_file(fd);
        fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::fchmod(fd, 0644);  // whatever the umask: other users lock it too
            return lock_open_file(fd);
        }
        if (errno != EEXIST) return lock_open_file(fd);
    }
    return lock_open_file(-1);
}

}  // namespace vudizoda
