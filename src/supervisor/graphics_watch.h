#pragma once

// The graphics check: the adapters counted at start are the baseline; fewer is a lost card.

#include <cstdint>
#include <string>
#include <vector>

#include "checks/graphics.h"
#include "supervisor/check_outcome.h"

namespace vudizoda {

class MessageLog;
class SupervisorView;

class GraphicsWatch {
public:
    GraphicsWatch(GraphicsSource& source, MessageLog& log, SupervisorView& view)
        : m_source(source), m_log(log), m_view(view) {}

    // At start: the list shown, and the baseline later counts are held to.
    void count_at_start();
    CheckOutcome probe();

    const std::vector<std::string>& entries() const { return m_entries; }
    std::uint8_t baseline() const { return m_baseline; }
    std::uint8_t last_count() const { return m_last_query; }

private:
    void count_cards(const char* when_failed);

    GraphicsSource& m_source;
    MessageLog& m_log;
    SupervisorView& m_view;
    std::vector<std::string> m_entries;
    std::uint8_t m_count = 0;
    std::uint8_t m_baseline = 0;
    std::uint8_t m_last_query = 0;
};

}  // namespace vudizoda
