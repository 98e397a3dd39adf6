#pragma once

// The message box's fixed texts. Each is used exactly as it stands, blanks and full-width
// commas included; the caller adds the line end.
namespace vudizoda::lines {

inline constexpr const char* start = "开始记录log... ";
inline constexpr const char* clock_prefix = "现在时间：";
inline constexpr const char* feed_command = "发出喂狗指令/feed dog command... ";
inline constexpr const char* feed_command_end =
    "\n\r\n\r";  // LF CR LF CR, as the board log always had
inline constexpr const char* feed_done = "喂狗成功/Feed dog Successful ";
inline constexpr const char* memory_ok = "内存测试/Memory test OK...";
inline constexpr const char* disk_ok = "磁盘测试/Disk test OK...";
inline constexpr const char* disk_error = "磁盘读写有误(disk error)";
inline constexpr const char* ping_middle = "  ping ";
inline constexpr const char* server_ok = "服务器连接正常/Server connection OK...";
inline constexpr const char* server_failed =
    "服务器连接失败，准备重启/Server connection failed, ready to reset";
inline constexpr const char* server_countdown =
    "服务器连接失败，5秒后重启(Server connection failed,reset 5 sec later)... ";
inline constexpr const char* graphics_ok = "显卡数目正常/graphics card OK...";
inline constexpr const char* graphics_failed =
    "显卡丢失，准备重启/Graphics card lost! ready to reset";
inline constexpr const char* graphics_countdown =
    "显卡丢失/Graphics card lost! reset 5 sec later... ";
inline constexpr const char* process_ok = "进程运作正常/process OK!...";
inline constexpr const char* process_failed = "进程丢失，准备重启/process lost! ready to reset";
inline constexpr const char* process_countdown =
    "进程丢失或无响应，5秒后重启/process lost!reset 5 sec later... ";
inline constexpr const char* save_mark = "save log time:";

}  // namespace vudizoda::lines
