#pragma once

#include <memory>
#include <string>

#include "base/file_lock.h"

namespace vudizoda {

// One supervisor per program folder: two would take turns holding the board's port, and the
// one that meets it held ends. The lock is the file vudizoda.lock beside dog.ini.
struct FolderLock {
    std::unique_ptr<FileLock> lock;  // keep it for the whole run
    bool another_runs = false;
};

// When the folder takes no new file, dog.ini itself is locked (it is then rewritten in place,
// so it stays the same file); with neither, the run goes on unguarded and the settings save
// reports the folder.
FolderLock lock_program_folder(const std::string& folder);

// "... already running ..." with the folder.
std::string already_running_text(const std::string& folder);

}  // namespace vudizoda
