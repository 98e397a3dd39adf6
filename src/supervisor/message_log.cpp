#include "supervisor/message_log.h"

#include "log/log_text.h"
#include "log/message_lines.h"
#include "supervisor/supervisor.h"

namespace vudizoda {

void MessageLog::append(const std::string& piece) {
    m_text += piece;
    m_view.message_appended(piece);
}

void MessageLog::append_line(const std::string& line) { append(line + kCrLf); }

void MessageLog::replace(const std::string& text) {
    m_text = text;
    m_view.message_replaced(m_text);
}

std::string reported_line(const std::string& topic, const std::string& reason) {
    return topic + ": " + reason + "，继续喂狗/feeding goes on";
}

// A closed stderr (the journal restarted, a pipe gone) must not stop the feeding: the write
// only fails (SIGPIPE is ignored at start), and the next line tries again.
void to_stderr(const std::string& line, Priority priority) {
    stderr_line(priority, "vudizoda: " + line);
}

void MessageLog::report(const std::string& topic, const Status& status, const std::string& key) {
    const std::string& cause = key.empty() ? topic : key;
    if (status) {
        m_reported.erase(cause);
        return;
    }
    const std::string line = reported_line(topic, status.error());
    auto [it, fresh] = m_reported.try_emplace(cause, line);
    if (!fresh && it->second == line) return;
    it->second = line;
    say(line);
}

void MessageLog::say(const std::string& line) {
    to_stderr(line);
    append_line(line);
}

bool MessageLog::write_log(const LogPlace& place, LogKind kind, const LocalTime& t) {
    const LogWritten written = write_log_file(place, kind, t, m_text);
    if (written.file && kind == LogKind::hourly) {
        replace(std::string());
        append(std::string(lines::save_mark) + date_time_text(t) + kCrLf);
    } else if (written.file && kind == LogKind::reset) {
        replace(std::string());
    }
    // Per kind: an hourly log's name changes every hour, last3min's never.
    const char* topic = "log保存失败/log save failed";
    const char* key = kind == LogKind::hourly  ? "hourly log"
                      : kind == LogKind::reset ? "reset log"
                                               : "last3min log";
    report(topic, written.file, key);
    if (written.file) report(topic, written.copy, std::string(key) + " copy");
    return static_cast<bool>(written.file);
}

}  // namespace vudizoda
