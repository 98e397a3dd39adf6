/*
 * Runs the administrator's check and repair commands from the program folder, but only while the
 * conf file's permissions allow running commands from it. probe records the exit status and
 * duration, logs a result line, and on failure copies the last output lines into the log. repair
 * passes the failing status as an extra argument and reports success only on exit status 0.
 */
#include "supervisor/custom_check.h"

#include <chrono>

#include "base/files.h"
#include "checks/command_run.h"
#include "supervisor/message_log.h"
#include "supervisor/settings_conf.h"

namespace vudizoda {

CheckOutcome CustomCheck::probe(const std::string& command, int timeout_s) {
    // A file others may change would run their commands as this program: not run, and not a
    // reason to reset (a reset does not mend a file's mode).
    const Status allowed = commands_allowed_from(join_path(m_folder, kConfFileName));
    m_log.report("自定义检查未运行/custom check not run", allowed);
    // Records no status or duration, so last_status keeps the previous run's value.
    if (!allowed) return CheckOutcome::not_judged;
    const auto started = std::chrono::steady_clock::now();
    const Result<std::vector<std::string>> words = command_words(command);
    // A command line that cannot be split becomes a run failure, so both cases share the
    // not-started path below.
    const Result<CommandRun> run = words ? run_command(*words, m_folder, timeout_s * 1000)
                                         : Result<CommandRun>::failure(words.error());
    // The timing starts after the permission check, so it covers splitting the command and running
    // it.
    m_duration_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    // 127 stands for a command that never started, and it counts as a failure. An example line is
    // "1[exit status]  check cmd".
    m_status = run ? run->exit_status : 127;
    m_log.append_line(std::to_string(*m_status) +
                      (run ? (run->timed_out ? "[timed out]" : "[exit status]") : "[not started]") +
                      "  check " + command);
    if (*m_status == 0) return CheckOutcome::passed;
    // Its last lines into the box, and so into the reset log, with the box's line ends.
    std::string tail = run ? last_lines(run->output, 10) : run.error();
    while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.pop_back();
    std::string lines;
    // Bare CRs are dropped and each LF becomes CR LF. For example, "a\r\nb\n" ends up as "a\r\nb"
    // once the trailing line ends are cut.
    for (const char c : tail) {
        if (c == '\r') continue;
        lines += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    if (!lines.empty()) m_log.append_line(lines);
    return CheckOutcome::failed;
}

bool CustomCheck::repair(const std::string& command, int failing_status, int timeout_s) {
    Result<std::vector<std::string>> words = command_words(command);
    const Status allowed = commands_allowed_from(join_path(m_folder, kConfFileName));
    // The permission check is made even when the command line fails to split. A split error is
    // reported before a permission error.
    if (!words || !allowed) {
        m_log.say("修复未运行/repair not run: " + (words ? allowed.error() : words.error()));
        return false;
    }
    // A failing status of 3 runs the repair as the command's words plus "3".
    words.value().push_back(std::to_string(failing_status));
    const Result<CommandRun> run = run_command(*words, m_folder, timeout_s * 1000);
    const int status = run ? run->exit_status : 127;
    m_log.append_line(std::to_string(status) + "[repair]  " + command + " " +
                      std::to_string(failing_status));
    return status == 0;
}

}  // namespace vudizoda
