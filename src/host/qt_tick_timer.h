#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "supervisor/supervisor.h"

namespace vudizoda {

// The supervisor's tick timer on Qt's event loop. Long waits while nobody looks must end on
// the second, as a run of ticks would: a precise timer.
class QtTickTimer final : public TickTimer {
public:
    // The timer is a child of parent, named for the tests that look it up.
    QtTickTimer(QObject* parent, const char* name);

    QTimer* timer() const { return m_timer; }
    void on_timeout(const std::function<void()>& run);

    void start(int ms) override { m_timer->start(ms); }
    void stop() override { m_timer->stop(); }
    bool active() const override { return m_timer->isActive(); }

private:
    QTimer* m_timer;
};

}  // namespace vudizoda
