/*
 * Linux versions of the terminal helpers: the arguments are joined by single blanks, and output is
 * written and flushed straight to stdout.
 */
#include <cstdio>

#include "cli/command_line.h"

namespace vudizoda {

std::string command_line_text(int argc, char** argv) {
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) text.push_back(' ');
        text += argv[i];
    }
    return text;
}

void print_to_terminal(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace vudizoda
