#pragma once

// A small window on Windows Management Instrumentation: one query in root\cimv2, chosen
// properties of each object as text. Windows only; used by the graphics and process backends.

#include <optional>
#include <string>
#include <vector>

namespace vudizoda {

// One object of the result: the requested properties in the order asked, as UTF-8 text
// (numbers in decimal, a missing or null value as empty text).
using WmiRow = std::vector<std::string>;

// Runs a WQL query (forward only, returning at once) and reads every object of the result.
// std::nullopt when WMI cannot be reached, rejects the query or fails while enumerating.
std::optional<std::vector<WmiRow>> wmi_query(const std::wstring& wql,
                                             const std::vector<std::wstring>& properties);

}  // namespace vudizoda
