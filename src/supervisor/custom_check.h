#pragma once

// The administrator's own check: a command line run before each feed of the longer intervals.
// Exit status 0 passes; anything else, the limit or a command that cannot start fails, and its
// last lines of output go into the reset log. And the repair tried once before a reset.

#include <optional>
#include <string>

#include "supervisor/check_outcome.h"

namespace vudizoda {

class MessageLog;

class CustomCheck {
public:
    CustomCheck(std::string program_folder, MessageLog& log)
        : m_folder(std::move(program_folder)), m_log(log) {}

    // The check command, ended at timeout_s.
    CheckOutcome probe(const std::string& command, int timeout_s);
    // The repair command with the failing status last; true when it says it repaired (0).
    bool repair(const std::string& command, int failing_status, int timeout_s);

    std::optional<int> last_status() const { return m_status; }
    long long last_duration_ms() const { return m_duration_ms; }

private:
    std::string m_folder;
    MessageLog& m_log;
    std::optional<int> m_status;
    long long m_duration_ms = 0;
};

}  // namespace vudizoda
