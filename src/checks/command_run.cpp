#include "checks/command_run.h"

namespace vudizoda {
namespace {

// A backslash takes the next character as it is, as a POSIX shell has it. Windows paths are
// made of backslashes, so there one takes only a quote after it, as the C runtime has it.
bool escapes(char backslashed) {
#ifdef _WIN32
    return backslashed == '"' || backslashed == '\'';
#else
    (void)backslashed;
    return true;
#endif
}

}  // namespace

Result<std::vector<std::string>> command_words(std::string_view line) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    char quote = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else if (c == '\\' && quote == '"' && i + 1 < line.size() &&
                       (line[i + 1] == '"' || line[i + 1] == '\\') && escapes(line[i + 1])) {
                word += line[++i];
            } else {
                word += c;
            }
        } else if (c == ' ' || c == '\t') {
            if (in_word) words.push_back(std::move(word));
            word.clear();
            in_word = false;
        } else if (c == '\'' || c == '"') {
            quote = c;
            in_word = true;
        } else if (c == '\\' && i + 1 < line.size() && escapes(line[i + 1])) {
            word += line[++i];
            in_word = true;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (quote) return Result<std::vector<std::string>>::failure("a quote is not closed");
    if (in_word) words.push_back(std::move(word));
    if (words.empty()) return Result<std::vector<std::string>>::failure("no command");
    return words;
}

std::string last_lines(const std::string& text, int count) {
    std::size_t at = text.size();
    if (at > 0 && text[at - 1] == '\n') --at;
    while (at > 0 && count > 0) {
        const auto nl = text.rfind('\n', at - 1);
        if (nl == std::string::npos) return text;
        at = nl;
        --count;
    }
    return count > 0 ? text : text.substr(at + 1);
}

}  // namespace vudizoda
