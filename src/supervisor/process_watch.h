#pragma once

// The watched-program check: every process of the name runs and responds.

#include <string>

#include "checks/process_check.h"
#include "supervisor/check_outcome.h"

namespace vudizoda {

class MessageLog;

class ProcessWatch {
public:
    ProcessWatch(ProcessCheck& processes, MessageLog& log) : m_processes(processes), m_log(log) {}

    CheckOutcome probe(const std::string& name);

private:
    ProcessCheck& m_processes;
    MessageLog& m_log;
};

}  // namespace vudizoda
