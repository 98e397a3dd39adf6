/*
 * Holds the 16 by 7 grid of entry texts and reads one entry text as a time plus an action. Access
 * through at and set takes 1-based slot and day and throws outside them. read_entry finds the
 * text's last three UTF-8 characters, parses what precedes them as h:m, and maps the very last
 * character to an action.
 */
#include "schedule_core/schedule_table.h"

#include <stdexcept>

namespace vudizoda {
namespace {

void check_cell(int slot, int day) {
    if (!ScheduleTable::in_range(slot, day))
        throw std::out_of_range("schedule cell outside 16 x 7: slot " + std::to_string(slot) +
                                ", day " + std::to_string(day));
}

// Where the last n characters of a UTF-8 text start; npos when it has fewer.
std::size_t last_chars_start(std::string_view text, int n) {
    // Walks back from the end, counting a character at each byte that is not a UTF-8 continuation
    // byte. For "a机" with n = 1, it steps over the two trail bytes and stops on the lead byte at
    // index 1.
    std::size_t i = text.size();
    while (n > 0) {
        if (i == 0) return std::string_view::npos;
        --i;
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) --n;
    }
    return i;
}

EntryAction action_of(std::string_view last_char) {
    if (last_char == "机") return EntryAction::power_on;
    if (last_char == "关") return EntryAction::power_off;
    if (last_char == "启") return EntryAction::restart;
    return EntryAction::none;
}

}  // namespace

const std::string& ScheduleTable::at(int slot, int day) const {
    check_cell(slot, day);
    // Cells are stored 0-based, so slot 1, day 1 is m_cells[0][0].
    return m_cells[slot - 1][day - 1];
}

void ScheduleTable::set(int slot, int day, std::string text) {
    check_cell(slot, day);
    m_cells[slot - 1][day - 1] = std::move(text);
}

bool ScheduleTable::empty() const {
    for (const auto& row : m_cells)
        for (const std::string& cell : row)
            if (!cell.empty()) return false;
    return true;
}

std::optional<int> read_digits(std::string_view digits, std::size_t max_digits) {
    // An empty field fails. So does one longer than max_digits, which also bounds the value
    // against overflow.
    if (digits.empty() || digits.size() > max_digits) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<Entry> read_entry(std::string_view text) {
    // The time is everything before the last three characters. "08:30-开机" leaves "08:30".
    const std::size_t tail = last_chars_start(text, 3);
    if (tail == std::string_view::npos) return std::nullopt;
    const std::string_view time = text.substr(0, tail);
    const std::size_t colon = time.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const auto hours = read_digits(time.substr(0, colon), 2);
    const auto minutes = read_digits(time.substr(colon + 1), 2);
    // 24 is accepted as an hour, so 24:59 reads as 1499 minutes.
    if (!hours || !minutes || *hours > 24 || *minutes > 59) return std::nullopt;
    const std::string_view last = text.substr(last_chars_start(text, 1));
    // The last character always exists here, because three were found. An unknown one still yields
    // an entry, with action none. "08:30-开机" gives power_on at 510.
    return Entry{action_of(last), *hours * 60 + *minutes};
}

}  // namespace vudizoda
