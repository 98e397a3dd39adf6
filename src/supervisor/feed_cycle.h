#pragma once

// The feed: for the longer intervals first the self-tests (memory, disk) and the switched-on
// checks in the table's order, each failure through the one reset path; then the feed byte.

#include <functional>
#include <map>

#include "supervisor/check_table.h"
#include "supervisor/custom_check.h"
#include "supervisor/graphics_watch.h"
#include "supervisor/guard_settings.h"
#include "supervisor/process_watch.h"
#include "supervisor/seams.h"
#include "supervisor/server_check.h"

namespace vudizoda {

class BoardLink;
class MessageLog;
class MetricsRecorder;
class ResetPath;
class SupervisorView;
struct LogPlace;

class FeedCycle {
public:
    struct Parts {
        const Seams& seams;
        MessageLog& log;
        BoardLink& board;
        ResetPath& reset;
        MetricsRecorder& metrics;
        SupervisorView& view;
    };
    explicit FeedCycle(const Parts& parts)
        : m_parts(parts),
          m_server(*parts.seams.icmp, parts.seams.net, parts.log),
          m_graphics(*parts.seams.graphics, parts.log, parts.view),
          m_process(*parts.seams.process, parts.log),
          m_custom(parts.seams.program_folder, parts.log) {}

    void set_guard(const GuardSettings& guard) { m_guard = guard; }
    // Failed cycles in a row of a check, up to the one that reset.
    int failures_in_a_row(CheckId id) const {
        const auto it = m_in_a_row.find(id);
        return it == m_in_a_row.end() ? 0 : it->second;
    }

    // Called after every step the metrics file shows.
    void on_step(std::function<void()> step) { m_step = std::move(step); }

    // A whole cycle on these settings, ending in the feed byte.
    void run(const Settings& s, const LogPlace& place);
    // The feed byte alone, with its two lines.
    void feed();

    GraphicsWatch& graphics() { return m_graphics; }
    const GraphicsWatch& graphics() const { return m_graphics; }
    const ServerCheck& server() const { return m_server; }
    const CustomCheck& custom() const { return m_custom; }
    bool custom_on() const { return !m_guard.check_command.empty(); }

private:
    CheckOutcome probe(const CheckRow& row, const Settings& s, const LogPlace& place);
    void failed(const CheckRow& row, const Settings& s, const LogPlace& place);
    void step() {
        if (m_step) m_step();
    }

    Parts m_parts;
    ServerCheck m_server;
    GraphicsWatch m_graphics;
    ProcessWatch m_process;
    CustomCheck m_custom;
    std::function<void()> m_step;
    GuardSettings m_guard;
    std::map<CheckId, int> m_in_a_row;
};

}  // namespace vudizoda
