#pragma once

// Child programs and waiting for the Windows tests. Windows only.

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "base/program_folder.h"
#include "base/wide_text_windows.h"

namespace vudizoda::testing {

// A helper program from the test's own folder, ended (if still running) when this goes.
class WindowsChild {
public:
    explicit WindowsChild(const std::string& exe, const std::wstring& argument = {}) {
        std::wstring command = L"\"" + widen(program_folder() + "\\" + exe) + L"\"";
        if (!argument.empty()) command += L" " + argument;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        m_started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &m_info);
    }
    ~WindowsChild() {
        if (!m_started) return;
        end();
        CloseHandle(m_info.hThread);
        CloseHandle(m_info.hProcess);
    }
    WindowsChild(const WindowsChild&) = delete;
    WindowsChild& operator=(const WindowsChild&) = delete;

    bool started() const { return m_started; }
    std::int64_t pid() const { return m_info.dwProcessId; }
    bool running() const { return WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT; }
    DWORD exit_code() const {
        DWORD code = 0;
        GetExitCodeProcess(m_info.hProcess, &code);
        return code;
    }
    void end() {
        if (running()) TerminateProcess(m_info.hProcess, 9);
        WaitForSingleObject(m_info.hProcess, 10000);
    }

private:
    PROCESS_INFORMATION m_info{};
    bool m_started = false;
};

// Polls until the condition holds or the time is up; the result is the condition's last value.
inline bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

}  // namespace vudizoda::testing
