#pragma once

// The weekly schedule as plain data: 16 slots by 7 days of entry texts (UTF-8), and how an
// entry text reads. Grids only show it; task.txt stores it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vudizoda {

inline constexpr int kSlots = 16;  // grid rows 1..16
inline constexpr int kDays = 7;    // grid columns 1..7, 1 = Sunday

class ScheduleTable {
public:
    static bool in_range(int slot, int day) {
        return slot >= 1 && slot <= kSlots && day >= 1 && day <= kDays;
    }
    // slot 1..16, day 1..7; throws std::out_of_range outside the cells.
    const std::string& at(int slot, int day) const;
    void set(int slot, int day, std::string text);
    void clear() { *this = ScheduleTable{}; }
    bool empty() const;

    bool operator==(const ScheduleTable&) const = default;

private:
    std::array<std::array<std::string, kDays>, kSlots> m_cells;
};

// Recognised by the entry's last character alone: 机 on, 关 forced off, 启 restart.
enum class EntryAction { none, power_on, power_off, restart };

struct Entry {
    EntryAction action = EntryAction::none;
    int minutes = 0;  // the time part as minutes after midnight; hour 24 reads as 1440 + m
};

// The time is every character but the last three ("08:30" of "08:30-开机"). Texts too short,
// times that are not h:m (1 or 2 digits each, hours 0..24, minutes 0..59): nothing.
std::optional<Entry> read_entry(std::string_view text);

// Plain ASCII decimal digits, one to max_digits of them; nothing otherwise.
std::optional<int> read_digits(std::string_view digits, std::size_t max_digits);

// The day after day (1..7), Saturday followed by Sunday; and the day before.
inline int next_day(int day) { return day == kDays ? 1 : day + 1; }
inline int previous_day(int day) { return day == 1 ? kDays : day - 1; }

// An entry at hour 24 is 0:mm of the day after its column's day.
inline constexpr int kMinutesPerDay = 24 * 60;

}  // namespace vudizoda
