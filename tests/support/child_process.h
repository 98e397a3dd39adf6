#pragma once

// A child program for end-to-end tests: its stdout is read line by line, its stderr goes to
// a file (or stays the test's own), and it ends with the test whatever happened.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace vudizoda::testing {

class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& stderr_path = {}, const std::string& cwd = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next stdout line, or nothing when none came in time or the child closed stdout.
    std::optional<std::string> read_line(std::chrono::milliseconds timeout);
    // The next line containing every one of parts.
    std::optional<std::string> wait_for_line(const std::vector<std::string>& parts,
                                             std::chrono::milliseconds timeout);
    // Exit status once the child ended; nothing when it still runs after timeout.
    std::optional<int> wait_exit(std::chrono::milliseconds timeout);
    // Asks the child to end (then forces it) and returns its exit status, 128 + signal when
    // a signal ended it.
    std::optional<int> terminate();
    // kill -9: no clean-up of any kind in the child.
    void kill_hard();
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
    std::optional<int> m_status;
};

}  // namespace vudizoda::testing
