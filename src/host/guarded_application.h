#pragma once

#include <QCoreApplication>
#include <stdexcept>

#include "base/broken_pipe.h"
#include "base/messages.h"
#include "supervisor/program_end.h"

namespace vudizoda {

// The one place where a failure no handler catches is caught: it ends the program with a
// message naming it. Base is QApplication for the window, QCoreApplication for the daemon.
template <class Base>
class GuardedApplication final : public Base {
public:
    GuardedApplication(int& argc, char** argv, Messages& messages, ProgramEnder& ender)
        : Base(argc, argv), m_messages(messages), m_ender(ender) {
        survive_broken_pipes();
    }

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return Base::notify(receiver, event);
        } catch (const std::exception& e) {
            end_with_failure(m_messages, m_ender, e);
        } catch (...) {
            end_with_failure(m_messages, m_ender, std::runtime_error("unknown failure"));
        }
    }

private:
    Messages& m_messages;
    ProgramEnder& m_ender;
};

}  // namespace vudizoda
