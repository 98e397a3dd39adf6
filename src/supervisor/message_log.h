#pragma once

// The message box: its text, which is also what the log files hold, and the rule for what
// goes wrong without ending the program — said once, in the box and on stderr, with what
// failed and that feeding goes on, and again only when the words change.

#include <map>
#include <string>

#include "base/clock.h"
#include "base/result.h"
#include "base/stderr_line.h"
#include "log/log_files.h"

namespace vudizoda {

class SupervisorView;

class MessageLog {
public:
    explicit MessageLog(SupervisorView& view) : m_view(view) {}

    const std::string& text() const { return m_text; }
    void append(const std::string& piece);
    void append_line(const std::string& line);  // line + CR LF
    void replace(const std::string& text);

    // A failure that a reset cannot mend (a file, a folder, a share, a query): one line, the
    // topic, the reason and that feeding goes on. An ok status ends it, so the next failure
    // is news again. key tells apart causes said with the same topic (default: the topic).
    void report(const std::string& topic, const Status& status, const std::string& key = {});
    // A line said in the box and on stderr every time.
    void say(const std::string& line);

    // The box into a log file of this kind, at time t. Lines that reached no file stay in the
    // box for the next one that can be written; a written hourly log starts the box afresh
    // with its save mark, a written reset log empties it. A failed copy does not keep lines.
    bool write_log(const LogPlace& place, LogKind kind, const LocalTime& t);

private:
    SupervisorView& m_view;
    std::string m_text;
    std::map<std::string, std::string> m_reported;  // topic -> the words last said
};

// The line a report gives: "<topic>: <reason>，继续喂狗/feeding goes on".
std::string reported_line(const std::string& topic, const std::string& reason);

// One line on stderr, where a service's journal keeps it, at warning priority unless told.
void to_stderr(const std::string& line, Priority priority = Priority::warning);

}  // namespace vudizoda
