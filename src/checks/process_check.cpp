#include "checks/process_check.h"

#include <exception>
#include <string>
#include <utility>

#include "checks/process_parts.h"

namespace vudizoda {
namespace {

class RuledProcessCheck final : public ProcessCheck {
public:
    RuledProcessCheck(std::unique_ptr<ProcessTable> table, std::unique_ptr<WindowProber> prober)
        : m_table(std::move(table)), m_prober(std::move(prober)) {}

    Result<bool> responding(std::string_view name) override {
        // A quote would have broken the process query where the check began; such a name
        // never names a process that can be watched.
        if (name.empty() || name.find('\'') != std::string_view::npos) return false;
        Result<std::vector<ProcessEntry>> processes = m_table->processes_named(name);
        if (!processes) return Result<bool>::failure(processes.error());
        // A prober that cannot ask (the display went away) says nothing of the program.
        try {
            return all_respond(*processes);
        } catch (const std::exception& e) {
            return Result<bool>::failure(std::string("the window probe failed: ") + e.what());
        }
    }

private:
    bool all_respond(const std::vector<ProcessEntry>& processes) {
        if (processes.empty()) return false;
        std::vector<std::int64_t> pids;
        for (const ProcessEntry& process : processes) {
            if (process.state != ProcessState::running) return false;
            pids.push_back(process.pid);
        }
        return !m_prober->any_window_not_responding(pids);
    }

    std::unique_ptr<ProcessTable> m_table;
    std::unique_ptr<WindowProber> m_prober;
};

}  // namespace

std::unique_ptr<ProcessCheck> make_process_check(std::unique_ptr<ProcessTable> table,
                                                 std::unique_ptr<WindowProber> prober) {
    return std::make_unique<RuledProcessCheck>(std::move(table), std::move(prober));
}

std::unique_ptr<ProcessCheck> make_system_process_check() {
    return make_process_check(make_system_process_table(), make_system_window_prober());
}

}  // namespace vudizoda
