/*
 * Scans a computer's log folder for reset logs named rstMM-DD-YYYY-hh-mm-ss.log, finds in each the
 * first check's failed line it holds, counts them by cause and keeps the newest by write time. The
 * folder's other logs (last3min.log and log*.log) only supply their newest write time, which
 * decides whether the newest reset log ended the last run. The kCauses table ties the searched
 * line to a cause's name and to its texts for the bilingual message line.
 */
#include "supervisor/reset_history.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <system_error>

#include "base/ansi_text.h"
#include "base/files.h"
#include "log/message_lines.h"

namespace vudizoda {
namespace fs = std::filesystem;
namespace {

struct Cause {
    const char* name;
    const char* line;  // what the reset sequence or the disk test writes first
    const char* simplified;
    const char* traditional;
    const char* english;
};

// Order matters: reset_cause_of returns the first row whose line the log holds, so a log holding
// two causes' lines counts for the earlier row here.
const Cause kCauses[] = {
    {"server", lines::server_failed, "服务器连接失败", "伺服器連接失敗", "server connection failed"},
    {"graphics", lines::graphics_failed, "显卡丢失", "顯示卡遺失", "graphics card lost"},
    {"process", lines::process_failed, "进程丢失或无响应", "進程遺失或無回應",
     "process lost or not responding"},
    {"disk", lines::disk_error, "磁盘读写有误", "磁碟讀寫有誤", "disk error"},
};

// rstMM-DD-YYYY-hh-mm-ss.log
const std::regex& reset_name() {
    // Groups 1 to 6 are month, day, year, hour, minute and second; read_reset_history reorders
    // them as m[3]-m[1]-m[2] m[4]:m[5]:m[6].
    static const std::regex name("rst(\\d\\d)-(\\d\\d)-(\\d{4})-(\\d\\d)-(\\d\\d)-(\\d\\d)\\.log");
    return name;
}

}  // namespace

std::string reset_time_text(const LocalTime& t) {
    char text[32];
    // Each field is zero-padded: hour 7 and minute 5 give "07:05".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return text;
}

std::string reset_cause_of(std::string_view log_bytes) {
    for (const Cause& cause : kCauses)
        if (log_bytes.find(to_ansi(cause.line)) != std::string_view::npos) return cause.name;
    return {};
}

ResetHistory read_reset_history(const std::string& machine_folder) {
    ResetHistory history;
    std::error_code ec;
    // The file clock's epoch may lie after every file's time: start from its least value.
    fs::file_time_type newest_reset = fs::file_time_type::min();
    fs::file_time_type newest_other = fs::file_time_type::min();
    bool any_other = false;
    // With the error_code overload, a missing or unreadable folder yields the end iterator, so the
    // loop never runs and the history stays empty.
    for (const auto& entry : fs::directory_iterator(fs_path(machine_folder), ec)) {
        const std::u8string utf8 = entry.path().filename().u8string();
        const std::string name(utf8.begin(), utf8.end());
        std::error_code time_error;
        const fs::file_time_type written = entry.last_write_time(time_error);
        // A file whose write time cannot be read is skipped entirely, neither as a reset log nor
        // as another log.
        if (time_error) continue;
        std::smatch m;
        if (!std::regex_match(name, m, reset_name())) {
            // Only the newest write time of these logs is kept, for the comparison after the loop.
            if (name == "last3min.log" || (name.starts_with("log") && name.ends_with(".log"))) {
                any_other = true;
                newest_other = std::max(newest_other, written);
            }
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        // A file that cannot be opened reads as no bytes, hence no cause, and is skipped below.
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        const std::string cause = reset_cause_of(bytes);
        if (cause.empty()) continue;
        ++history.requests[cause];
        // Ties in write time go to the greater name, so the newest does not depend on the
        // directory's order.
        if (!history.newest || written > newest_reset ||
            (written == newest_reset && name > history.newest->file_name)) {
            newest_reset = written;
            history.newest = ResetRecord{cause,
                                         m[3].str() + "-" + m[1].str() + "-" + m[2].str() + " " +
                                             m[4].str() + ":" + m[5].str() + ":" + m[6].str(),
                                         name};
        }
    }
    // Equal times count as not ended: the reset log must be strictly newer than the newest other
    // log, unless there is no other log.
    history.newest_ended_last_run = history.newest && (!any_other || newest_reset > newest_other);
    return history;
}

std::string last_reset_line(const ResetRecord& record, int language_code) {
    // Language code 3 picks the traditional script; any other code picks the simplified one.
    const bool traditional = language_code == 3;
    for (const Cause& cause : kCauses) {
        if (record.cause != cause.name) continue;
        return std::string(traditional ? "上次由本程式重啟：" : "上次由本程序重启：") +
               (traditional ? cause.traditional : cause.simplified) +
               "/Last reset by this program: " + cause.english + ", " + record.time + ", " +
               record.file_name;
    }
    // A record whose cause matches no row gives an empty line.
    return {};
}

}  // namespace vudizoda
