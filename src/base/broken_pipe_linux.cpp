/*
 * Ignores SIGPIPE, so a write to a closed pipe returns an error instead.
 */
#include <csignal>

#include "base/broken_pipe.h"

namespace vudizoda {

void survive_broken_pipes() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace vudizoda
