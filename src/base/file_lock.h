#pragma once

#include <memory>
#include <string>

namespace vudizoda {

// An exclusive lock on a file, held while the object lives. The system drops it when the
// process ends in any way (kill -9, a crash), so a lock never outlives its holder. It does not
// stop anyone from reading or writing the file.
class FileLock {
public:
    virtual ~FileLock() = default;
};

struct LockAttempt {
    std::unique_ptr<FileLock> lock;  // set when taken
    bool held_elsewhere = false;     // another process holds it
    std::string error;               // why the file could not be opened, else empty
};

// Tries once, without waiting. create: make the file when it does not exist.
LockAttempt try_lock_file(const std::string& path, bool create);

// The same for a lock file that every user's copy takes (in a shared folder such as
// /run/lock): made readable by all when missing, and opened for reading only, so a file
// another user made locks as well.
LockAttempt try_lock_file_for_all_users(const std::string& path);

}  // namespace vudizoda
