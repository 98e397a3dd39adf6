#include "lang/caption_table.h"

namespace vudizoda::lang {
namespace {

using P = Prop;

constexpr CaptionRow kRows[] = {
    {"", P::Caption, "about"},
    {"Label1", P::Caption, "Duvova 喂狗器 v1.50", "Duvova 喂狗器 v1.50",
     "Duvova feed dog tool v1.50", "Duvova 餵狗器 v1.50"},
    {"Label2", P::Caption, ""},
};

}  // namespace

std::span<const CaptionRow> aboutbox_captions() { return kRows; }

}  // namespace vudizoda::lang
