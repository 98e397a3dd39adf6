#pragma once

#include <string>
#include <string_view>

namespace vudizoda {

// Writes bytes to path (UTF-8) through a temporary file beside it that then takes the name,
// so a reader sees the old file or the whole new one, never a part. On failure nothing new is
// left behind and std::system_error tells the reason.
void replace_file(const std::string& path, std::string_view bytes);

// path's folder joined with name by the platform's separator; a folder that already ends in
// a separator (a drive root) keeps its single one.
std::string join_path(const std::string& folder, const std::string& name);

}  // namespace vudizoda
