/*
 * Reports whether stderr is the journal stream named in JOURNAL_STREAM: the variable must parse
 * exactly as "device:inode" and match what fstat says of stderr.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "base/stderr_line.h"

namespace vudizoda {

bool stderr_is_journal() {
    const char* value = std::getenv("JOURNAL_STREAM");
    if (!value) return false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    char rest = 0;
    // A character after the inode fills rest and makes the count 3, so any trailing text gives
    // false.
    if (std::sscanf(value, "%llu:%llu%c", &device, &inode, &rest) != 2) return false;
    struct stat st {};
    if (::fstat(STDERR_FILENO, &st) != 0) return false;
    return static_cast<unsigned long long>(st.st_dev) == device &&
           static_cast<unsigned long long>(st.st_ino) == inode;
}

}  // namespace vudizoda
