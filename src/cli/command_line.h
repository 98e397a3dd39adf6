#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vudizoda {

// The argument text the switches are read from. Windows: the raw command line after the
// program's name, quotes and all. Elsewhere the arguments come split already; they are joined
// with blanks, so a blank or tab inside one still separates tokens.
std::string command_line_text(int argc, char** argv);

// Writes text to the terminal the program was started from (on Windows, whose window
// programs have none of their own, to the console of the one that started it).
void print_to_terminal(const std::string& text);

// The tokens of argument_text in elements 1..N (element 0 stays empty), N <= MaxArgs.
// Blanks and tabs separate tokens; quotes are ordinary characters; the text after the
// token that would exceed MaxArgs is not looked at.
std::vector<std::string> GetCommandLine(std::string_view argument_text, int MaxArgs = 10);

}  // namespace vudizoda
