#pragma once

// vudizoda.conf, beside dog.ini: the settings dog.ini has no record for. UTF-8 text, one
// "key = value" a line, "#" starts a comment line. Reading never ends the program: a damaged
// line is reported and ignored, an unknown key reported and kept, a bad value reported and
// its key's default used. A change rewrites only its key's line, so comments and keys this
// version does not know survive.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "supervisor/guard_settings.h"

namespace vudizoda {

inline constexpr const char* kConfFileName = "vudizoda.conf";

// One known key. A new setting is one row of conf_keys().
struct ConfKey {
    const char* name;
    const char* meaning;        // for --show and the manual
    const char* default_value;  // what an absent key means
    // The reason a value is refused; nothing when it is good.
    std::optional<std::string> (*refusal)(std::string_view value);
};
const std::vector<ConfKey>& conf_keys();
const ConfKey* find_conf_key(std::string_view name);

struct ConfFile {
    std::vector<std::string> lines;  // as read, without line ends: rewritten as they were
    std::vector<std::string> problems;

    // The key's good value from the file, else its default.
    std::string value(std::string_view key) const;
    // Sets a known key's line (the first one if the file has several), or appends one.
    void set(std::string_view key, std::string_view value);
    std::string text() const;
};

ConfFile parse_conf(std::string_view text);

// A missing file is an empty one; one that cannot be read is a problem, not an error.
ConfFile read_conf_file(const std::string& path);

// Through replace_file; throws FileError.
void write_conf_file(const std::string& path, const ConfFile& conf);

// failures_before_reset, reset_budget_per_day and servers.
GuardSettings guard_settings(const ConfFile& conf);

// log_keep_days: 0 keeps every log.
int log_keep_days(const ConfFile& conf);

}  // namespace vudizoda
