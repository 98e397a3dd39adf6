#include "lang/caption_table.h"

namespace vudizoda::lang {

// Filled in with the window.
std::span<const CaptionRow> formdog_captions() { return {}; }

}  // namespace vudizoda::lang
