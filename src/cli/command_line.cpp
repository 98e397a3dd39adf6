/*
 * Splits argument text at blanks and tabs into at most MaxArgs tokens, placed after an empty
 * element 0.
 */
#include "cli/command_line.h"

namespace vudizoda {

std::vector<std::string> GetCommandLine(std::string_view argument_text, int MaxArgs) {
    std::vector<std::string> args(1);
    bool in_token = false;
    for (const char c : argument_text) {
        if (c == ' ' || c == '\t') {
            in_token = false;
            continue;
        }
        if (!in_token) {
            // Checked only when a token starts: with MaxArgs 1, "a b" gives {"", "a"} and the loop
            // stops at b.
            if (static_cast<int>(args.size()) - 1 >= MaxArgs) break;
            args.emplace_back();
            in_token = true;
        }
        args.back().push_back(c);
    }
    return args;
}

}  // namespace vudizoda
