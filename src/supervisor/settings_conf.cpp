/*
 * Checks, keeps and rewrites the "key = value" settings text. parse_conf stores every line as it
 * came, then sorts each one through key_value, find_conf_key and the key's refusal function,
 * collecting problems without stopping. ConfFile::value scans the stored lines again on every call
 * and falls back to the key's default. set edits one line in place or appends one, so text()
 * writes back comments and unknown keys unchanged. guard_settings and log_keep_days turn the
 * values into numbers, using the same ranges the refusal functions check.
 */
#include "supervisor/settings_conf.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "base/files.h"
#include "checks/command_run.h"
#include "checks/net_probe.h"

namespace vudizoda {
namespace {

// Space, tab and CR are cut, so files with CRLF line ends parse the same; a blank line gives an
// empty view, for example "  a = 1\r" becomes "a = 1".
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

struct KeyValue {
    std::string_view key;
    std::string_view value;
};

// A setting's line, or nothing for a blank line, a comment or a damaged line (then *damaged).
std::optional<KeyValue> key_value(std::string_view line, bool* damaged) {
    *damaged = false;
    const std::string_view t = trimmed(line);
    if (t.empty() || t.front() == '#') return std::nullopt;
    const auto eq = t.find('=');
    // A line with no '=' or with nothing before it, such as "= 5", is damaged; an empty value
    // ("servers =") is not, and each key's refusal judges it.
    if (eq == std::string_view::npos || trimmed(t.substr(0, eq)).empty()) {
        *damaged = true;
        return std::nullopt;
    }
    // Both views point into the caller's line, which must outlive them.
    return KeyValue{trimmed(t.substr(0, eq)), trimmed(t.substr(eq + 1))};
}

std::optional<int> whole_number(std::string_view value, int low, int high) {
    int n = 0;
    // The whole text must be the number: "10s" or " 10" leave end short or fail, an out-of-int
    // value sets error, and "61" with range 1..60 is refused.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (error != std::errc() || end != value.data() + value.size() || n < low || n > high)
        return std::nullopt;
    return n;
}

std::optional<std::string> days_refusal(std::string_view value) {
    if (whole_number(value, 0, 36500)) return std::nullopt;
    return "a whole number of days from 0 (keep every log) to 36500";
}

std::optional<std::string> in_a_row_refusal(std::string_view value) {
    if (whole_number(value, 1, 100)) return std::nullopt;
    return "a whole number of failed cycles from 1 to 100";
}

// Runs of blanks count as one separator and blank input gives no words: "a  b:80" gives {"a",
// "b:80"}.
std::vector<std::string> words(std::string_view value) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < value.size()) {
        const auto start = value.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        // find_first_of returns npos after the last word; min clamps it to the end.
        const auto end = std::min(value.find_first_of(" \t", start), value.size());
        out.emplace_back(value.substr(start, end - start));
        at = end;
    }
    return out;
}

std::optional<std::string> servers_refusal(std::string_view value) {
    for (const std::string& word : words(value))
        if (!parse_server_address(word))
            return "\"" + word + "\" is neither a host nor host:port with a port from 1 to 65535";
    return std::nullopt;
}

std::optional<std::string> command_refusal(std::string_view value) {
    // An empty command means none and is accepted without being split.
    if (value.empty()) return std::nullopt;
    if (const auto words = command_words(value); !words) return words.error();
    return std::nullopt;
}

std::optional<std::string> timeout_refusal(std::string_view value) {
    if (whole_number(value, 1, 60)) return std::nullopt;
    return "a whole number of seconds from 1 to 60";
}

std::optional<std::string> budget_refusal(std::string_view value) {
    if (whole_number(value, 0, 1000)) return std::nullopt;
    return "a whole number of resets from 0 (no limit) to 1000";
}

}  // namespace

// Built once on first use; find_conf_key returns the first row whose name matches.
const std::vector<ConfKey>& conf_keys() {
    static const std::vector<ConfKey> keys{
        {"log_keep_days",
         "hourly and reset logs older than this many days are deleted; 0 keeps them all", "0",
         days_refusal},
        {"failures_before_reset",
         "failed cycles of a check in a row before it resets the PC; 1 resets on the first", "1",
         in_a_row_refusal},
        {"servers",
         "more servers beside the server check's address, blank-separated; host:port is "
         "checked by a TCP handshake; the check fails only when none answers",
         "", servers_refusal},
        {"check_command",
         "your own check, a command line run without a shell in the program folder before each "
         "feed of the longer intervals; exit status 0 passes",
         "", command_refusal},
        {"check_timeout", "the limit of check_command and repair_command, in seconds", "10",
         timeout_refusal},
        {"repair_command",
         "run once before a reset, with the failing status as its last argument; exit status 0 "
         "means repaired and no reset follows",
         "", command_refusal},
        {"reset_budget_per_day",
         "resets by this program in any 24 hours; past it a failure is said and not reset; 0 "
         "is no limit",
         "0", budget_refusal},
    };
    return keys;
}

const ConfKey* find_conf_key(std::string_view name) {
    for (const ConfKey& k : conf_keys())
        if (name == k.name) return &k;
    return nullptr;
}

ConfFile parse_conf(std::string_view text) {
    ConfFile conf;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        conf.lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (std::size_t i = 0; i < conf.lines.size(); ++i) {
        // Lines are counted from 1; a final '\n' adds no empty line, since the split loop stops at
        // the end of the text.
        const std::string where = std::string(kConfFileName) + " line " + std::to_string(i + 1);
        bool damaged = false;
        const auto kv = key_value(conf.lines[i], &damaged);
        if (damaged) conf.problems.push_back(where + ": not \"key = value\", ignored");
        if (!kv) continue;
        const ConfKey* key = find_conf_key(kv->key);
        if (!key) {
            conf.problems.push_back(where + ": unknown key " + std::string(kv->key) + ", kept");
        } else if (const auto why = key->refusal(kv->value)) {
            conf.problems.push_back(where + ": " + std::string(kv->key) + " = " +
                                    std::string(kv->value) + " refused (" + *why + "), default " +
                                    key->default_value + " used");
        }
    }
    return conf;
}

// The first line with this key whose value passes refusal wins, so a refused line followed by a
// good duplicate gives the later value; a name not in conf_keys gives an empty string.
std::string ConfFile::value(std::string_view name) const {
    const ConfKey* key = find_conf_key(name);
    if (!key) return {};
    for (const std::string& line : lines) {
        bool damaged = false;
        const auto kv = key_value(line, &damaged);
        if (kv && kv->key == name && !key->refusal(kv->value)) return std::string(kv->value);
    }
    return key->default_value;
}

// Only the first line with this key is replaced and later duplicates stay; damaged lines and
// comments never match, and the value is not checked here.
void ConfFile::set(std::string_view name, std::string_view value) {
    const std::string line = std::string(name) + " = " + std::string(value);
    for (std::string& existing : lines) {
        bool damaged = false;
        const auto kv = key_value(existing, &damaged);
        if (kv && kv->key == name) {
            existing = line;
            return;
        }
    }
    lines.push_back(line);
}

std::string ConfFile::text() const {
    std::string out;
    // Every line gets '\n', so a file that lacked a final line end gains one; any CR read stays
    // inside its line.
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

ConfFile read_conf_file(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(fs_path(path), error);
    // A missing file is an empty ConfFile, whose value() gives every default; any other status
    // failure is left to the read below to report.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    constexpr std::size_t kLongest = 1024 * 1024;  // far beyond any hand-written settings
    const Result<std::string> bytes = read_file_bytes(path, kLongest);
    if (!bytes) {
        ConfFile conf;
        conf.problems.push_back(bytes.error() + ", defaults used");
        return conf;
    }
    return parse_conf(*bytes);
}

void write_conf_file(const std::string& path, const ConfFile& conf) {
    replace_file(path, conf.text());
}

GuardSettings guard_settings(const ConfFile& conf) {
    GuardSettings guard;
    // value() has already passed the value through the same range, so value_or is a second guard
    // whose fallbacks equal the defaults in conf_keys.
    guard.failures_before_reset =
        whole_number(conf.value("failures_before_reset"), 1, 100).value_or(1);
    guard.reset_budget_per_day =
        whole_number(conf.value("reset_budget_per_day"), 0, 1000).value_or(0);
    guard.servers = words(conf.value("servers"));
    guard.check_command = conf.value("check_command");
    guard.check_timeout = whole_number(conf.value("check_timeout"), 1, 60).value_or(10);
    guard.repair_command = conf.value("repair_command");
    return guard;
}

int log_keep_days(const ConfFile& conf) {
    return whole_number(conf.value("log_keep_days"), 0, 36500).value_or(0);
}

}  // namespace vudizoda
