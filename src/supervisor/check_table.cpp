#include "supervisor/check_table.h"

#include "log/message_lines.h"

namespace vudizoda {
namespace {

const CheckRow kChecks[] = {
    {CheckId::memory, "memory", nullptr, lines::memory_ok, nullptr, nullptr, false, "内存有误",
     "記憶體有誤", "memory error"},
    {CheckId::disk, "disk", nullptr, lines::disk_ok, lines::disk_error, nullptr, false,
     "磁盘读写有误", "磁碟讀寫有誤", "disk error"},
    {CheckId::server, "server", &Settings::server_check, lines::server_ok, lines::server_failed,
     lines::server_countdown, false, "服务器连接失败", "伺服器連接失敗",
     "server connection failed"},
    {CheckId::graphics, "graphics", &Settings::graphics_check, lines::graphics_ok,
     lines::graphics_failed, lines::graphics_countdown, false, "显卡丢失", "顯示卡遺失",
     "graphics card lost"},
    {CheckId::process, "process", &Settings::process_check, lines::process_ok,
     lines::process_failed, lines::process_countdown, true, "进程丢失或无响应", "進程遺失或無回應",
     "process lost or not responding"},
};

}  // namespace

std::span<const CheckRow> check_table() { return kChecks; }

const CheckRow& check_row(CheckId id) { return kChecks[static_cast<int>(id)]; }

const CheckRow* check_named(std::string_view name) {
    for (const CheckRow& row : kChecks)
        if (name == row.name) return &row;
    return nullptr;
}

bool full_feed_cycle(const Settings& s) { return s.feed_interval > 5; }

bool check_enabled(const CheckRow& row, const Settings& s) {
    return full_feed_cycle(s) && (row.setting == nullptr || s.*row.setting == 1);
}

std::int16_t known_feed_interval(std::int16_t seconds) {
    switch (seconds) {
        case 5:
        case 60:
        case 180:
        case 300:
            return seconds;
        default:
            return 60;
    }
}

}  // namespace vudizoda
