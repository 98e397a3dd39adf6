#pragma once

#include <string>
#include <string_view>

#include "base/messages.h"

// The Windows start at logon: auto_run.reg in the program folder, which the user imports by
// hand. Plain C++, so it is built and tested everywhere.
namespace vudizoda {

// text with every backslash doubled, as a .reg value wants it.
std::string reg_path_format(std::string_view text);

// The file's bytes for a program in folder: three lines, CR LF after each, 8-bit code page.
std::string auto_run_reg_bytes(const std::string& folder);

// Writes folder's auto_run.reg, then explains in two boxes (Chinese, then English) why it
// must be imported by hand. A file that cannot be written is reported instead.
void write_auto_run_reg(const std::string& folder, Messages& messages);

}  // namespace vudizoda
