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

}  // namespace vudizoda
