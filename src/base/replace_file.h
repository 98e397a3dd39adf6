#pragma once

#include <string>
#include <string_view>

namespace vudizoda {

// Writes bytes to a temporary file beside path and puts it in place in one step, so a crash
// or power cut leaves either the old file or the new one, never a half-written one or none.
// Throws std::runtime_error naming the file.
void replace_file(const std::string& path, std::string_view bytes);

}  // namespace vudizoda
