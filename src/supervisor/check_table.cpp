/*
 * Defines the fixed table of health checks and the rules for when each one runs. Rows are looked
 * up by position, by name, or all together. Whether a check runs depends on the feed interval, the
 * check's switch in Settings, or the command_set flag for the custom check. Feed intervals outside
 * the known set fall back to 60 seconds.
 */
#include "supervisor/check_table.h"

#include "log/message_lines.h"

namespace vudizoda {
namespace {

// Row order must follow CheckId's enumerators, since check_row indexes this array by the enum's
// value. It is also the order the cycle runs the checks in.
const CheckRow kChecks[] = {
    {CheckId::memory, "memory", nullptr, false, lines::memory_ok, nullptr, nullptr, false,
     "内存有误", "記憶體有誤", "memory error"},
    {CheckId::disk, "disk", nullptr, false, lines::disk_ok, lines::disk_error, nullptr, false,
     "磁盘读写有误", "磁碟讀寫有誤", "disk error"},
    {CheckId::server, "server", &Settings::server_check, false, lines::server_ok,
     lines::server_failed, lines::server_countdown, false, "服务器连接失败", "伺服器連接失敗",
     "server connection failed"},
    {CheckId::graphics, "graphics", &Settings::graphics_check, false, lines::graphics_ok,
     lines::graphics_failed, lines::graphics_countdown, false, "显卡丢失", "顯示卡遺失",
     "graphics card lost"},
    {CheckId::process, "process", &Settings::process_check, false, lines::process_ok,
     lines::process_failed, lines::process_countdown, true, "进程丢失或无响应", "進程遺失或無回應",
     "process lost or not responding"},
    {CheckId::custom, "custom", nullptr, true, "自定义检查正常/custom check OK...",
     "自定义检查失败，准备重启/custom check failed, ready to reset",
     "自定义检查失败，5秒后重启/custom check failed, reset 5 sec later... ", false,
     "自定义检查失败", "自訂檢查失敗", "custom check failed"},
};

}  // namespace

std::span<const CheckRow> check_table() { return kChecks; }

const CheckRow& check_row(CheckId id) { return kChecks[static_cast<int>(id)]; }

const CheckRow* check_named(std::string_view name) {
    for (const CheckRow& row : kChecks)
        if (name == row.name) return &row;
    return nullptr;
}

// Of the known intervals, only 5 seconds is a short cycle; 60, 180 and 300 run checks.
bool full_feed_cycle(const Settings& s) { return s.feed_interval > 5; }

bool check_enabled(const CheckRow& row, const Settings& s, bool command_set) {
    if (!full_feed_cycle(s)) return false;
    // The custom row ignores Settings entirely and follows command_set alone.
    if (row.from_settings_file) return command_set;
    // Memory and disk have no switch, so they run in every full cycle. A switched check runs only
    // when its value is exactly 1.
    return row.setting == nullptr || s.*row.setting == 1;
}

std::int16_t known_feed_interval(std::int16_t seconds) {
    switch (seconds) {
        case 5:
        case 60:
        case 180:
        case 300:
            return seconds;
        // Any unknown value, such as 0 or 120, is read as 60.
        default:
            return 60;
    }
}

}  // namespace vudizoda
