/*
 * Keeps the editor's table and current cell, and writes new entries into it. Both add functions
 * build an entry text and hand it to place(), which puts it in the first empty cell from the
 * current slot down and moves the current slot there. add_one_click first switches the current
 * column to the entry's day.
 */
#include "schedule_core/schedule_editor.h"

#include <cstdio>

#include "base/utf8.h"

namespace vudizoda {
namespace {

// The first n characters of a UTF-8 text.
std::string_view first_chars(std::string_view text, int n) {
    std::size_t i = 0;
    // Steps by each lead byte's sequence length, so a character is never cut; min() keeps a
    // truncated last sequence inside the text.
    for (; n > 0 && i < text.size(); --n)
        i += utf8_sequence_length(static_cast<unsigned char>(text[i]));
    return text.substr(0, std::min(i, text.size()));
}

}  // namespace

void ScheduleEditor::load(const TaskFile& file) {
    m_table = file.table;
    m_slot = file.current_slot;
    m_day = file.current_day;
}

void ScheduleEditor::clear() {
    m_table.clear();
    m_slot = 1;
    m_day = 1;
}

void ScheduleEditor::select(int slot, int day) {
    if (!ScheduleTable::in_range(slot, day)) return;
    m_slot = slot;
    m_day = day;
}

void ScheduleEditor::remove_current() { m_table.set(m_slot, m_day, {}); }

bool ScheduleEditor::place(std::string text) {
    // There is no wrap to the slots above: when every cell from the current one down is taken,
    // nothing changes and false comes back.
    for (int slot = m_slot; slot <= kSlots; ++slot)
        if (m_table.at(slot, m_day).empty()) {
            m_table.set(slot, m_day, std::move(text));
            m_slot = slot;
            return true;
        }
    return false;
}

bool ScheduleEditor::add(int hour, int minute, std::string_view action_text) {
    char time[16];
    // For example, 7 and 5 give "07:05-", and with "开机(开机或关机)" the entry is "07:05-开机".
    std::snprintf(time, sizeof time, "%02d:%02d-", hour, minute);
    return place(time + std::string(first_chars(action_text, 2)));
}

bool ScheduleEditor::add_one_click(OneClick kind, const LocalTime& now) {
    const int ahead = kind == OneClick::power_on ? 2 : 1;
    int day = now.weekday;
    int hour = now.hour;
    std::string minute = std::to_string(now.minute + ahead);
    // A restart at 23:59 gives minute 60, then hour 24 becomes 0 in tomorrow's column with minute
    // "01", so the entry is "0:01-重启".
    if (now.minute + ahead >= 60) {
        ++hour;
        minute = kind == OneClick::power_on ? "01" : "00";
        if (hour == 24) {
            hour = 0;
            day = next_day(day);
            // A restart at 0:00 would lose the ten seconds before midnight of its window
            // (yesterday's column is not scanned), so it goes a minute later, like the power-on.
            if (kind == OneClick::restart) minute = "01";
        }
    }
    const char* word = kind == OneClick::power_on    ? "开机"
                       : kind == OneClick::power_off ? "强关"
                                                     : "重启";
    m_day = day;
    return place(std::to_string(hour) + ":" + minute + "-" + word);
}

}  // namespace vudizoda
