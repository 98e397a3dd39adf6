#pragma once

// The setup dialog's help: what the four test buttons do, and how motherboard header pins
// are usually labelled. Lines break with a CR alone.

#include <cstdint>
#include <string>

namespace vudizoda::help {

// CR, T1, CR, CR, T2, CR, CR, T3, CR, CR, T4; empty for codes outside 1..3.
std::string test_descriptions(std::uint8_t code);
// P1, CR, CR, P2 ... P6; empty for codes outside 1..3.
std::string header_pin_guide(std::uint8_t code);

}  // namespace vudizoda::help
