#include "lang/caption_table.h"

namespace vudizoda::lang {

// Filled in with the window.
std::span<const CaptionRow> form1_captions() { return {}; }

}  // namespace vudizoda::lang
