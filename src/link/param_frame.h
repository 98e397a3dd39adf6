#pragma once

#include <cstdint>
#include <functional>

#include "base/clock.h"
#include "base/messages.h"
#include "link/command_bytes.h"
#include "link/serial_port.h"

namespace vudizoda {

// The board's own configuration as the four bytes that program it. Every field holds one of
// the command bytes; the board stores them when 0x31 follows.
struct ParamFrame {
    std::uint8_t dog_switch = cmd::dog_on;         // field 1
    std::uint8_t feed_mode = cmd::mode_usb_hdd;    // field 2
    std::uint8_t reset_time = cmd::reset_15min;    // field 3
    std::uint8_t reset_style = cmd::style_normal;  // field 4

    bool operator==(const ParamFrame&) const = default;
};

// Field 3 for a custom reset time of 8 to 60 seconds.
constexpr std::uint8_t reset_seconds_byte(int seconds) {
    return static_cast<std::uint8_t>(cmd::reset_seconds_base + seconds);
}

inline constexpr const char* kSendParametersReady =
    "准备发送设置到看门狗... "
    "闪灯有效，时间几秒，参数保存在狗内断电移走仍有效(Ready to send to the watchdog... The flash "
    "is "
    "valid, the time is a few seconds, the parameter is saved in the dog and it is still valid.)";
inline constexpr const char* kSendParametersDone = "发送成功";

using ByteSender = std::function<void(std::uint8_t)>;

// Announces, sends fields 1, 2, 4, 3 (the board wants the style before the time), waits a
// second, commits with 0x31 and says so. "Done" only means every write returned: the board
// never answers.
void send_parameters(const ParamFrame& frame, Messages& messages, Sleeper& sleeper,
                     const ByteSender& send);

// The same over the serial port directly, one open-write-close cycle per byte.
void send_parameters(const ParamFrame& frame, SerialPort& port, Sleeper& sleeper,
                     Messages& messages);

}  // namespace vudizoda
