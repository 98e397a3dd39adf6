/*
 * Wraps a repeating precise QTimer with a one-second default interval, which start(ms) replaces.
 */
#include "host/qt_tick_timer.h"

namespace vudizoda {

QtTickTimer::QtTickTimer(QObject* parent, const char* name) : m_timer(new QTimer(parent)) {
    m_timer->setObjectName(QString::fromLatin1(name));
    m_timer->setInterval(1000);
    m_timer->setSingleShot(false);
    m_timer->setTimerType(Qt::PreciseTimer);
}

void QtTickTimer::on_timeout(const std::function<void()>& run) {
    // With m_timer as the context, the connection ends when the timer is destroyed.
    QObject::connect(m_timer, &QTimer::timeout, m_timer, run);
}

}  // namespace vudizoda
