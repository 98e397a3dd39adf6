#include "log/log_text.h"

#include <cstdio>

namespace vudizoda {
namespace {

// Three numbers, two digits each (the year of a date four), joined by sep. Built by hand so
// the system's locale never changes the log's format.
std::string join3(int a, int b, int c, char sep, bool four_digit_last) {
    char buf[32];
    std::snprintf(buf, sizeof buf, four_digit_last ? "%02d%c%02d%c%04d" : "%02d%c%02d%c%02d", a,
                  sep, b, sep, c);
    return buf;
}

}  // namespace

std::string date_text(const LocalTime& t) { return join3(t.month, t.day, t.year, '-', true); }

std::string time_text(const LocalTime& t, char separator) {
    return join3(t.hour, t.minute, t.second, separator, false);
}

std::string date_time_text(const LocalTime& t) { return date_text(t) + " " + time_text(t); }

std::string iso_date_time_text(const LocalTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d ", t.year, t.month, t.day);
    return buf + time_text(t);
}

}  // namespace vudizoda
