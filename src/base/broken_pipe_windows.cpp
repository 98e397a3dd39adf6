#include "base/broken_pipe.h"

namespace vudizoda {

// Windows has no SIGPIPE: a write to a closed pipe only fails.
void survive_broken_pipes() {}

}  // namespace vudizoda
