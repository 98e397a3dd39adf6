// One schedule run over a full 16 x 7 table: the decisions alone, and with the grid's view
// (reset, fill, paint) as the tick does it every 45 ticks. Nothing is due, so no serial waits.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <string>

#include "schedule/schedule_grid.h"
#include "schedule_core/schedule_run.h"
#include "schedule_core/task_file.h"

namespace {

using namespace vudizoda;

// Every cell filled; the power-on comes last, so the run scans both columns to the end.
ScheduleTable full_table() {
    ScheduleTable table;
    for (int day = 1; day <= kDays; ++day)
        for (int slot = 1; slot <= kSlots; ++slot) {
            const char* word = slot % 3 == 0 ? "-重启" : "-强关";
            table.set(slot, day, std::to_string(slot) + ":3" + std::to_string(day) + word);
        }
    table.set(kSlots, 3, "23:59-开机");
    return table;
}

const LocalTime kNow{2018, 1, 1, 0, 0, 0, 2};  // Monday; tomorrow is column 3

void BM_PlanRun(benchmark::State& state) {
    const ScheduleTable table = full_table();
    for (auto _ : state) {
        SchedulePlan plan = plan_schedule_run(table, kNow, "540");
        benchmark::DoNotOptimize(plan);
    }
}
BENCHMARK(BM_PlanRun);

void BM_ReadTaskFile(benchmark::State& state) {
    const std::string bytes = encode_task_file(full_table());
    for (auto _ : state) {
        TaskFile file = parse_task_file(bytes);
        benchmark::DoNotOptimize(file);
    }
}
BENCHMARK(BM_ReadTaskFile);

void BM_RunOnTheGrid(benchmark::State& state) {
    const ScheduleTable table = full_table();
    QTableWidget grid(2, 2);
    for (auto _ : state) {
        init_schedule_grid(&grid);
        show_table(&grid, table);
        for (const CellMark& m : plan_schedule_run(table, kNow, "540").marks) paint_cell(&grid, m);
    }
}
BENCHMARK(BM_RunOnTheGrid);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
