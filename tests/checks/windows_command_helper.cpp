// A command for run_command to run on Windows.
//   report WORD...     its folder, then each word as [word], each on a line of stdout; "oops"
//                      on stderr; exit status 3
//   hang TEST_PID      starts "wait" as a child sharing its output, hands the test process a
//                      handle to that child ("child HANDLE" on stdout), then waits
//   wait               waits, then exits 0
// Anything else exits 2.
// Output goes out unbuffered and untranslated, so the test sees its bytes and their order.
#include <windows.h>

#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>

#include "base/program_folder.h"
#include "base/wide_text_windows.h"

namespace vudizoda {
namespace {

// Long enough for a test to notice a process that was not ended, short enough to go by itself.
constexpr DWORD kWaitMs = 120000;

void put(DWORD stream, const std::string& text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(stream), text.data(), static_cast<DWORD>(text.size()), &written,
              nullptr);
}

int report(int argc, wchar_t** argv) {
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    put(STD_OUTPUT_HANDLE, narrow(folder) + "\n");
    for (int i = 2; i < argc; ++i) put(STD_OUTPUT_HANDLE, "[" + narrow(argv[i]) + "]\n");
    put(STD_ERROR_HANDLE, "oops\n");
    return 3;
}

int hang(const wchar_t* test_pid) {
    std::wstring line = L"\"" + widen(program_folder() + "\\vdz_command_helper.exe") + L"\" wait";
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    start.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION child{};
    // The child holds the output pipe too: were it left running, the output would never end.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start,
                        &child))
        return 2;
    HANDLE test = OpenProcess(PROCESS_DUP_HANDLE, FALSE, std::wcstoul(test_pid, nullptr, 10));
    HANDLE for_test = nullptr;
    if (!test || !DuplicateHandle(GetCurrentProcess(), child.hProcess, test, &for_test,
                                  SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, 0))
        return 2;
    put(STD_OUTPUT_HANDLE,
        "child " + std::to_string(reinterpret_cast<std::uintptr_t>(for_test)) + "\n");
    Sleep(kWaitMs);
    return 0;
}

}  // namespace
}  // namespace vudizoda

int wmain(int argc, wchar_t** argv) {
    const std::wstring_view mode = argc > 1 ? argv[1] : L"";
    if (mode == L"report") return vudizoda::report(argc, argv);
    if (mode == L"hang" && argc > 2) return vudizoda::hang(argv[2]);
    if (mode != L"wait") return 2;
    Sleep(vudizoda::kWaitMs);
    return 0;
}
