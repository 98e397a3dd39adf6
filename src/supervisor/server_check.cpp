#include "supervisor/server_check.h"

#include "log/message_lines.h"
#include "supervisor/message_log.h"

namespace vudizoda {

CheckOutcome ServerCheck::probe(const std::string& address) {
    const Result<EchoReply> reply = ping_host(m_icmp, address);
    // The system would not let the echo out: the server was not judged, and resetting a
    // healthy PC every cycle would not mend a local setting. The report says what would.
    m_log.report("ping", reply ? done() : failed(reply.error()));
    const int status = reply ? reply->status : ip_status::general_failure;
    m_echo_status = status;
    m_log.append_line(ping_status_text(status) + lines::ping_middle + address);
    if (!reply) return CheckOutcome::not_judged;
    return status == ip_status::success ? CheckOutcome::passed : CheckOutcome::failed;
}

}  // namespace vudizoda
