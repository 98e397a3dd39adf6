#pragma once

// The one table of the health checks of a full feed cycle: what switches each on, what the
// message box says of it, how metrics and reset records name it. A new check is one row here
// (and its probe).

#include <cstdint>
#include <span>
#include <string_view>

#include "supervisor/settings_file.h"

namespace vudizoda {

enum class CheckId { memory, disk, server, graphics, process, custom };

struct CheckRow {
    CheckId id;
    const char* name;                 // metrics label and reset cause
    std::int16_t Settings::*setting;  // its switch in dog.ini; nullptr: see from_settings_file
    bool from_settings_file;          // on when vudizoda.conf names it (else always on)
    const char* passed_line;          // appended with CR LF when it passed
    const char* failed_line;          // the reset log's first line; nullptr: never resets
    const char* countdown;            // the reset countdown's text; nullptr: stops feeding instead
    bool second_save;                 // the reset log is written again after the countdown
    // The cause in the next start's "last reset" line.
    const char* simplified;
    const char* traditional;
    const char* english;
};

// In the order a full feed cycle runs them: the self-tests, then the switched checks.
std::span<const CheckRow> check_table();
const CheckRow& check_row(CheckId id);
// The row of a metrics label or reset cause; nullptr for none.
const CheckRow* check_named(std::string_view name);

// Checks run only in a full cycle (intervals above 5 s), each when its switch is on; one of
// the settings file is on when command_set says it is configured there.
bool full_feed_cycle(const Settings& s);
bool check_enabled(const CheckRow& row, const Settings& s, bool command_set = false);

// The feed intervals there are; any other value in dog.ini is read as 60.
std::int16_t known_feed_interval(std::int16_t seconds);

}  // namespace vudizoda
