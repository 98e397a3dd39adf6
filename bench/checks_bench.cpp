// The three health checks that ask the system, as they run on this machine: one echo to
// loopback, the video controllers, and the watched process (this benchmark itself). Each is
// built once and asked every cycle, as the program does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "checks/graphics.h"
#include "checks/ping.h"
#include "checks/process_check.h"

namespace {

using namespace vudizoda;
using SteadyClock = std::chrono::steady_clock;

// Every echo goes here; only a reply with status 0 counts as a pass.
constexpr const char* kLoopback = "127.0.0.1";
// Set from argv[0] in main before any benchmark runs; empty until then.
std::string g_own_name;  // the process the process check watches

// One echo per call. On failure, it gives the status text for a nonzero status or the error text
// when no reply came. It then marks the benchmark skipped, and the caller must break out of its
// loop.
bool ping_passes(IcmpEcho& icmp, benchmark::State& state) {
    const Result<EchoReply> reply = ping_host(icmp, kLoopback);
    if (reply && reply->status == 0) return true;
    const std::string why = reply ? ping_status_text(reply->status) : reply.error();
    state.SkipWithError(why.c_str());
    return false;
}

// Only whether the query succeeded counts; the controllers it returns are not looked at.
bool graphics_answers(GraphicsSource& graphics, benchmark::State& state) {
    if (graphics.controllers()) return true;
    state.SkipWithError("the graphics query failed");
    return false;
}

bool process_responds(ProcessCheck& process, benchmark::State& state) {
    // value_or(false) makes a failed query and a "not responding" answer both a failure.
    if (process.responding(g_own_name).value_or(false)) return true;
    state.SkipWithError(("the process check does not find " + g_own_name).c_str());
    return false;
}

void BM_ping_loopback(benchmark::State& state) {
    // Made once outside the loop, so the timing holds only the echo and not the setup.
    const auto icmp = make_system_icmp_echo();
    for (auto _ : state)
        if (!ping_passes(*icmp, state)) break;
}
// Wall-clock time, since an echo mostly waits rather than uses the CPU.
BENCHMARK(BM_ping_loopback)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_graphics_controllers(benchmark::State& state) {
    const auto graphics = make_system_graphics_source();
    for (auto _ : state)
        if (!graphics_answers(*graphics, state)) break;
}
BENCHMARK(BM_graphics_controllers)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_process_responding(benchmark::State& state) {
    const auto process = make_system_process_check();
    for (auto _ : state)
        if (!process_responds(*process, state)) break;
}
BENCHMARK(BM_process_responding)->UseRealTime()->Unit(benchmark::kMicrosecond);

// All three in the tick's order; the counters give each one's part of the cycle.
void BM_check_cycle(benchmark::State& state) {
    const auto icmp = make_system_icmp_echo();
    const auto graphics = make_system_graphics_source();
    const auto process = make_system_process_check();
    // Time summed per check over the completed cycles.
    SteadyClock::duration ping{}, graphics_time{}, process_time{};
    for (auto _ : state) {
        const auto t0 = SteadyClock::now();
        // A failing check breaks before any time is added, so the sums hold only whole cycles.
        if (!ping_passes(*icmp, state)) break;
        const auto t1 = SteadyClock::now();
        if (!graphics_answers(*graphics, state)) break;
        const auto t2 = SteadyClock::now();
        if (!process_responds(*process, state)) break;
        const auto t3 = SteadyClock::now();
        ping += t1 - t0;
        graphics_time += t2 - t1;
        process_time += t3 - t2;
    }
    const auto us = [](SteadyClock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count();
    };
    const double sum = us(ping) + us(graphics_time) + us(process_time);
    // A zero sum means no cycle completed, and the shares below would divide by zero; no counters
    // are set then.
    if (sum <= 0) return;
    using benchmark::Counter;
    // kAvgIterations divides by the iteration count, e.g. 2000 µs of ping over 100 iterations
    // shows 20.
    state.counters["ping_us"] = Counter(us(ping), Counter::kAvgIterations);
    state.counters["graphics_us"] = Counter(us(graphics_time), Counter::kAvgIterations);
    state.counters["process_us"] = Counter(us(process_time), Counter::kAvgIterations);
    // Each check's share of the cycle, e.g. 20, 70 and 10 µs give 20%, 70% and 10%.
    state.counters["ping_%"] = 100 * us(ping) / sum;
    state.counters["graphics_%"] = 100 * us(graphics_time) / sum;
    state.counters["process_%"] = 100 * us(process_time) / sum;
}
BENCHMARK(BM_check_cycle)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Only the filename, since the process check asks by name, e.g. "/opt/b/checks_bench" gives
    // "checks_bench".
    g_own_name = std::filesystem::path(argv[0]).filename().string();
    benchmark::Initialize(&argc, argv);
    // Initialize takes out the flags it knows; anything left over ends the run with 1 before any
    // benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
