#pragma once

// The one way the program writes a line to stderr. Under systemd, stderr is often the journal:
// each line then starts with the "<N>" priority journald reads, so `journalctl -p err` finds
// failures. Anywhere else (a terminal, a file) the line is written as it is.

#include <string>
#include <string_view>

namespace vudizoda {

enum class Priority { err = 3, warning = 4, notice = 5, info = 6 };

// Writes text and a line end to stderr and flushes; every line of a text with several gets
// the prefix.
void stderr_line(Priority priority, std::string_view text);

// JOURNAL_STREAM ("device:inode") names the file stderr is (one backend per platform).
bool stderr_is_journal();

// The text as stderr_line writes it; for the tests.
std::string stderr_line_text(Priority priority, std::string_view text, bool journal);

}  // namespace vudizoda
