#include "base/stderr_line.h"

namespace vudizoda {

// No journal reads a Windows program's stderr.
bool stderr_is_journal() { return false; }

}  // namespace vudizoda
