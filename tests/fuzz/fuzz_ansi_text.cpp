// Text crossing into and out of the 8-bit code page: whatever the bytes, conversion settles
// after one round, and a text cut to fit a record never exceeds it nor splits a character.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "base/ansi_text.h"
#include "fuzz_support.h"

using namespace vudizoda;
using fuzz::is_utf8;
using fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider provider(data, size);
    const std::size_t limit = provider.ConsumeBool() ? 254 : provider.ConsumeIntegralInRange<std::size_t>(0, 300);
    const std::string text = provider.ConsumeRemainingBytesAsString();

    // Read from a file (any bytes) and written back.
    const std::string utf8 = from_ansi(text);
    require(is_utf8(utf8.data(), utf8.size()), "what is read is UTF-8");
    const std::string ansi = to_ansi(utf8);
    require(from_ansi(ansi) == utf8, "read, write, read gives the same text");

    // Typed (any bytes, as UTF-8) and written.
    const std::string written = to_ansi(text);
    require(to_ansi(from_ansi(written)) == written, "a written text reads back as written");

    const std::string fit = fit_ansi(text, limit);
    require(text.compare(0, fit.size(), fit) == 0, "the fitted text is a prefix");
    require(to_ansi(fit).size() <= limit, "the fitted text fits");
    if (is_utf8(text.data(), text.size())) {
        require(is_utf8(fit.data(), fit.size()), "no character is split");
        if (fit.size() < text.size()) {
            // The next whole character would not have fitted.
            std::size_t next = fit.size() + 1;
            while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
                ++next;
            require(to_ansi(text.substr(0, next)).size() > limit, "the cut is as late as it can be");
        }
    }
    return 0;
}
