/*
 * Counts the graphics adapters the source reports and holds every later count to the count taken
 * at start. count_at_start must run before probe, because a zero baseline passes any count. A
 * failed query goes through the log's once-said report and leaves the last count in force.
 */
#include "supervisor/graphics_watch.h"

#include "supervisor/message_log.h"
#include "supervisor/supervisor.h"

namespace vudizoda {

namespace {
constexpr const char* kQueryFailed = "显卡查询失败/graphics card query failed";
}

void GraphicsWatch::count_cards(const char* when_failed) {
    m_entries.clear();
    m_count = 0;
    const auto names = m_source.controllers();
    m_log.report(kQueryFailed, names ? done() : failed(names.error() + when_failed));
    if (names) {
        for (const std::string& name : *names) {
            m_entries.push_back(graphics_entry_text(m_count, name));
            ++m_count;
        }
    }
    m_view.show_graphics(m_entries);
}

void GraphicsWatch::count_at_start() {
    count_cards(", none counted at start");
    m_baseline = m_count;
    m_last_query = m_count;
}

CheckOutcome GraphicsWatch::probe() {
    const auto names = m_source.controllers();
    // A failed query is not a lost adapter: count the same set as last time.
    m_log.report(kQueryFailed, names ? done() : failed(names.error() + ", counted as before"));
    if (names) m_last_query = static_cast<std::uint8_t>(names->size());
    // Example: with a baseline of 2, a query that gives 1 asks the source again to rebuild the
    // list the view shows, and the check fails.
    if (m_last_query >= m_baseline) return CheckOutcome::passed;
    count_cards(", counted as before");
    return CheckOutcome::failed;
}

}  // namespace vudizoda
