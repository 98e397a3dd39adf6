/*
 * Converts a time_t to local broken-down time with localtime_s.
 */
#include "base/clock.h"

namespace vudizoda {

std::tm local_tm(std::time_t t) {
    std::tm tm{};
    localtime_s(&tm, &t);
    return tm;
}

}  // namespace vudizoda
