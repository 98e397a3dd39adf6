#include "schedule_core/schedule_run.h"

#include "base/decimal_text.h"
#include "link/command_bytes.h"
#include "link/inpout.h"
#include "log/log_text.h"

namespace vudizoda {
namespace {

constexpr const char* kRestartStart = "现在执行重启...... ";
constexpr const char* kRestartDone = "执行重启完毕......";
constexpr const char* kPowerOffStart = "现在执行强制关机...... ";
constexpr const char* kPowerOffDone = "执行强制关机完毕......";
constexpr const char* kPowerOffRefused =
    "关机分钟数无效，未执行强制关机/Invalid power-off minutes, forced power-off not sent: ";

constexpr int kRestartBefore = 10;  // seconds before a restart entry's time...
constexpr int kRestartAfter = 40;   // ...and after it, in which a run carries it out
constexpr int kLastMinute = kMinutesPerDay - 1;
constexpr std::size_t kOffDigits = 10;

// The scan of one run; fields are its run-local values.
class Scan {
public:
    Scan(const LocalTime& now, std::string_view text5) : m_now(now), m_text5(text5) {}

    // False once a power-on has been marked, which ends the run.
    bool take(int pass, int slot, int day, const Entry& entry) {
        const int now_minute = m_now.hour * 60 + m_now.minute;
        const int m = entry.minutes - now_minute;
        if (pass == 1 && entry.action == EntryAction::restart) {
            const int s = entry.minutes * 60 - m_now.seconds_since_midnight();
            if (s > 0 && !m_next_restart) {
                mark(slot, day, Mark::restart);
                m_next_restart = entry.minutes;
            }
            if (s >= -kRestartAfter && s <= kRestartBefore)
                plan.actions.push_back({ScheduleAction::Kind::restart, {char(cmd::reset_now)}});
        }
        // Only a power-off of today is due: tomorrow's at this time of day is a day away.
        if (m_next_off && m_off_pass == 1 && *m_next_off == now_minute) power_off();
        if (entry.action == EntryAction::power_off && (m >= 0 || pass == 2) && !m_next_off) {
            mark(slot, day, Mark::power_off);
            m_next_off = entry.minutes;
            m_off_pass = pass;
        }
        if (entry.action == EntryAction::power_on && (m > 0 || pass == 2)) {
            mark(slot, day, Mark::power_on);
            plan.text5 = std::to_string(off_duration(pass, entry.minutes));
            return false;
        }
        return true;
    }

    SchedulePlan plan;

private:
    void mark(int slot, int day, Mark kind) { plan.marks.push_back({slot, day, kind}); }

    void power_off() {
        if (auto command = power_off_command(m_text5))
            plan.actions.push_back({ScheduleAction::Kind::power_off, std::move(*command)});
        else
            plan.actions.push_back({ScheduleAction::Kind::power_off_refused, std::string(m_text5)});
    }

    // Minutes from the chosen power-off (midnight when none) to this power-on. Across the
    // night only when the power-off is today's: two entries of tomorrow are a plain difference.
    int off_duration(int pass, int on) const {
        const int off = m_next_off.value_or(0);
        if (pass == 1 || m_off_pass == 2) return on - off;
        return (kLastMinute - off) + on + 1;
    }

    LocalTime m_now;
    std::string_view m_text5;
    std::optional<int> m_next_restart;
    std::optional<int> m_next_off;
    int m_off_pass = 0;
};

}  // namespace

Rgb mark_colour(Mark mark) {
    switch (mark) {
        case Mark::restart:
            return {200, 0, 200};
        case Mark::power_off:
            return {200, 0, 0};
        case Mark::power_on:
            break;
    }
    return {0, 200, 0};
}

SchedulePlan plan_schedule_run(const ScheduleTable& table, const LocalTime& now,
                               std::string_view text5) {
    Scan scan(now, text5);
    // One column in slot order; false once the run has ended. Yesterday's column gives only
    // its hour-24 entries, which are today's first minutes (0:mm): pass 1 starts with them,
    // so they are carried out today, at their time.
    const auto column = [&](int pass, int day, bool yesterday) {
        for (int slot = 1; slot <= kSlots; ++slot) {
            auto entry = read_entry(table.at(slot, day));
            if (!entry) continue;  // empty, or not a time: nothing to do with this cell
            if (yesterday) {
                if (entry->minutes < kMinutesPerDay) continue;
                entry->minutes -= kMinutesPerDay;
            }
            if (!scan.take(pass, slot, day, *entry)) return false;
        }
        return true;
    };
    const int today = now.weekday;
    if (column(1, previous_day(today), true) && column(1, today, false))
        column(2, next_day(today), false);
    return std::move(scan.plan);
}

std::optional<std::string> power_off_command(std::string_view text5) {
    // The number's leading part, a fraction from .5 rounding up.
    const LeadingDecimal d = leading_decimal(text5);
    const bool negative = d.negative;
    std::string digits;
    for (const char c : d.whole)
        if (!digits.empty() || c != '0') digits += c;
    const bool round_up = rounds_up_half_up(d);
    if (round_up) {
        // Add one to the decimal digits, carrying as far as needed.
        std::size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
        if (k == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[k - 1];
    }
    if (!digits.empty() && (negative || digits.size() > kOffDigits)) return std::nullopt;
    std::string command(1 + kOffDigits - digits.size(), '0');
    command[0] = char(cmd::power_off_timed);
    command.append(digits);
    return command;
}

void carry_out(const std::vector<ScheduleAction>& actions, ScheduleHost& host,
               const ScheduleLink& link) {
    for (const ScheduleAction& action : actions) {
        const std::string stamp = date_time_text(link.clock.now());
        switch (action.kind) {
            case ScheduleAction::Kind::restart:
                host.append_text(std::string(kCrLf) + kRestartStart + stamp + kCrLf);
                host.save_hourly_log();
                host.planned_restart();
                send_bytes(link.serial, link.sleeper, action.command);
                link.sleeper.sleep_ms(300);
                host.append_text(std::string(kCrLf) + kRestartDone + kCrLf);
                break;
            case ScheduleAction::Kind::power_off:
                host.append_text(kPowerOffStart + stamp + kCrLf);
                host.save_hourly_log();
                host.planned_restart();  // it powers on again by itself
                send_bytes(link.serial, link.sleeper, action.command);
                host.append_text(std::string(kCrLf) + kPowerOffDone + kCrLf);
                break;
            case ScheduleAction::Kind::power_off_refused:
                host.append_text(kPowerOffRefused + action.command + " " + stamp + kCrLf);
                break;
        }
    }
}

}  // namespace vudizoda
