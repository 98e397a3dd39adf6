#pragma once

// Mounts for tests that need a full disk or a read-only folder (root ignores file modes).
// They live in a mount namespace of the test process's own, so they vanish with it and
// nobody else sees them. Linux only.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace vudizoda::testing {

// Empty when done, else why not (the caller skips).
inline std::string enter_private_mount_namespace() {
    static std::string result = [] {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS) != 0) {
            // Not root: a user namespace of our own makes us root over our own files.
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return std::string("cannot make a mount namespace: ") + std::strerror(errno);
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        // Without this our mounts would spread to the namespace we came from.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("cannot make mounts private: ") + std::strerror(errno);
        return std::string();
    }();
    return result;
}

inline std::string mount_error(const char* what, const std::string& dir) {
    return std::string(what) + " " + dir + ": " + std::strerror(errno);
}

// A file system of `bytes` at dir (which must exist).
inline std::string mount_tmpfs(const std::string& dir, std::size_t bytes) {
    if (auto why = enter_private_mount_namespace(); !why.empty()) return why;
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return mount_error("cannot mount tmpfs on", dir);
    return {};
}

// Writes into dir until no byte more fits.
inline void fill_up(const std::string& dir) {
    const int fd = ::open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
}

// The folder or file at path, seen read-only (or writable again) from now on.
inline std::string bind_read_only(const std::string& path) {
    if (auto why = enter_private_mount_namespace(); !why.empty()) return why;
    if (::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        return mount_error("cannot make read-only:", path);
    return {};
}

// A writable view of a file inside a folder made read-only (a bind starts with the flags of
// the mount it comes from, hence the remount).
inline std::string bind_writable(const std::string& path) {
    if (::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND, nullptr) != 0)
        return mount_error("cannot bind writable:", path);
    return {};
}

inline std::string unmount(const std::string& path) {
    if (::umount2(path.c_str(), MNT_DETACH) != 0) return mount_error("cannot unmount", path);
    return {};
}

}  // namespace vudizoda::testing
