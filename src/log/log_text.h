#pragma once

#include <string>

#include "base/clock.h"

namespace vudizoda {

inline constexpr const char* kCrLf = "\r\n";

// 01-01-2018, whatever the system's locale.
std::string date_text(const LocalTime& t);
// 08:30:45, 24-hour clock; the log files' names take "-" between the numbers.
std::string time_text(const LocalTime& t, char separator = ':');
// date text + " " + time text
std::string date_time_text(const LocalTime& t);
// 2018-01-01 08:30:45: the reset records' local time, sorting as it reads.
std::string iso_date_time_text(const LocalTime& t);

}  // namespace vudizoda
