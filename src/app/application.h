#pragma once

#include <QApplication>

#include "base/messages.h"

namespace vudizoda {

// The one place where a failure no handler catches is caught: it ends the program with a
// message naming it.
class Application final : public QApplication {
public:
    Application(int& argc, char** argv, Messages& messages, ProgramEnder& ender);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Messages& m_messages;
    ProgramEnder& m_ender;
};

}  // namespace vudizoda
