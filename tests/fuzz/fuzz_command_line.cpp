// The command line as the system hands it over: any bytes split into at most MaxArgs tokens
// that keep every character but blanks and tabs, in order; the switches send only table
// bytes, one per recognised token.

#include <string>

#include "cli/command_line.h"
#include "cli/switches.h"
#include "fake_serial_port.h"
#include "fakes.h"
#include "fuzz_support.h"

using namespace vudizoda;
using fuzz::require;

namespace {

bool separates(char c) { return c == ' ' || c == '\t'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int max_args = static_cast<int>(data[0] % 16) - 2;  // a few below zero too
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const auto args = GetCommandLine(text, max_args);
    require(!args.empty() && args[0].empty(), "element 0 is there and empty");
    require(static_cast<int>(args.size()) - 1 <= std::max(max_args, 0), "at most MaxArgs tokens");

    std::string kept;
    for (std::size_t i = 1; i < args.size(); ++i) {
        require(!args[i].empty(), "no empty token");
        for (const char c : args[i]) require(!separates(c), "no blank or tab inside a token");
        kept += args[i];
    }
    std::string all;
    for (const char c : text)
        if (!separates(c)) all.push_back(c);
    require(all.compare(0, kept.size(), kept) == 0, "tokens are the text in order");
    if (static_cast<int>(args.size()) - 1 < max_args) require(kept == all, "nothing dropped");

    testing::FakeSerialPort port;
    port.present = {3};
    port.set_port(3);
    testing::FakeSleeper sleeper;
    testing::RecordingMessages messages;
    std::string box;
    autoset(text, {port, sleeper, messages, [&](const std::string& piece) { box += piece; }});
    const auto ten = GetCommandLine(text);
    std::size_t recognised = 0, helps = 0;
    for (std::size_t i = 1; i < ten.size(); ++i) {
        if (switch_byte(ten[i])) ++recognised;
        if (ten[i] == "/help") ++helps;
    }
    require(port.writes.size() == recognised && port.opens == static_cast<int>(recognised),
            "one open-write-close per recognised switch");
    for (const auto& w : port.writes) require(w.bytes.size() == 1, "one byte a write");
    require(messages.shown.size() == helps, "a help box per /help");
    require(!port.is_open(), "the port is closed afterwards");
    return 0;
}
