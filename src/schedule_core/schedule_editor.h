#pragma once

// What the schedule editor does to its table, apart from the window: the current cell, the
// slot search, the entry texts of the add buttons.

#include <string>
#include <string_view>

#include "base/clock.h"
#include "schedule_core/schedule_table.h"
#include "schedule_core/task_file.h"

namespace vudizoda {

enum class OneClick { power_on, power_off, restart };

class ScheduleEditor {
public:
    const ScheduleTable& table() const { return m_table; }
    int current_slot() const { return m_slot; }
    int current_day() const { return m_day; }

    void load(const TaskFile& file);
    void clear();                    // empty table, cell (1, 1)
    void select(int slot, int day);  // ignored outside the 16 x 7 cells
    void remove_current();

    // From the current cell down in the current column: hours and minutes with two digits
    // each, "-", the first two characters of the action text. False when no cell was free.
    bool add(int hour, int minute, std::string_view action_text);

    // One or two minutes from now in today's column, plain numbers (9:9-开机). Past midnight
    // the entry goes into tomorrow's column as 0:xx, where the executor will see it on time.
    bool add_one_click(OneClick kind, const LocalTime& now);

private:
    bool place(std::string text);

    ScheduleTable m_table;
    int m_slot = 1;
    int m_day = 1;
};

}  // namespace vudizoda
