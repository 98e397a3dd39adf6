#pragma once

// The administrator's own check and repair: a command line run without a shell, in a folder,
// with a time limit past which it and every process it started are ended.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace vudizoda {

struct CommandRun {
    int exit_status = 0;  // 0 passes; 124 when the limit ended it, as timeout(1) reports
    bool timed_out = false;
    std::string output;  // stdout and stderr together, the last 4 KiB of them
};

// The words of a command line as a shell splits them: blanks separate, '...' and "..." group,
// a backslash takes the next character as it is (on Windows only a quote: C:\Tools\x.exe
// stays a path); nothing is expanded. A failure for an open quote or no words at all.
Result<std::vector<std::string>> command_words(std::string_view line);

// Runs the words (the first found on PATH when it holds no slash) in folder; a failure when it
// cannot be started at all.
Result<CommandRun> run_command(const std::vector<std::string>& words, const std::string& folder,
                               int timeout_ms);

// Commands named in a settings file run only when nobody but its owner (this program's user
// or root) can change the file, as sudo and ssh refuse such files; a failure names the file and
// its mode. (Windows: the folder's permissions decide; always allowed.)
Status commands_allowed_from(const std::string& settings_file);

// The last `count` lines of a text.
std::string last_lines(const std::string& text, int count);

}  // namespace vudizoda
