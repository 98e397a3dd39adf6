#pragma once

// Puts a caption table's texts on a live window, finding each control by its object name.

#include <cstdint>
#include <span>

#include "lang/caption_table.h"

class QWidget;

namespace vudizoda::lang {

// Every row's design-time text and every tooltip; run once when a window is built.
void apply_design(QWidget* window, std::span<const CaptionRow> table);

// The switched rows' texts for codes 1..3, in table order; other codes change nothing.
void apply_language(QWidget* window, std::span<const CaptionRow> table, std::uint8_t code);

}  // namespace vudizoda::lang
