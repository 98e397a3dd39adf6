#include "supervisor/process_watch.h"

#include "supervisor/message_log.h"

namespace vudizoda {

CheckOutcome ProcessWatch::probe(const std::string& name) {
    const Result<bool> responding = m_processes.responding(name);
    // A listing that failed says nothing of the program: a reset would not mend the query.
    m_log.report("进程查询失败/process query failed",
                 responding ? done() : failed(responding.error()));
    if (!responding) return CheckOutcome::not_judged;
    return *responding ? CheckOutcome::passed : CheckOutcome::failed;
}

}  // namespace vudizoda
