/*
 * Checks how stderr lines are formatted and when stderr counts as the systemd journal. The journal
 * test points this process's stderr at a temporary file, tries JOURNAL_STREAM values against that
 * file's device and inode, then writes one real line into it.
 */
#include "base/stderr_line.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "temp_folder.h"

namespace vudizoda::testing {
namespace {

TEST(StderrLine, EveryLineGetsThePriorityOnlyForTheJournal) {
    // Each line of a multi-line message gets its own priority prefix, and the text always ends in
    // one newline; without the journal no prefix is added at all.
    EXPECT_EQ(stderr_line_text(Priority::err, "a\nb", true), "<3>a\n<3>b\n");
    EXPECT_EQ(stderr_line_text(Priority::info, "a", true), "<6>a\n");
    EXPECT_EQ(stderr_line_text(Priority::err, "a\nb", false), "a\nb\n");
}

// systemd names the journal's stream in JOURNAL_STREAM; a child whose stderr was redirected
// elsewhere inherits the variable, and must not write prefixes into a file.
TEST(StderrLine, TheJournalIsStderrOnlyWhenItsDeviceAndInodeMatch) {
    TempFolder folder;
    const std::string path = (folder.path() / "err").string();
    // stderr is saved before freopen so that the dup2 further down can give the test runner its
    // own stderr back.
    const int saved = dup(STDERR_FILENO);
    ASSERT_NE(std::freopen(path.c_str(), "w", stderr), nullptr);
    struct stat st {};
    ASSERT_EQ(fstat(STDERR_FILENO, &st), 0);
    const std::string here = std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {here, true},  {"1:2", false},       {"", false},
        {"garbage", false}, {here + "x", false}, {std::nullopt, false},
    };
    for (const auto& [value, journal] : cases) {
        if (value)
            setenv("JOURNAL_STREAM", value->c_str(), 1);
        else
            unsetenv("JOURNAL_STREAM");
        EXPECT_EQ(stderr_is_journal(), journal) << value.value_or("(unset)");
    }
    setenv("JOURNAL_STREAM", here.c_str(), 1);
    stderr_line(Priority::warning, "careful");
    unsetenv("JOURNAL_STREAM");
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::FILE* f = std::fopen(path.c_str(), "r");
    char buffer[64] = {};
    std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    EXPECT_STREQ(buffer, "<4>careful\n");
}

}  // namespace
}  // namespace vudizoda::testing
