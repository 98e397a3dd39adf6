#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "checks/process_parts.h"

namespace vudizoda {

// How long a window may take to answer a ping. It matches the five seconds after which
// Windows and the common window managers call a window hung, so a program that is busy for
// a moment is not taken for a hung one; a healthy window answers in milliseconds, so the
// tick only waits this long when something is already wrong.
inline constexpr std::chrono::milliseconds window_answer_bound{5000};

// Asks windows on an X11 display through _NET_WM_PING. An empty display name means the one
// in DISPLAY. Without a display that can be reached no window is found not responding.
std::unique_ptr<WindowProber> make_xcb_window_prober(
    std::string display = {}, std::chrono::milliseconds bound = window_answer_bound);

// The windows of these processes that take part in the ping protocol, as X11 window ids.
std::vector<std::uint32_t> find_ping_windows(const std::string& display,
                                             const std::vector<std::int64_t>& pids);

}  // namespace vudizoda
