#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/files.h"

namespace vudizoda {
namespace {

[[noreturn]] void fail(const std::string& path, int error, bool folder_refused = false) {
    throw FileError(path, std::strerror(error), folder_refused);
}

// Every byte written: a short write is retried, and one that writes nothing is a full disk.
void write_all(int fd, std::string_view bytes, const std::string& path) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(path, errno);
        if (n == 0) fail(path, ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file beside path that no one else has: opened with 0666, so the umask applies as
// to any file the program makes. The name carries the process and a count.
int create_temp(const std::string& path, std::string& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

void replace_file(const std::string& path, std::string_view bytes) {
    std::string temp;
    const int fd = create_temp(path, temp);
    if (fd < 0) fail(path, errno, errno == EACCES || errno == EPERM || errno == EROFS);
    try {
        write_all(fd, bytes, path);
        // A file already there keeps its permissions where the file system has them (a
        // network share may refuse; the bytes matter more).
        struct stat existing {};
        if (::stat(path.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);
        // On disk before it takes the name: the board may cut this PC's power at any moment.
        if (::fsync(fd) != 0) fail(path, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail(path, error);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        fail(path, error);
    }
    // The new name on disk too. Some file systems (network shares) cannot sync a folder;
    // the file itself is whole either way.
    if (const int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void overwrite_file(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) fail(path, errno);
    try {
        write_all(fd, bytes, path);
        if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) fail(path, errno);
        if (::fsync(fd) != 0) fail(path, errno);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0) fail(path, errno);
}

}  // namespace vudizoda
