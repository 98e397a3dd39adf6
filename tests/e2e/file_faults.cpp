// Preloaded into the real supervisor: file operations fail at random, as a share that comes
// and goes, a full disk or a folder of another user's would make them fail. libfiu's POSIX
// preload fails calls by name only; the board's port and the disk self-test's file must never
// fail here (their faults end the program, as they should), so this picks by path.
//
// VUDIZODA_FAULTS_PERMILLE  failures per thousand calls on a file that may fail (default 0)
// VUDIZODA_FAULTS_SPARE     ':'-separated parts of paths that never fail
// VUDIZODA_FAULTS_SEED      the generator's seed, so a run can be repeated
// VUDIZODA_FAULTS_LOG       a file that gets one line per failure made (for the test to see)
//
// Only descriptors opened through here on a path that may fail see read, write and fsync
// fail: pipes, sockets, the event loop's own descriptors and stderr are never touched.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kMaxFd = 4096;

struct Faults {
    int permille = 0;
    std::vector<std::string> spared;
    std::mt19937 random;
    std::mutex lock;
    int log_fd = -1;
    std::atomic<bool> faultable[kMaxFd] = {};

    Faults() {
        if (const char* p = std::getenv("VUDIZODA_FAULTS_PERMILLE")) permille = std::atoi(p);
        if (const char* s = std::getenv("VUDIZODA_FAULTS_SEED")) random.seed(std::atoi(s));
        if (const char* s = std::getenv("VUDIZODA_FAULTS_SPARE")) {
            std::string all = s;
            for (std::size_t at = 0; at <= all.size();) {
                const std::size_t end = std::min(all.find(':', at), all.size());
                if (end > at) spared.push_back(all.substr(at, end - at));
                at = end + 1;
            }
        }
        if (const char* l = std::getenv("VUDIZODA_FAULTS_LOG")) {
            using OpenFn = int (*)(const char*, int, ...);
            auto real_open = reinterpret_cast<OpenFn>(dlsym(RTLD_NEXT, "open"));
            log_fd = real_open(l, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        }
    }

    bool may_fail(const char* path) const {
        if (!path || permille <= 0) return false;
        for (const std::string& s : spared)
            if (std::strstr(path, s.c_str())) return false;
        return true;
    }

    // errno set to what a failing system would give for the call.
    bool roll(const char* call, const char* what, int error) {
        std::lock_guard<std::mutex> guard(lock);
        if (static_cast<int>(random() % 1000) >= permille) return false;
        if (log_fd >= 0) {
            std::string line = std::string(call) + " " + (what ? what : "") + "\n";
            using WriteFn = ssize_t (*)(int, const void*, size_t);
            static auto real_write = reinterpret_cast<WriteFn>(dlsym(RTLD_NEXT, "write"));
            real_write(log_fd, line.data(), line.size());
        }
        errno = error;
        return true;
    }

    void opened(int fd, const char* path) {
        if (fd >= 0 && fd < kMaxFd) faultable[fd] = may_fail(path);
    }
    // A descriptor closed inside the C library (fclose, closedir) keeps its mark, and its
    // number may come back as a socket or a pipe: only files and folders ever fail.
    bool fd_may_fail(int fd) const {
        if (permille <= 0 || fd < 0 || fd >= kMaxFd || !faultable[fd].load()) return false;
        struct stat st {};
        return fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
    }
};

Faults& faults() {
    static Faults f;
    return f;
}

template <class Fn>
Fn real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

mode_t mode_of(int flags, va_list args) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

int open_error(int flags) { return (flags & O_ACCMODE) == O_RDONLY ? EACCES : EROFS; }

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    Faults& f = faults();
    if (f.may_fail(path) && f.roll("open", path, open_error(flags))) return -1;
    const int fd = real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
    f.opened(fd, path);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    Faults& f = faults();
    if (f.may_fail(path) && f.roll("open64", path, open_error(flags))) return -1;
    const int fd = real<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
    f.opened(fd, path);
    return fd;
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = mode_of(flags, args);
    va_end(args);
    Faults& f = faults();
    if (f.may_fail(path) && f.roll("openat", path, open_error(flags))) return -1;
    const int fd = real<int (*)(int, const char*, int, ...)>("openat")(dir, path, flags, mode);
    f.opened(fd, path);
    return fd;
}

FILE* fopen(const char* path, const char* mode) {
    Faults& f = faults();
    if (f.may_fail(path) && f.roll("fopen", path, mode[0] == 'r' ? EACCES : EROFS)) return nullptr;
    FILE* file = real<FILE* (*)(const char*, const char*)>("fopen")(path, mode);
    if (file) f.opened(fileno(file), path);
    return file;
}

FILE* fopen64(const char* path, const char* mode) {
    Faults& f = faults();
    if (f.may_fail(path) && f.roll("fopen64", path, mode[0] == 'r' ? EACCES : EROFS))
        return nullptr;
    FILE* file = real<FILE* (*)(const char*, const char*)>("fopen64")(path, mode);
    if (file) f.opened(fileno(file), path);
    return file;
}

ssize_t read(int fd, void* buffer, size_t size) {
    Faults& f = faults();
    if (f.fd_may_fail(fd) && f.roll("read", nullptr, EIO)) return -1;
    return real<ssize_t (*)(int, void*, size_t)>("read")(fd, buffer, size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
    Faults& f = faults();
    if (f.fd_may_fail(fd) && f.roll("write", nullptr, ENOSPC)) return -1;
    return real<ssize_t (*)(int, const void*, size_t)>("write")(fd, buffer, size);
}

int fsync(int fd) {
    Faults& f = faults();
    if (f.fd_may_fail(fd) && f.roll("fsync", nullptr, EIO)) return -1;
    return real<int (*)(int)>("fsync")(fd);
}

int close(int fd) {
    if (fd >= 0 && fd < kMaxFd) faults().faultable[fd] = false;
    return real<int (*)(int)>("close")(fd);
}

int rename(const char* from, const char* to) {
    Faults& f = faults();
    if (f.may_fail(to) && f.roll("rename", to, EACCES)) return -1;
    return real<int (*)(const char*, const char*)>("rename")(from, to);
}

int mkdir(const char* path, mode_t mode) {
    Faults& f = faults();
    if (f.may_fail(path) && f.roll("mkdir", path, EACCES)) return -1;
    return real<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}

DIR* opendir(const char* path) {
    Faults& f = faults();
    if (f.may_fail(path) && f.roll("opendir", path, EACCES)) return nullptr;
    DIR* dir = real<DIR* (*)(const char*)>("opendir")(path);
    if (dir) f.opened(dirfd(dir), path);
    return dir;
}

struct dirent* readdir(DIR* dir) {
    Faults& f = faults();
    if (f.fd_may_fail(dirfd(dir)) && f.roll("readdir", nullptr, EIO)) return nullptr;
    return real<struct dirent* (*)(DIR*)>("readdir")(dir);
}

struct dirent64* readdir64(DIR* dir) {
    Faults& f = faults();
    if (f.fd_may_fail(dirfd(dir)) && f.roll("readdir64", nullptr, EIO)) return nullptr;
    return real<struct dirent64* (*)(DIR*)>("readdir64")(dir);
}

}  // extern "C"
