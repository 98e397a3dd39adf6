// The server address as typed: any text parses without harm, and an address that is not four
// numbers, or is 0.0.0.0, is never pinged.

#include <string>

#include "checks/ping.h"
#include "fake_checks.h"
#include "fuzz_support.h"

using namespace vudizoda;
using fuzz::require;

namespace {

std::string dotted(std::uint32_t address) {
    std::string text;
    for (int i = 0; i < 4; ++i) {
        if (i) text += '.';
        text += std::to_string((address >> (8 * i)) & 0xFF);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool valid = false;
    const std::uint32_t address = parse_ip_address(text, &valid);
    require(valid || address == 0, "a part that is no number gives 0");
    require(parse_ip_address(text) == address, "the validity flag changes nothing");

    // A system that forbids ICMP: a good address is then not judged, a bad one still fails.
    testing::FakeIcmp icmp;
    icmp.status = ip_status::general_failure;
    icmp.denied = true;
    const Result<EchoReply> result = ping_host(icmp, text);
    if (!valid || address == 0) {
        require(icmp.sent.empty(), "a bad address is never pinged");
        require(result.ok(), "a bad address is never excused by the system's refusal");
        require(result->status == ip_status::bad_destination,
                "a bad address fails with bad destination");
        return 0;
    }
    require(icmp.sent.size() == 1 && icmp.sent[0] == address, "one echo to the parsed address");
    require(!result.ok(), "a refused echo says so");

    bool again_valid = false;
    require(parse_ip_address(dotted(address), &again_valid) == address && again_valid,
            "the parsed address reads back from its dotted form");
    return 0;
}
