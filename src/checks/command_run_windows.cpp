// CreateProcess in a job object, so the limit ends the command and whatever it started; its
// output read from one pipe on a thread of its own while the limit runs.
#include <windows.h>

#include <thread>

#include "base/wide_text_windows.h"
#include "checks/command_run.h"

namespace vudizoda {
namespace {

constexpr std::size_t kKeptOutput = 4096;

// The words back into one command line as the C runtime splits it again.
std::wstring command_line(const std::vector<std::string>& words) {
    std::wstring line;
    for (const std::string& word : words) {
        if (!line.empty()) line += L' ';
        const std::wstring w = widen(word);
        // A word with no blank or quote goes as it is; an empty word is quoted as "" so that it is
        // not lost.
        if (!w.empty() && w.find_first_of(L" \t\"") == std::wstring::npos) {
            line += w;
            continue;
        }
        line += L'"';
        std::size_t backslashes = 0;
        for (const wchar_t c : w) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            // Backslashes are doubled only before a quote, with one more to escape it; example:
            // a\"b becomes "a\\\"b".
            line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
            backslashes = 0;
            line += c;
        }
        // Backslashes before the closing quote are doubled so that they do not escape it.
        line.append(backslashes * 2, L'\\');
        line += L'"';
    }
    return line;
}

}  // namespace

Result<CommandRun> run_command(const std::vector<std::string>& words, const std::string& folder,
                               int timeout_ms) {
    if (words.empty()) return Result<CommandRun>::failure("no command");
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    if (!CreatePipe(&read_end, &write_end, &inherit, 0))
        return Result<CommandRun>::failure("no pipe (error " + std::to_string(GetLastError()) +
                                           ")");
    // Only the write end is inherited; the command never holds the read end.
    SetHandleInformation(read_end, HANDLE_FLAG_INHERIT, 0);
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    // With this limit, closing the last handle to the job ends every process still in it.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job)
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);

    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = nullptr;
    start.hStdOutput = write_end;
    start.hStdError = write_end;
    PROCESS_INFORMATION process{};
    std::wstring line = command_line(words);
    const std::wstring where = widen(folder);
    // Started suspended so it joins the job before it can start processes of its own outside it.
    const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE,
                                        CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, where.c_str(),
                                        &start, &process);
    const DWORD start_error = GetLastError();
    // The parent's write end is closed so that the pipe reaches EOF once the command and all it
    // started are gone.
    CloseHandle(write_end);
    if (!started) {
        CloseHandle(read_end);
        if (job) CloseHandle(job);
        return Result<CommandRun>::failure("cannot start " + words[0] + " (error " +
                                           std::to_string(start_error) + ")");
    }
    // Without the job only the command itself can be ended at the limit.
    if (job && !AssignProcessToJobObject(job, process.hProcess)) {
        CloseHandle(job);
        job = nullptr;
    }
    ResumeThread(process.hThread);
    CloseHandle(process.hThread);

    CommandRun run;
    // The reader alone touches run.output until the join; this thread only sets timed_out and
    // exit_status.
    std::thread reader([&] {
        char buf[4096];
        DWORD n = 0;
        while (ReadFile(read_end, buf, sizeof buf, &n, nullptr) && n > 0) {
            run.output.append(buf, n);
            if (run.output.size() > kKeptOutput)
                run.output.erase(0, run.output.size() - kKeptOutput);
        }
    });
    // timeout_ms is passed to the wait as a DWORD; a wait that does not time out reads the exit
    // code, and code keeps 1 if that read fails.
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(timeout_ms)) == WAIT_TIMEOUT) {
        run.timed_out = true;
        run.exit_status = 124;
    } else {
        DWORD code = 1;
        GetExitCodeProcess(process.hProcess, &code);
        run.exit_status = static_cast<int>(code);
    }
    // Its children too: ending the job ends them, and with them the pipe's last writer.
    if (job) {
        // Runs after a normal end too; exit_status was read before, so the 124 given here does not
        // reach it.
        TerminateJobObject(job, 124);
        CloseHandle(job);
    } else if (run.timed_out) {
        TerminateProcess(process.hProcess, 124);
    }
    // Joined before run is returned, since the reader writes into it.
    reader.join();
    CloseHandle(read_end);
    CloseHandle(process.hProcess);
    return run;
}

Status commands_allowed_from(const std::string&) { return done(); }

}  // namespace vudizoda
