#pragma once

// Every caption and tooltip of every window, as data: one row per control and text, with the
// design-time text and, for the rows the language switch rewrites, one text per language.
// A reader can hold a table against the window's description line by line.

#include <cstdint>
#include <span>
#include <string_view>

namespace vudizoda::lang {

// Which text of the control a row sets. AccessibleName: what a screen reader calls a control
// that shows no caption of its own (a picture, a scroll bar).
enum class Prop : std::uint8_t { Caption, ToolTip, AccessibleName };

struct CaptionRow {
    std::string_view control;  // objectName; empty for the window itself
    Prop prop;
    std::string_view design;   // design-time text
    // Texts for language codes 1 (Simplified Chinese), 2 (English), 3 (Traditional Chinese);
    // all three empty: the row keeps its design-time text in every language.
    std::string_view code1 = {};
    std::string_view code2 = {};
    std::string_view code3 = {};

    bool switched() const { return !code1.empty() || !code2.empty() || !code3.empty(); }
    // The text for a language code; codes outside 1..3 and unswitched rows give the design text.
    std::string_view text(std::uint8_t code) const;
};

// One table per window, in the order its description lists the controls.
std::span<const CaptionRow> formdog_captions();
std::span<const CaptionRow> form1_captions();
std::span<const CaptionRow> form2_captions();
std::span<const CaptionRow> aboutbox_captions();
std::span<const CaptionRow> settime_captions();
std::span<const CaptionRow> conf_dialog_captions();
// The settings dialog's message texts; a row's control is the text's id.
std::span<const CaptionRow> conf_dialog_texts();

}  // namespace vudizoda::lang
