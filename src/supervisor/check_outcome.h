#pragma once

namespace vudizoda {

// How one check of the feed cycle came out. Not judged: the probe could not ask (the system
// would not let an echo out, the listing failed), which neither passes nor resets: a reset
// would not mend it.
enum class CheckOutcome { passed, failed, not_judged };

}  // namespace vudizoda
