#pragma once

#include <filesystem>
#include <memory>

#include "checks/process_parts.h"

namespace vudizoda {

// Processes as /proc (or a tree laid out like it under root) shows them.
std::unique_ptr<ProcessTable> make_proc_process_table(std::filesystem::path root = "/proc");

}  // namespace vudizoda
