#pragma once

// The board counts its reset time from each feed byte. At an interval of n seconds the next
// byte is written n + 2 s after the last one (n ticks, then the port's second before the
// write, after the second the last one kept the port), and the checks before a feed of the
// longer intervals add to that. A feed comes well inside a reset time when that leaves at
// least a second to spare.

namespace vudizoda {

inline constexpr int kFeedByteSeconds = 2;
inline constexpr int kSpareSeconds = 1;

// The next feed byte's latest time after the last one, in milliseconds.
constexpr long long feed_gap_ms(int interval, long long checks_ms = 0) {
    return (interval + kFeedByteSeconds) * 1000LL + checks_ms;
}

// What is left of the reset time once such a feed came with its second to spare, in
// milliseconds; below 0 when it does not.
constexpr long long spare_ms(int interval, int reset_time, long long checks_ms = 0) {
    return reset_time * 1000LL - kSpareSeconds * 1000LL - feed_gap_ms(interval, checks_ms);
}

constexpr bool feeds_well_inside(int interval, int reset_time, long long checks_ms = 0) {
    return spare_ms(interval, reset_time, checks_ms) >= 0;
}

}  // namespace vudizoda
