// Lines for a person watching the board in a terminal:
// 09:15:07.123  30  feed                                | on  serial+HDD  reset 15 min  normal left
// 900 s

#include <string>

#include "virtual_board/board_format.h"

namespace vudizoda {
namespace {

// Padding the meaning to this width keeps the "|" and state columns aligned; a longer meaning
// pushes them right rather than being cut.
constexpr std::size_t kMeaningWidth = 36;

std::string padded(std::string text, std::size_t width) {
    // Only pads: text already at or beyond the width comes back unchanged.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string mode_text(FeedMode mode) {
    switch (mode) {
        case FeedMode::serial:
            return "serial";
        case FeedMode::hdd:
            return "HDD";
        case FeedMode::serial_hdd:
            return "serial+HDD";
    }
    return "?";
}

std::string state_text(const BoardState& s) {
    const BoardSettings& set = s.settings;
    // "on " keeps a trailing blank so on and off fill the same three columns, as "normal   "
    // matches the width of "power cut".
    std::string text = set.on ? "on " : "off";
    text += "  " + padded(mode_text(set.mode), 10);
    text += "  reset " + padded(reset_time_text(set.reset_seconds), 6);
    text += set.style == ResetStyle::normal ? "  normal   " : "  power cut";
    text += "  left " + (s.left_seconds ? std::to_string(*s.left_seconds) + " s" : "-");
    return text;
}

class HumanFormat final : public LineFormat {
public:
    std::string ready(int port, const std::string& device) const override {
        return "ready com" + std::to_string(port) + " -> " + device;
    }

    std::string event(const std::string& time, const BoardEvent& e) const override {
        // Run-out and power-on events carry no bytes, so their hex column shows "--".
        const std::string hex = e.bytes.empty() ? "--" : hex_text(e.bytes);
        return time + "  " + hex + "  " + padded(e.meaning, kMeaningWidth) + " | " +
               state_text(e.state);
    }

    std::string stopped(const std::string& time, const std::string& why) const override {
        return time + "  stopped: " + why;
    }
};

}  // namespace

std::unique_ptr<LineFormat> make_human_format() { return std::make_unique<HumanFormat>(); }

}  // namespace vudizoda
