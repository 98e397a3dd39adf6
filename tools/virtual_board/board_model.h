#pragma once

// The board as a state machine: it is fed the bytes that came off the wire and the time, and
// answers with what happened. No I/O and no clock of its own, so tests drive it with fake time.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vudizoda {

enum class FeedMode { serial, hdd, serial_hdd };
enum class ResetStyle { normal, power_cut };

struct BoardSettings {
    bool on = true;
    FeedMode mode = FeedMode::serial_hdd;
    int reset_seconds = 15 * 60;
    ResetStyle style = ResetStyle::normal;

    bool operator==(const BoardSettings&) const = default;
};

struct BoardState {
    BoardSettings settings;
    std::optional<long long> left_seconds;  // empty while no countdown runs
};

enum class BoardEventKind {
    command,   // a complete command arrived
    run_out,   // the countdown ran out and the board acted
    power_on,  // a timed power-off is over
};

struct BoardEvent {
    BoardEventKind kind = BoardEventKind::command;
    std::vector<std::uint8_t> bytes;  // the command as received; empty for the other kinds
    std::string meaning;
    BoardState state;  // after the event
};

// How a reset time reads: "15 min", "21 s".
std::string reset_time_text(int seconds);

// Time since any fixed start; only differences matter.
using BoardTime = std::chrono::milliseconds;

class VirtualBoard {
public:
    explicit VirtualBoard(BoardTime now, int reset_seconds = 15 * 60);

    // Bytes in whatever pieces the port delivered them; one event per complete command, after
    // any event that time passing had already made due.
    std::vector<BoardEvent> receive(std::span<const std::uint8_t> bytes, BoardTime now);

    // What the board does on its own by `now`: end a timed power-off, act on a run-out countdown.
    std::vector<BoardEvent> advance(BoardTime now);

    BoardState state(BoardTime now) const;
    const BoardSettings& stored() const { return m_stored; }

private:
    std::optional<BoardEvent> take_byte(std::uint8_t byte, BoardTime now);
    std::optional<BoardEvent> take_power_off_byte(std::uint8_t byte, BoardTime now);
    std::string apply_command(std::uint8_t byte, BoardTime now);
    std::string apply_setting(std::uint8_t byte, BoardTime now);
    bool counting() const;
    void restart_countdown(BoardTime now);
    BoardEvent event(BoardEventKind kind, std::vector<std::uint8_t> bytes, std::string meaning,
                     BoardTime now) const;

    BoardSettings m_settings;
    BoardSettings m_stored;
    BoardTime m_deadline;
    std::optional<BoardTime> m_power_on_at;
    bool m_hdd_led_test = false;
    std::optional<std::vector<std::uint8_t>> m_power_off;  // a timed power-off being collected
};

}  // namespace vudizoda
