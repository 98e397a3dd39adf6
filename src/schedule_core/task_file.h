#pragma once

// task.txt: one line per filled cell, day, slot and the quoted entry text, in the system's
// 8-bit code page with CR LF, written slot by slot, Sunday to Saturday within a slot.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"
#include "schedule_core/schedule_table.h"

namespace vudizoda {

// Relative on purpose: the schedule lives in the current working directory.
inline constexpr const char* kTaskFileName = "task.txt";

// The longest line, its line end not counted. Longer lines cannot come from the editor; they are
// skipped without being held in memory.
inline constexpr std::size_t kMaxTaskLineBytes = 1024;

struct TaskFile {
    ScheduleTable table;
    int current_slot = 1;  // the cell of the last line read; (1, 1) when none was
    int current_day = 1;
    int skipped_lines = 0;  // lines that did not fit the format (blank lines are not counted)
};

// Takes the file's bytes in pieces of any size. A later line for a cell replaces the earlier
// one; a line that does not fit is skipped and the rest still loads. A cell is only taken when
// the line saving writes for it is no longer than kMaxTaskLineBytes, so whatever loads also
// loads again, unchanged, once saved.
class TaskFileReader {
public:
    void feed(std::string_view bytes);
    TaskFile finish();

private:
    void take_line();

    TaskFile m_file;
    std::string m_line;
    bool m_too_long = false;
};

TaskFile parse_task_file(std::string_view bytes);

// A missing file is an empty schedule; one that cannot be read is a failure naming it.
Result<TaskFile> load_task_file(const std::string& path = kTaskFileName);

std::string encode_task_file(const ScheduleTable& table);

// One cell's line as saving writes it (8-bit), without its line end.
std::string encode_task_line(int day, int slot, std::string_view text);

// Writes a temporary file and puts it in place in one step, so a crash never leaves the
// schedule half written or gone. A failure names the file and the system's reason.
Status save_task_file(const ScheduleTable& table, const std::string& path = kTaskFileName);

}  // namespace vudizoda
