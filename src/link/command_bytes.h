#pragma once

#include <cstdint>

// The board's command bytes. Every command is one byte written to the board's serial port;
// the board never answers.
namespace vudizoda::cmd {

inline constexpr std::uint8_t power_off_timed = 0x01;  // + ten ASCII digits of minutes
inline constexpr std::uint8_t dog_on = 0x02;
inline constexpr std::uint8_t dog_off = 0x05;
inline constexpr std::uint8_t mode_usb = 0x07;
inline constexpr std::uint8_t mode_hdd = 0x0A;
inline constexpr std::uint8_t mode_usb_hdd = 0x0C;
inline constexpr std::uint8_t reset_2min = 0x0D;
inline constexpr std::uint8_t reset_5min = 0x0E;
inline constexpr std::uint8_t reset_10min = 0x11;
inline constexpr std::uint8_t reset_15min = 0x14;
inline constexpr std::uint8_t reset_30min = 0x19;
inline constexpr std::uint8_t reset_45min = 0x1B;
inline constexpr std::uint8_t reset_seconds_base = 0x40;  // 0x48..0x7C: 64 + 8..60 seconds
inline constexpr std::uint8_t style_normal = 0x15;
inline constexpr std::uint8_t style_power_cut = 0x1E;
inline constexpr std::uint8_t reset_now = 0x20;
inline constexpr std::uint8_t test_hdd_led = 0x21;
inline constexpr std::uint8_t test_power_cut = 0x24;
inline constexpr std::uint8_t feed = 0x30;
inline constexpr std::uint8_t store = 0x31;

}  // namespace vudizoda::cmd
