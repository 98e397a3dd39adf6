// While nobody sees the window the tick wakes only when something is due; every count, byte
// and log file must be what the one-second tick gives.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTextDocument>
#include <QTimer>
#include <fstream>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "app/formdog.h"
#include "app/message_box_text.h"
#include "fake_world.h"
#include "formdog_probe.h"
#include "read_file.h"
#include "supervisor/settings_file.h"

namespace vudizoda::testing {
namespace {

// A byte on the wire and the counts and time it went out at.
struct Sent {
    std::int32_t uptime;
    std::int32_t since_feed;
    long long at_ms;
    std::string bytes;
    bool operator==(const Sent&) const = default;
};

// The main window over the fake world, its event loop run in fake time: whenever Timer1 runs
// out, the fake clock moves to that moment and the timer's handler runs.
class FakeTimeRun {
public:
    FakeTimeRun() {
        Settings s;
        s.feed_interval = 60;
        s.schedule_check = 1;  // the schedule run every 45 ticks is due too
        std::ofstream(world.program_folder() + "/dog.ini", std::ios::binary) << encode_settings(s);
        world.serial.on_write = [this](std::string_view bytes) {
            sent.push_back({FormdogProbe::uptime_seconds(*form),
                            FormdogProbe::seconds_since_feed(*form), world.clock.steady_ms(),
                            std::string(bytes)});
        };
        form = std::make_unique<Formdog>(world.seams());
        form->Form_Load({});
    }

    // Lets fake time pass up to a moment, counted from the start.
    void run_until(long long ms) {
        QTimer* timer = control<QTimer>(*form, "Timer1");
        while (timer->isActive() && FormdogProbe::timer_due_ms(*form) <= ms) {
            world.clock.advance_ms(FormdogProbe::timer_due_ms(*form) - world.clock.steady_ms());
            FormdogProbe::timer_runs_out(*form);
            ++wakes;
        }
        world.clock.advance_ms(ms - world.clock.steady_ms());
    }
    std::string label(const char* name) const {
        return control<QLabel>(*form, name)->text().toStdString();
    }
    QString box_view() const {
        return control<MessageBoxText>(*form, "Text1")->document()->toPlainText();
    }
    std::string last3min() const {
        return read_file(world.program_folder() + "/log/PC1/last3min.log");
    }

    FakeWorld world;
    std::unique_ptr<Formdog> form;
    std::vector<Sent> sent;
    int wakes = 0;
};

TEST(IdleTick, HiddenRunMatchesShownRunAcrossHideAndShowMidInterval) {
    FakeTimeRun shown;
    shown.form->show();
    FakeTimeRun hidden;  // never shown until 100.3 s

    hidden.run_until(100'300);
    shown.run_until(100'300);
    hidden.form->show();
    // Caught up at once: the first frame shows the countdown and clock of the shown run.
    EXPECT_EQ(hidden.label("Label2"), shown.label("Label2"));
    EXPECT_EQ(hidden.label("Label11"), shown.label("Label11"));

    for (FakeTimeRun* run : {&shown, &hidden}) run->run_until(130'700);
    hidden.form->hide();
    const int wakes_before = hidden.wakes;
    for (FakeTimeRun* run : {&shown, &hidden}) run->run_until(250'500);
    // Two minutes hidden: it woke only for the feeds, the log save and the schedule runs.
    EXPECT_LE(hidden.wakes - wakes_before, 8);
    hidden.form->showMinimized();
    for (FakeTimeRun* run : {&shown, &hidden}) run->run_until(320'200);
    // A feed came while minimised: its lines wait, and are there the moment it is restored.
    EXPECT_LT(hidden.box_view().size(), shown.box_view().size());
    hidden.form->showNormal();
    EXPECT_EQ(hidden.label("Label2"), shown.label("Label2"));
    EXPECT_EQ(hidden.box_view(), shown.box_view());
    for (FakeTimeRun* run : {&shown, &hidden}) run->run_until(420'000);

    EXPECT_EQ(FormdogProbe::uptime_seconds(*hidden.form),
              FormdogProbe::uptime_seconds(*shown.form));
    EXPECT_EQ(FormdogProbe::seconds_since_feed(*hidden.form),
              FormdogProbe::seconds_since_feed(*shown.form));
    ASSERT_GE(shown.sent.size(), 7u);  // the start-up feed and one a minute
    EXPECT_EQ(hidden.sent, shown.sent);
    EXPECT_FALSE(shown.last3min().empty());
    EXPECT_EQ(hidden.last3min(), shown.last3min());
}

// A setting changed while the window sleeps (here the interval, as the setup dialog may do)
// counts the ticks slept so far first, then plans from the new state.
TEST(IdleTick, IntervalChosenWhileAsleepCountsTheTicksSleptFirst) {
    FakeTimeRun shown;
    shown.form->show();
    FakeTimeRun hidden;
    for (FakeTimeRun* run : {&shown, &hidden}) {
        run->run_until(20'500);
        control<QRadioButton>(*run->form, "Option4")->click();
        run->run_until(40'000);
    }
    EXPECT_EQ(FormdogProbe::uptime_seconds(*hidden.form),
              FormdogProbe::uptime_seconds(*shown.form));
    EXPECT_EQ(hidden.sent, shown.sent);
}

// The thread was busy (a long send, a suspended machine) past the moment a wait ran out, and
// before its timer event came the window showed or an interval was chosen. The wait is over:
// its ticks are counted, the due tick runs at once, and ticking goes on.
TEST(IdleTick, AWaitAlreadyOverWhenCutRunsItsTickAndTickingGoesOn) {
    const std::vector<std::pair<const char*, std::function<void(Formdog&)>>> cuts = {
        {"interval chosen", [](Formdog& f) { control<QRadioButton>(f, "Option2")->click(); }},
        {"window shown", [](Formdog& f) { f.show(); }},
    };
    for (const auto& [what, cut] : cuts) {
        SCOPED_TRACE(what);
        FakeTimeRun hidden;
        QTimer* timer = control<QTimer>(*hidden.form, "Timer1");
        while (timer->interval() <= 1000) hidden.run_until(hidden.world.clock.steady_ms() + 1'000);
        const long long due = FormdogProbe::timer_due_ms(*hidden.form);
        const int ticks_before = FormdogProbe::uptime_seconds(*hidden.form);
        const int waited = static_cast<int>((due - hidden.world.clock.steady_ms() + 999) / 1000);
        hidden.world.clock.advance_ms(due - hidden.world.clock.steady_ms() + 5'000);

        cut(*hidden.form);
        EXPECT_EQ(FormdogProbe::uptime_seconds(*hidden.form), ticks_before + waited);
        ASSERT_TRUE(timer->isActive());
        // The next tick within a second, planned from the state the cut brought.
        EXPECT_GT(timer->interval(), 0);
        EXPECT_LE(timer->interval(), 1000);
        EXPECT_GT(FormdogProbe::timer_due_ms(*hidden.form), hidden.world.clock.steady_ms());

        const std::size_t sent_before = hidden.sent.size();
        hidden.run_until(hidden.world.clock.steady_ms() + 400'000);
        EXPECT_GE(hidden.sent.size(), sent_before + 2) << "feeding stopped";
    }
}

}  // namespace
}  // namespace vudizoda::testing
