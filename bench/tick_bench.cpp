// The supervision tick on fakes: what one ordinary second of the supervisor costs, and what
// a 60-second feed cycle costs with its serial waits (two seconds per byte) taken out. Also
// the two self-tests on their own, since they run in every feed cycle.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/formdog.h"
#include "app/message_box_text.h"
#include "checks/self_tests.h"
#include "fake_world.h"
#include "formdog_probe.h"
#include "log/message_lines.h"

namespace {

using namespace vudizoda;
using vudizoda::testing::control;
using vudizoda::testing::FakeWorld;
using vudizoda::testing::ProgramEnded;

// What the feed cycle checks: nothing but the self-tests, the three checks of dog.ini, or those
// and vudizoda.conf's two further servers (a name and a TCP port, fakes) and a check command
// (a real program started, as the supervisor does).
enum Checks { kSelfTestsOnly = 0, kThreeChecks = 1, kGuarded = 2 };

// The main window over the fake world, shown (offscreen). Waits return at once; they are
// only added up.
class WindowOnFakes {
public:
    explicit WindowOnFakes(int checks) {
        const bool checks_on = checks != kSelfTestsOnly;
        if (checks == kGuarded) {
            const std::filesystem::path conf =
                std::filesystem::path(world.program_folder()) / "vudizoda.conf";
            std::ofstream(conf) << "servers = gateway 10.9.9.9:5432\ncheck_command = true\n";
            std::filesystem::permissions(conf, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_write);
            world.net.names = {{"gateway", 0x0101A8C0u}};
            world.net.open_ports = {5432};
        }
        world.sleeper.on_sleep = [this](int ms) { waited_ms += ms; };
        form = std::make_unique<Formdog>(world.seams());
        form->Form_Load({});
        // The benchmark calls the tick itself; the timer must not add ticks of its own.
        control<QTimer>(*form, "Timer1")->stop();
        QObject::disconnect(control<QTimer>(*form, "Timer1"), nullptr, form.get(), nullptr);
        if (checks_on) {
            control<QLineEdit>(*form, "Text3")->setText(QStringLiteral("127.0.0.1"));
            control<QLineEdit>(*form, "Text2")->setText(QStringLiteral("watched"));
            for (const char* box : {"Check1", "Check2", "Check3"})
                control<QCheckBox>(*form, box)->setChecked(true);
        }
        form->show();
        QCoreApplication::processEvents();
    }

    // Sets the counters so that the next tick is an ordinary one (next_feed false) or the
    // feeding one, away from the multiples of 180 and 3600 that save log files. The clock
    // and the countdown move on as in the program, so both captions really change.
    void tick(bool next_feed) {
        world.clock.advance_second();
        m_second = m_second % 58 + 1;
        FormdogProbe::uptime_seconds(*form) = 1;
        FormdogProbe::seconds_since_feed(*form) =
            next_feed ? FormdogProbe::feed_interval(*form) - 1 : m_second;
        FormdogProbe::tick(*form);
    }

    // What the hourly log save does to the box, without writing the file; and the fakes
    // forget what they recorded.
    void empty_box() {
        box().set_text(QString());
        world.serial.writes.clear();
        world.serial.events.clear();
        world.sleeper.waits.clear();
        world.process.asked.clear();
        world.icmp.sent.clear();
        world.net.asked.clear();
    }

    bool box_holds(const char* line) const {
        return box().text().contains(QString::fromUtf8(line));
    }
    MessageBoxText& box() const { return *control<MessageBoxText>(*form, "Text1"); }

    FakeWorld world;
    std::unique_ptr<Formdog> form;
    long long waited_ms = 0;

private:
    int m_second = 0;
};

// One second of an idle supervisor: clock caption, counters, countdown caption.
void BM_plain_tick(benchmark::State& state) {
    WindowOnFakes w(false);
    for (auto _ : state) w.tick(false);
    if (w.world.serial.writes.size() != 1) state.SkipWithError("a plain tick fed the board");
}
BENCHMARK(BM_plain_tick);

// The same, with the repaint of the changed captions that follows in the event loop.
void BM_plain_tick_and_paint(benchmark::State& state) {
    WindowOnFakes w(false);
    for (auto _ : state) {
        w.tick(false);
        QCoreApplication::processEvents();
    }
    if (w.world.serial.writes.size() != 1) state.SkipWithError("a plain tick fed the board");
}
BENCHMARK(BM_plain_tick_and_paint);

// The feeding tick of the 60-second interval: test_mem, test_disk_write, the enabled checks
// (fakes) and the feed byte. The box is emptied every 60 cycles, as the hourly save does.
void BM_feed_cycle(benchmark::State& state) {
    const int checks = static_cast<int>(state.range(0));
    const bool checks_on = checks != kSelfTestsOnly;
    WindowOnFakes w(checks);
    if (FormdogProbe::feed_interval(*w.form) != 60) {
        state.SkipWithError("the window did not start with the 60-second interval");
        return;
    }
    try {
        w.tick(true);
        if (checks_on && !(w.box_holds(lines::server_ok) && w.box_holds(lines::graphics_ok) &&
                           w.box_holds(lines::process_ok))) {
            state.SkipWithError("the checks did not all run and pass");
            return;
        }
        if (checks == kGuarded &&
            !(w.box_holds("0[tcp connected]  tcp 10.9.9.9:5432") &&
              w.box_holds("0[exit status]  check true") && w.world.net.asked.size() == 2)) {
            state.SkipWithError("the further servers or the check command did not run and pass");
            return;
        }
        w.waited_ms = 0;
        long long cycles = 0;
        for (auto _ : state) {
            w.tick(true);
            if (FormdogProbe::seconds_since_feed(*w.form) != 0) {
                state.SkipWithError("the tick did not feed");
                break;
            }
            if (++cycles % 60 == 0) {
                state.PauseTiming();
                w.empty_box();
                state.ResumeTiming();
            }
        }
    } catch (const ProgramEnded&) {
        state.SkipWithError("the disk self-test ended the program");
        return;
    }
    // The serial waits the real program would have spent on top of the measured time.
    state.counters["faked_wait_s"] = benchmark::Counter(static_cast<double>(w.waited_ms) / 1000.0,
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_feed_cycle)
    ->ArgName("checks")
    ->Arg(kSelfTestsOnly)
    ->Arg(kThreeChecks)
    ->Arg(kGuarded)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_test_mem(benchmark::State& state) {
    int faulty_passes = 0;
    for (auto _ : state) faulty_passes += test_mem([] {});
    if (faulty_passes != 0) state.SkipWithError("the memory test found a fault");
    state.SetBytesProcessed(state.iterations() * 4 * 1024 * 1024);  // four passes over 1 MiB
}
BENCHMARK(BM_test_mem)->UseRealTime()->Unit(benchmark::kMicrosecond);

// In the system's temporary folder (TMPDIR), which may not be the disk the program lives on.
void BM_test_disk_write(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = folder.path().toStdString();
    int seed = 0;
    for (auto _ : state) {
        // A new seed each time, as the seconds since midnight give in the program.
        const Status disk = test_disk_write(path, seed++ % 86400);
        if (!disk) {
            state.SkipWithError(disk.error().c_str());
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * 2 * 10240);  // written and read back
}
BENCHMARK(BM_test_disk_write)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
