/*
 * Keeps to one supervisor per folder by locking vudizoda.lock, or dog.ini when that file cannot be
 * made.
 */
#include "supervisor/single_instance.h"

#include <iostream>

namespace vudizoda {

FolderLock lock_program_folder(const std::string& folder) {
    FolderLock result;
    LockAttempt attempt = try_lock_file(folder + "/vudizoda.lock", true);
    // Falls back only when the lock failed and no other process holds it; a lock held elsewhere
    // goes straight to another_runs.
    if (!attempt.lock && !attempt.held_elsewhere) {
        std::cerr << "vudizoda: no lock file in " << folder << " (" << attempt.error
                  << "), locking dog.ini instead" << std::endl;
        attempt = try_lock_file(folder + "/dog.ini", false);
    }
    result.lock = std::move(attempt.lock);
    result.another_runs = attempt.held_elsewhere;
    return result;
}

std::string already_running_text(const std::string& folder) {
    return "喂狗器已在运行/Duvova feed dog tool is already running in " + folder;
}

}  // namespace vudizoda
