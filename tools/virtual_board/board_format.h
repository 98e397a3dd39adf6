#pragma once

// The board's output lines: one per event, for a person or for a test to read.

#include <chrono>
#include <memory>
#include <string>

#include "virtual_board/board_model.h"

namespace vudizoda {

class LineFormat {
public:
    virtual ~LineFormat() = default;
    // The first line: the port is there and can be opened.
    virtual std::string ready(int port, const std::string& device) const = 0;
    // `time` is the wall-clock text of when the event happened (clock_text).
    virtual std::string event(const std::string& time, const BoardEvent& e) const = 0;
    // The last line, after the port's link is gone.
    virtual std::string stopped(const std::string& time, const std::string& why) const = 0;
};

std::unique_ptr<LineFormat> make_human_format();
std::unique_ptr<LineFormat> make_json_format();

// Local time of day to the millisecond: "09:15:07.123".
std::string clock_text(std::chrono::system_clock::time_point t);

// The bytes in upper-case hex, separated by blanks: "01 30 30".
std::string hex_text(const std::vector<std::uint8_t>& bytes);

}  // namespace vudizoda
