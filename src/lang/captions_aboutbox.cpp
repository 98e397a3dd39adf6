#include "lang/caption_table.h"

namespace vudizoda::lang {

// Filled in with the window.
std::span<const CaptionRow> aboutbox_captions() { return {}; }

}  // namespace vudizoda::lang
