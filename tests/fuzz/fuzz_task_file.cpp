// task.txt from outside: any bytes, in any pieces, load into the 16 x 7 cells and nowhere else,
// and what loaded saves and loads back unchanged.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz_support.h"
#include "schedule_core/task_file.h"

using namespace vudizoda;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TaskFile file = parse_task_file(bytes);
    require(ScheduleTable::in_range(file.current_slot, file.current_day),
            "the current cell is an entry cell");
    for (int slot = 1; slot <= kSlots; ++slot)
        for (int day = 1; day <= kDays; ++day) {
            const std::string& text = file.table.at(slot, day);
            require(fuzz::is_utf8(text.data(), text.size()), "cell text is UTF-8");
            require(text.find_first_of("\"\n") == std::string::npos, "cell text is one field");
        }

    // Saved once, the schedule is what the file says it is.
    const std::string saved = encode_task_file(file.table);
    const TaskFile again = parse_task_file(saved);
    require(again.table == file.table, "save then load gives the same cells");
    require(again.skipped_lines == 0, "a saved file has no broken lines");
    require(encode_task_file(again.table) == saved, "a saved file saves to the same bytes");

    // The file reader gets it in whatever pieces the disk hands over.
    FuzzedDataProvider provider(data, size);
    TaskFileReader reader;
    std::size_t fed = 0;
    while (fed < size) {
        const std::size_t piece = provider.ConsumeIntegralInRange<std::size_t>(1, size - fed);
        reader.feed(bytes.substr(fed, piece));
        fed += piece;
    }
    require(reader.finish().table == file.table, "pieces read as the whole");
    return 0;
}
