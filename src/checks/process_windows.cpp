// The watched process on Windows: Win32_Process through WMI by image name, and the process's
// visible top-level windows asked through IsHungAppWindow.
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "base/wide_text_windows.h"
#include "checks/process_parts.h"
#include "checks/wmi_windows.h"

namespace vudizoda {
namespace {

// A quoted WQL string: the backslash escapes, so it is doubled. (The check refuses names with
// a single quote before it gets here.)
std::wstring wql_string(std::string_view text) {
    std::wstring quoted = L"'";
    for (wchar_t c : widen(text)) {
        if (c == L'\\') quoted += L'\\';
        quoted += c;
    }
    return quoted + L"'";
}

bool ends_with_exe(std::string_view name) {
    if (name.size() < 4) return false;
    std::string end(name.substr(name.size() - 4));
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == ".exe";
}

class WmiProcessTable final : public ProcessTable {
public:
    Result<std::vector<ProcessEntry>> processes_named(std::string_view name) override {
        std::wstring wql = L"SELECT ProcessId FROM Win32_Process WHERE Name = " + wql_string(name);
        // The image name carries its extension; a name typed without it (or brought over from
        // the Linux build) means the same program.
        if (!ends_with_exe(name)) wql += L" OR Name = " + wql_string(std::string(name) + ".exe");
        const auto rows = wmi_query(wql, {L"ProcessId"});
        if (!rows)
            return Result<std::vector<ProcessEntry>>::failure("the WMI query of processes failed");
        std::vector<ProcessEntry> found;
        for (const WmiRow& row : *rows)
            found.push_back({std::stoll(row.at(0)), ProcessState::running});
        return found;
    }
};

class HungWindowProber final : public WindowProber {
public:
    bool any_window_not_responding(const std::vector<std::int64_t>& pids) override {
        Search search{&pids, GetCurrentProcessId(), false};
        EnumWindows(&HungWindowProber::visit, reinterpret_cast<LPARAM>(&search));
        return search.hung;
    }

private:
    struct Search {
        const std::vector<std::int64_t>* pids;
        DWORD own_pid;
        bool hung;
    };

    // Only visible windows count: every GUI thread also owns hidden helper windows (the input
    // method's among them) that never pump messages of their own. Our own windows are never
    // asked: the supervisor is busy in this very check.
    static BOOL CALLBACK visit(HWND window, LPARAM data) {
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid == search.own_pid || !IsWindowVisible(window)) return TRUE;
        if (std::find(search.pids->begin(), search.pids->end(), std::int64_t{pid}) ==
            search.pids->end()) {
            return TRUE;
        }
        if (IsHungAppWindow(window) == TRUE) {
            search.hung = true;
            return FALSE;
        }
        return TRUE;
    }
};

}  // namespace

std::unique_ptr<ProcessTable> make_system_process_table() {
    return std::make_unique<WmiProcessTable>();
}

std::unique_ptr<WindowProber> make_system_window_prober() {
    return std::make_unique<HungWindowProber>();
}

}  // namespace vudizoda
