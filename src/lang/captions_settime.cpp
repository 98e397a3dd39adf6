#include "lang/caption_table.h"

namespace vudizoda::lang {

// Filled in with the window.
std::span<const CaptionRow> settime_captions() { return {}; }

}  // namespace vudizoda::lang
