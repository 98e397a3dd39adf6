#pragma once

// The two pieces a process check is built from: a table of processes by name and a prober
// that asks their windows whether they still answer. Each platform has its own backend of
// both; the rules that combine them are the same everywhere.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "checks/process_check.h"

namespace vudizoda {

enum class ProcessState {
    running,  // running, sleeping or waiting: it can still answer
    stopped,  // stopped by a signal or a debugger
    ended,    // a zombie, or dead and not yet gone
};

struct ProcessEntry {
    std::int64_t pid = 0;
    ProcessState state = ProcessState::running;
};

class ProcessTable {
public:
    virtual ~ProcessTable() = default;
    // Every process whose image name is name, by pid; a failure when the table cannot be read.
    virtual Result<std::vector<ProcessEntry>> processes_named(std::string_view name) = 0;
};

class WindowProber {
public:
    virtual ~WindowProber() = default;
    // true when a window of one of these processes is asked and does not answer in time.
    // Processes without windows that can be asked are never found not responding.
    virtual bool any_window_not_responding(const std::vector<std::int64_t>& pids) = 0;
};

std::unique_ptr<ProcessCheck> make_process_check(std::unique_ptr<ProcessTable> table,
                                                 std::unique_ptr<WindowProber> prober);

std::unique_ptr<ProcessTable> make_system_process_table();
std::unique_ptr<WindowProber> make_system_window_prober();

}  // namespace vudizoda
