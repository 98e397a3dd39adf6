#pragma once

// One run of the schedule: what it decides from the table, the day and the time (plain data,
// no window), and carrying that out on the board and in the message box.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/result.h"
#include "link/serial_port.h"
#include "schedule_core/schedule_table.h"

namespace vudizoda {

enum class Mark { restart, power_off, power_on };

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
Rgb mark_colour(Mark mark);  // restart (200, 0, 200), power-off (200, 0, 0), power-on (0, 200, 0)

struct CellMark {
    int slot;
    int day;
    Mark mark;
    bool operator==(const CellMark&) const = default;
};

struct ScheduleAction {
    enum class Kind { restart, power_off, power_off_refused };
    Kind kind;
    std::string command;  // bytes for the board; for a refusal, the off-minutes text refused
    bool operator==(const ScheduleAction&) const = default;
};

struct SchedulePlan {
    std::vector<CellMark> marks;
    std::optional<std::string> text5;     // the new off duration in minutes, when one was found
    std::vector<ScheduleAction> actions;  // in scan order
};

// Scans today's column, then tomorrow's, slot by slot; yesterday's hour-24 entries count as
// today's, ahead of its column. A power-off is carried out only when the one chosen is
// today's. text5 is what the off-minutes box holds before the run; a power-off sends that.
SchedulePlan plan_schedule_run(const ScheduleTable& table, const LocalTime& now,
                               std::string_view text5);

// The timed power-off for an off-minutes text: 0x01 and the minutes as ten digits. Read as a
// number's leading part (no number is 0, a fraction rounds). Nothing when the minutes are
// negative or need more than ten digits: the board takes exactly eleven bytes.
std::optional<std::string> power_off_command(std::string_view text5);

// What a run needs of the supervisor.
class ScheduleHost {
public:
    virtual ~ScheduleHost() = default;
    virtual void append_text(const std::string& utf8) = 0;  // to the message box, as it stands
    virtual void save_hourly_log() = 0;
    // Before a restart's or a timed power-off's bytes: what follows is planned, not a failure.
    virtual void planned_restart() = 0;
    // A problem with task.txt, said once for as long as it lasts (an ok status ends it).
    virtual void report(const std::string& topic, const Status& status) = 0;
    // A box the user answers (the editor's save failed).
    virtual void show_box(const std::string& text) = 0;
};

struct ScheduleLink {
    SerialPort& serial;
    Sleeper& sleeper;
    const Clock& clock;
};

// The actions in order: message box lines, hourly log save, the command through the port
// (open, 1 s, write, 1 s, close; 300 ms more after a restart). Serial failures throw.
void carry_out(const std::vector<ScheduleAction>& actions, ScheduleHost& host,
               const ScheduleLink& link);

}  // namespace vudizoda
