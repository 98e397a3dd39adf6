#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Inside the program text is UTF-8; files hold the system's 8-bit code page (GBK on Linux,
// the ANSI code page on Windows). These are the only crossings between the two.
namespace vudizoda {

// Characters the code page cannot hold become '?'.
std::string to_ansi(std::string_view utf8);
std::string from_ansi(std::string_view ansi);

// The code page number of the 8-bit text: 936 (GBK) on Linux, the ANSI code page on Windows.
int ansi_code_page();

// The longest prefix of utf8, cut at a character boundary, whose 8-bit form has at most
// max_bytes bytes.
std::string fit_ansi(std::string_view utf8, std::size_t max_bytes);

}  // namespace vudizoda
