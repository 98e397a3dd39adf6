// The Windows process backends for real: WMI finds helper programs this test starts, and
// IsHungAppWindow tells when the helper's window stops answering.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "base/wide_text_windows.h"
#include "checks/process_check.h"
#include "checks/process_parts.h"
#include "windows_child.h"

namespace vudizoda {
namespace {

using namespace std::chrono_literals;
using testing::eventually;
using Helper = testing::WindowsChild;

TEST(ProcessWindows, FindsAHelperByNameWithAndWithoutExeAndLosesItWhenItEnds) {
    const auto table = make_system_process_table();
    const auto check = make_system_process_check();
    Helper helper("vdz_wait_helper.exe");
    ASSERT_TRUE(helper.started());

    const auto found = *table->processes_named("vdz_wait_helper.exe");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].pid, helper.pid());
    EXPECT_TRUE(*check->responding("vdz_wait_helper.exe"));
    EXPECT_TRUE(*check->responding("VDZ_WAIT_HELPER.EXE"));  // image names ignore case
    EXPECT_TRUE(*check->responding("vdz_wait_helper"));

    helper.end();
    EXPECT_TRUE(table->processes_named("vdz_wait_helper.exe")->empty());
    EXPECT_FALSE(*check->responding("vdz_wait_helper.exe"));
    EXPECT_FALSE(*check->responding("vdz_wait_helper"));
}

// A backslash would escape in the query text; it is matched as itself, so it finds nothing
// rather than breaking the query.
TEST(ProcessWindows, BackslashInTheNameFindsNothing) {
    EXPECT_TRUE(make_system_process_table()->processes_named("x\\vdz_wait_helper.exe")->empty());
}

std::size_t visible_windows_of(std::int64_t pid) {
    struct Count {
        std::int64_t pid;
        std::size_t n;
    } count{pid, 0};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto& c = *reinterpret_cast<Count*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == c.pid && IsWindowVisible(window)) ++c.n;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.n;
}

// Needs a display: Wine makes no windows without one. The cross build's ctest gives Wine an
// Xvfb of its own and says so in VUDIZODA_WINE_DISPLAY; then a missing window is a failure.
TEST(ProcessWindows, WindowThatStopsAnsweringIsReportedHung) {
    const std::wstring event_name = L"vdz-stop-answering-" + std::to_wstring(GetCurrentProcessId());
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, event_name.c_str());
    ASSERT_NE(stop, nullptr);
    Helper helper("vdz_hung_window.exe", event_name);
    ASSERT_TRUE(helper.started());
    const bool shown =
        eventually([&] { return visible_windows_of(helper.pid()) > 0 || !helper.running(); }, 20s);
    if (!helper.running() && helper.exit_code() == 3) {
        CloseHandle(stop);
        if (std::getenv("VUDIZODA_WINE_DISPLAY")) FAIL() << "no window on Wine's own display";
        GTEST_SKIP() << "no display to make a window on (run under Xvfb)";
    }
    ASSERT_TRUE(shown && helper.running());

    const auto check = make_system_process_check();
    EXPECT_TRUE(*check->responding("vdz_hung_window.exe"));

    SetEvent(stop);
    // The system calls a window hung after about five seconds without taking messages.
    EXPECT_TRUE(eventually([&] { return !*check->responding("vdz_hung_window.exe"); }, 30s));
    CloseHandle(stop);
}

}  // namespace
}  // namespace vudizoda
