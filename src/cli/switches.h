#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/messages.h"
#include "link/serial_port.h"

namespace vudizoda {

// What the switches act through: the board's port, the waits, the help box and the message
// box (text appended exactly as given).
struct SwitchSeams {
    SerialPort& serial;
    Sleeper& sleeper;
    Messages& messages;
    std::function<void(const std::string&)> append;
};

// The byte a switch sends; nothing for a token that is no byte-sending switch.
std::optional<std::uint8_t> switch_byte(std::string_view token);

// Applies the switches of argument_text in order: each byte goes out by itself, after its
// " set OK" line, followed by half a second's pause; "/help" shows the help box at its place.
// Tokens that are no switch are passed over. Serial failures go to the caller.
void autoset(std::string_view argument_text, const SwitchSeams& seams);

// The folder named by "--metrics-dir DIR", if the command line has one.
std::optional<std::string> metrics_dir_switch(std::string_view argument_text);

// The folder named by "--folder DIR" for dog.ini, task.txt and the logs, if the command line
// has one.
std::optional<std::string> folder_switch(std::string_view argument_text);

// The help box: fourteen lines joined by CR LF.
std::string help_text();

// For people at a terminal: the text "--help" or "--version" among the tokens asks for;
// nothing when the program is to start as usual.
std::optional<std::string> terminal_answer(std::string_view argument_text,
                                           std::string_view version);

}  // namespace vudizoda
