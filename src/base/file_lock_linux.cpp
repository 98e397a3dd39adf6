// flock: the lock belongs to the open file, and the kernel drops it when the last descriptor
// closes, which the end of the process does.
#include <fcntl.h>
#include <sys/file.h>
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

}  // namespace

LockAttempt try_lock_file(const std::string& path, bool create) {
    LockAttempt attempt;
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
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

}  // namespace vudizoda
