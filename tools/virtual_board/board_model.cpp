/*
 * Models the watchdog board as a state machine driven by received bytes and a millisecond time.
 * receive first lets time pass through advance, then hands each byte to take_byte, which either
 * collects the multi-byte timed power-off or applies a one-byte command through apply_command and
 * apply_setting. The shared state is the live settings, a stored copy, the countdown deadline and
 * a pending power-on time, and commands that affect the countdown move the deadline through
 * restart_countdown. Every outcome comes back as a BoardEvent that carries the state as it is
 * right after the event.
 */
#include "virtual_board/board_model.h"

#include <utility>

#include "link/command_bytes.h"

namespace vudizoda {
namespace {

constexpr std::size_t kPowerOffLength = 11;  // 0x01 and ten ASCII digits of minutes
// Reset times in seconds take one byte each, reset_seconds_base plus the count, accepted only for
// 8 to 60 seconds; base + 21 gives 21 s.
constexpr int kFirstSecondsByte = cmd::reset_seconds_base + 8;
constexpr int kLastSecondsByte = cmd::reset_seconds_base + 60;

std::string action_text(ResetStyle style) {
    return style == ResetStyle::normal ? "press reset" : "cut power 6 s, power on again";
}

// Fixed bytes give 2 to 45 minutes, then the seconds range is tried; any other byte gives empty,
// which apply_setting reports as an unknown command.
std::optional<int> reset_time_of(std::uint8_t byte) {
    switch (byte) {
        case cmd::reset_2min:
            return 2 * 60;
        case cmd::reset_5min:
            return 5 * 60;
        case cmd::reset_10min:
            return 10 * 60;
        case cmd::reset_15min:
            return 15 * 60;
        case cmd::reset_30min:
            return 30 * 60;
        case cmd::reset_45min:
            return 45 * 60;
        default:
            break;
    }
    if (byte >= kFirstSecondsByte && byte <= kLastSecondsByte)
        return byte - cmd::reset_seconds_base;
    return std::nullopt;
}

// Reads the digits as decimal minutes; any non-digit makes the whole value empty, and ten digits
// at most reach 9999999999, which fits in long long.
std::optional<long long> minutes_of(std::span<const std::uint8_t> digits) {
    long long minutes = 0;
    for (std::uint8_t d : digits) {
        if (d < '0' || d > '9') return std::nullopt;
        minutes = minutes * 10 + (d - '0');
    }
    return minutes;
}

std::string hex_byte(std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    return {'0', 'x', kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

}  // namespace

std::string reset_time_text(int seconds) {
    // Only whole minutes of at least one minute read as minutes: 900 gives "15 min", 90 gives "90
    // s", 0 gives "0 s".
    if (seconds >= 60 && seconds % 60 == 0) return std::to_string(seconds / 60) + " min";
    return std::to_string(seconds) + " s";
}

VirtualBoard::VirtualBoard(BoardTime now, int reset_seconds) {
    m_settings.reset_seconds = reset_seconds;
    // The stored copy starts equal to the live settings, so stored() only differs once a setting
    // changes without a store command.
    m_stored = m_settings;
    restart_countdown(now);
}

std::vector<BoardEvent> VirtualBoard::receive(std::span<const std::uint8_t> bytes, BoardTime now) {
    // advance runs first, so a run-out already due before these bytes is reported ahead of them
    // and a feed in the same read cannot undo it.
    std::vector<BoardEvent> events = advance(now);
    for (std::uint8_t byte : bytes)
        if (auto e = take_byte(byte, now)) events.push_back(std::move(*e));
    return events;
}

std::vector<BoardEvent> VirtualBoard::advance(BoardTime now) {
    std::vector<BoardEvent> events;
    // Power-on is checked before run-out; after a timed power-off the deadline lies reset_seconds
    // past power-on, so when both are due the events come in the order they happened.
    if (m_power_on_at && now >= *m_power_on_at) {
        m_power_on_at.reset();
        events.push_back(
            event(BoardEventKind::power_on, {}, "power on again after timed power-off", now));
    }
    // At most one run-out per call, and the new countdown starts from now, not from the old
    // deadline, so a long gap between calls yields one run-out, not several.
    if (counting() && now >= m_deadline) {
        // The PC restarts, so a new countdown begins from the moment the board acted.
        restart_countdown(now);
        events.push_back(event(BoardEventKind::run_out, {},
                               "countdown ran out: " + action_text(m_settings.style), now));
    }
    return events;
}

BoardState VirtualBoard::state(BoardTime now) const {
    BoardState s{m_settings, std::nullopt};
    if (counting()) {
        const long long ms = (m_deadline - now).count();
        // Rounds the remaining milliseconds up to whole seconds: 1 ms left shows 1, 1000 shows 1,
        // 1001 shows 2; once past the deadline it shows 0 until advance acts.
        s.left_seconds = ms > 0 ? (ms + 999) / 1000 : 0;
    }
    return s;
}

std::optional<BoardEvent> VirtualBoard::take_byte(std::uint8_t byte, BoardTime now) {
    // While a power-off is being collected, every byte, even one that is a command on its own, is
    // taken as part of it.
    if (m_power_off) return take_power_off_byte(byte, now);
    if (byte == cmd::power_off_timed) {
        // The command byte itself starts the collection, so the event later carries all eleven
        // bytes as received.
        m_power_off.emplace(1, byte);
        return std::nullopt;
    }
    std::string meaning = apply_command(byte, now);
    return event(BoardEventKind::command, {byte}, std::move(meaning), now);
}

// The timed power-off is the one command longer than a byte; its pieces may come in several reads.
std::optional<BoardEvent> VirtualBoard::take_power_off_byte(std::uint8_t byte, BoardTime now) {
    m_power_off->push_back(byte);
    if (m_power_off->size() < kPowerOffLength) return std::nullopt;

    // Moved out and reset before parsing, so the next byte starts a new command whether or not the
    // digits are valid.
    std::vector<std::uint8_t> bytes = std::move(*m_power_off);
    m_power_off.reset();
    const auto minutes = minutes_of(std::span(bytes).subspan(1));
    std::string meaning = "timed power-off not understood (wants ten ASCII digits): ignored";
    if (minutes) {
        // E.g. 5 minutes with a reset time of 900 s at time t: power-on at t + 300 s, deadline at
        // t + 1200 s, so the countdown resumes a full reset time after power returns.
        m_power_on_at = now + std::chrono::minutes(*minutes);
        m_deadline = *m_power_on_at + std::chrono::seconds(m_settings.reset_seconds);
        meaning = "timed power-off: off for " + std::to_string(*minutes) + " minutes";
    }
    return event(BoardEventKind::command, std::move(bytes), std::move(meaning), now);
}

std::string VirtualBoard::apply_command(std::uint8_t byte, BoardTime now) {
    const std::string action = action_text(m_settings.style);
    switch (byte) {
        case cmd::feed:
            restart_countdown(now);
            return "feed";
        case cmd::store:
            // Only copies live settings into the stored copy; nothing here copies them back.
            m_stored = m_settings;
            return "stored";
        case cmd::reset_now:
            restart_countdown(now);
            return "reset now: " + action;
        case cmd::test_hdd_led:
            // Toggles the flag and leaves the countdown untouched.
            m_hdd_led_test = !m_hdd_led_test;
            return m_hdd_led_test ? "HDD LED wiring test on" : "HDD LED wiring test off";
        case cmd::test_power_cut:
            restart_countdown(now);
            return "power-cut wiring test: cut power 6 s, power on again";
        default:
            return apply_setting(byte, now);
    }
}

// Settings take effect at once. A new switch, feed mode or reset time starts the countdown afresh,
// so the new reset time is what the PC gets from here on.
std::string VirtualBoard::apply_setting(std::uint8_t byte, BoardTime now) {
    std::string meaning;
    switch (byte) {
        case cmd::dog_on:
            m_settings.on = true;
            meaning = "watchdog on";
            break;
        case cmd::dog_off:
            m_settings.on = false;
            meaning = "watchdog off";
            break;
        case cmd::mode_usb:
            m_settings.mode = FeedMode::serial;
            meaning = "feed mode: serial port";
            break;
        case cmd::mode_hdd:
            m_settings.mode = FeedMode::hdd;
            meaning = "feed mode: HDD LED";
            break;
        case cmd::mode_usb_hdd:
            m_settings.mode = FeedMode::serial_hdd;
            meaning = "feed mode: serial port + HDD LED";
            break;
        case cmd::style_normal:
            m_settings.style = ResetStyle::normal;
            // Style changes return directly and skip restart_countdown, so the running countdown
            // keeps its deadline.
            return "reset style: normal";
        case cmd::style_power_cut:
            m_settings.style = ResetStyle::power_cut;
            return "reset style: power cut";
        default:
            const auto seconds = reset_time_of(byte);
            // An unknown byte returns before the restart, leaving settings and countdown as they
            // were.
            if (!seconds) return "unknown command " + hex_byte(byte);
            m_settings.reset_seconds = *seconds;
            meaning = "reset time " + reset_time_text(*seconds);
    }
    // Uses the new reset time: a 2-minute byte at time t puts the deadline at t + 120 s.
    restart_countdown(now);
    return meaning;
}

// A real board in an HDD mode is also fed by disk activity, which we cannot see: HDD-only never
// runs out here, and serial+HDD runs out like serial.
bool VirtualBoard::counting() const { return m_settings.on && m_settings.mode != FeedMode::hdd; }

void VirtualBoard::restart_countdown(BoardTime now) {
    m_deadline = now + std::chrono::seconds(m_settings.reset_seconds);
}

BoardEvent VirtualBoard::event(BoardEventKind kind, std::vector<std::uint8_t> bytes,
                               std::string meaning, BoardTime now) const {
    // State is taken at now after the change, so left_seconds already reflects a restarted
    // deadline.
    return BoardEvent{kind, std::move(bytes), std::move(meaning), state(now)};
}

}  // namespace vudizoda
