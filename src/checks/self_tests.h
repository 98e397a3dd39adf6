#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "base/result.h"

namespace vudizoda {

// Writes and reads back a 1 MiB buffer in four passes (0, check, 255, check). A pass that
// finds a wrong byte calls report_fault once (the caller sends 0x15), not once per byte.
// Returns the number of faulty passes.
int test_mem(const std::function<void()>& report_fault);

// The same four passes over the caller's buffer. after_fill, when set, runs after each filling
// pass with the value just written; it stands in for memory that does not keep what it was
// given (the tests use it).
int test_mem(std::span<unsigned char> buffer, const std::function<void()>& report_fault,
             const std::function<void(std::span<unsigned char>, unsigned char)>& after_fill);

// Writes 10240 random bytes to folder/disk.tmp, reads them back and compares. The file is
// overwritten from its first byte; a longer file keeps its tail. The generator is seeded
// from seed (the seconds since midnight). A failure says what went wrong.
Status test_disk_write(const std::string& folder, int seed);

}  // namespace vudizoda
