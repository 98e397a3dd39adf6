/*
 * Picks a row's text by code; a switched row returns its code's column as is, even if that column
 * is empty.
 */
#include "lang/caption_table.h"

namespace vudizoda::lang {

std::string_view CaptionRow::text(std::uint8_t code) const {
    if (!switched()) return design;
    switch (code) {
        case 1:
            return code1;
        case 2:
            return code2;
        case 3:
            return code3;
        default:
            return design;
    }
}

}  // namespace vudizoda::lang
