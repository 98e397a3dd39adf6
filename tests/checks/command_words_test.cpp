// The words of the administrator's command lines, split alike on every platform but for the
// backslash, which Windows paths are made of.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "checks/command_run.h"

namespace vudizoda {
namespace {

TEST(CommandWords, AsAShellSplitsThemWithNothingExpanded) {
    const struct {
        const char* line;
        std::optional<std::vector<std::string>> words;
    } cases[] = {
        {"/usr/local/bin/db-alive --port 5432",
         std::vector<std::string>{"/usr/local/bin/db-alive", "--port", "5432"}},
        {"  systemctl\trestart   db ", std::vector<std::string>{"systemctl", "restart", "db"}},
        {"check 'two words' \"and \\\"more\\\"\"",
         std::vector<std::string>{"check", "two words", "and \"more\""}},
#ifdef _WIN32
        // Paths keep their backslashes; one still takes a quote.
        {"C:\\Tools\\db-alive.exe \\\\srv\\share \"C:\\Program Files\\x.exe\" a\\\"b",
         std::vector<std::string>{"C:\\Tools\\db-alive.exe", "\\\\srv\\share",
                                  "C:\\Program Files\\x.exe", "a\"b"}},
        {"echo $HOME *.log ~", std::vector<std::string>{"echo", "$HOME", "*.log", "~"}},
#else
        {"echo $HOME *.log ~ a\\ b",
         std::vector<std::string>{"echo", "$HOME", "*.log", "~", "a b"}},
#endif
        {"echo ''", std::vector<std::string>{"echo", ""}},
        {"echo 'open", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto words = command_words(c.line);
        ASSERT_EQ(words.ok(), c.words.has_value()) << c.line;
        if (words) {
            EXPECT_EQ(*words, *c.words) << c.line;
        }
    }
}

}  // namespace
}  // namespace vudizoda
