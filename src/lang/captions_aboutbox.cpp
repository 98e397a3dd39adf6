#include "lang/caption_table.h"

namespace vudizoda::lang {
namespace {

using P = Prop;

constexpr CaptionRow kRows[] = {
    {"", P::Caption, "about"},
    // The version the build was made as, the same that --version prints.
    {"Label1", P::Caption, "Duvova 喂狗器 v" VUDIZODA_VERSION, "Duvova 喂狗器 v" VUDIZODA_VERSION,
     "Duvova feed dog tool v" VUDIZODA_VERSION, "Duvova 餵狗器 v" VUDIZODA_VERSION},
    {"Label2", P::Caption, ""},
    {"Picture1", P::AccessibleName, "Duvova喂狗器", "Duvova喂狗器", "Duvova feed dog tool",
     "Duvova餵狗器"},
};

}  // namespace

std::span<const CaptionRow> aboutbox_captions() { return kRows; }

}  // namespace vudizoda::lang
