// The server check on the system's own echo and handshake, with servers that never answer:
// inside a network namespace the test makes, where 10.77.0.0/24 leads nowhere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "checks/net_probe.h"
#include "checks/ping.h"
#include "loopback_listener.h"
#include "network_namespace.h"
#include "supervisor/message_log.h"
#include "supervisor/server_check.h"
#include "supervisor/unseen_view.h"

namespace vudizoda {
namespace {

using testing::NamespaceSetup;

constexpr const char* kListening = "the listener's port";

// Each row gives the outcome of probing its address and then its further servers, and the log
// lines that must all appear, in any order. Passing needs one answer, and failing lists every
// server's status.
TEST(ServerCheckInANamespace, OneAnsweringServerIsEnoughAndNoneAnsweringFailsNamingEach) {
    const struct {
        const char* name;
        const char* address;  // the server check's own
        // Further servers after address: a bare address gets an echo, and one with a port gets a
        // TCP handshake.
        std::vector<std::string> more;
        CheckOutcome outcome;
        std::vector<std::string> lines;
    } cases[] = {
        {"the further servers never answer, the first does", "127.0.0.1",
         {"10.77.0.2", "10.77.0.3:5432"}, CheckOutcome::passed,
         {"0[ip success]  ping 127.0.0.1", "11010[ip req timed out]  ping 10.77.0.2",
          "11010[tcp timed out]  tcp 10.77.0.3:5432"}},
        {"the first never answers, a listening port does", "10.77.0.2",
         {"127.0.0.1:1", kListening}, CheckOutcome::passed,
         {"11010[ip req timed out]  ping 10.77.0.2", "10061[tcp refused]  tcp 127.0.0.1:1",
          "0[tcp connected]  tcp 127.0.0.1:"}},
        // No resolver can be reached from the namespace: the name is not found, and the
        // question never leaves it.
        {"none answers", "10.77.0.2", {"10.77.0.4", "10.77.0.5:80", "no-such-host.invalid"},
         CheckOutcome::failed,
         {"11010[ip req timed out]  ping 10.77.0.2", "11010[ip req timed out]  ping 10.77.0.4",
          "11010[tcp timed out]  tcp 10.77.0.5:80",
          "11001[host not found]  ping no-such-host.invalid"}},
    };
    // Each row gets its own RUN_IN_NETWORK_NAMESPACE run, with the probes, the log and the
    // listener all built inside it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RUN_IN_NETWORK_NAMESPACE(run, NamespaceSetup{}, [&] {
            const auto icmp = make_system_icmp_echo(IcmpSocketKind::automatic);
            const auto net = make_system_net_probe();
            UnseenView view;
            MessageLog log(view);
            ServerCheck check(*icmp, net.get(), log);
            testing::LoopbackListener listener;
            std::vector<std::string> more = c.more;
            // Swaps in the listener's real port, so the "tcp connected" line can only come from a
            // port that is listening.
            for (std::string& server : more)
                if (server == kListening) server = "127.0.0.1:" + std::to_string(listener.port());
            const CheckOutcome outcome = check.probe(c.address, more);
            // The run answers with a string, so the outcome goes first as the digit '0' plus its
            // value, followed by the log text.
            return std::string(1, static_cast<char>('0' + static_cast<int>(outcome))) + log.text();
        });
        // at(0) throws on an empty answer instead of reading past it; subtracting '0' turns the
        // digit back into the outcome's value.
        EXPECT_EQ(run.answer.at(0) - '0', static_cast<int>(c.outcome)) << run.answer;
        for (const std::string& line : c.lines)
            EXPECT_NE(run.answer.find(line), std::string::npos) << line << "\n" << run.answer;
    }
}

}  // namespace
}  // namespace vudizoda
