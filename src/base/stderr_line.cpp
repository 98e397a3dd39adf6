#include "base/stderr_line.h"

#include <cstdio>
#include <string>

namespace vudizoda {

std::string stderr_line_text(Priority priority, std::string_view text, bool journal) {
    const std::string prefix =
        journal ? "<" + std::to_string(static_cast<int>(priority)) + ">" : std::string();
    std::string out = prefix;
    for (const char c : text) {
        out.push_back(c);
        if (c == '\n') out += prefix;
    }
    out.push_back('\n');
    return out;
}

void stderr_line(Priority priority, std::string_view text) {
    // Asked every time: cheap, and a test or a parent may change the environment.
    const std::string line = stderr_line_text(priority, text, stderr_is_journal());
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

}  // namespace vudizoda
