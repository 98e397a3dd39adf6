/*
 * Wraps every event delivery in a try block, so an exception escaping any handler goes to
 * end_with_failure with its message, or with "unknown failure" when it is not a std::exception.
 */
#include "app/application.h"

#include <stdexcept>

#include "app/qt_messages.h"

namespace vudizoda {

Application::Application(int& argc, char** argv, Messages& messages, ProgramEnder& ender)
    : QApplication(argc, argv), m_messages(messages), m_ender(ender) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        end_with_failure(m_messages, m_ender, e);
    } catch (...) {
        end_with_failure(m_messages, m_ender, std::runtime_error("unknown failure"));
    }
}

}  // namespace vudizoda
