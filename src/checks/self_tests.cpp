#include "checks/self_tests.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "base/files.h"
#include "checks/pages.h"

namespace vudizoda {
namespace {

constexpr std::size_t kMemoryBytes = 1024 * 1024;
constexpr std::size_t kDiskBytes = 10240;

using Word = std::uint64_t;

// A call the optimiser cannot see into: it must take the buffer as read and changed by it, so
// the fill before it is really written and the check after it really reads memory. Plain
// loops around it run at the speed of memory, not of one volatile access after another.
void (*volatile g_opaque)(const unsigned char*) = [](const unsigned char*) {};

Word word_of(unsigned char value) { return Word{value} * 0x0101010101010101ULL; }

void fill(std::span<unsigned char> buffer, unsigned char value) {
    std::memset(buffer.data(), value, buffer.size());
    g_opaque(buffer.data());
}

bool holds_only(std::span<const unsigned char> buffer, unsigned char value) {
    g_opaque(buffer.data());
    const Word pattern = word_of(value);
    constexpr std::size_t kBlock = 4096;  // a wrong byte ends the check within a block
    std::size_t i = 0;
    for (; i + kBlock <= buffer.size(); i += kBlock) {
        Word differs = 0;
        for (std::size_t j = 0; j < kBlock; j += sizeof(Word)) {
            Word w;
            std::memcpy(&w, buffer.data() + i + j, sizeof w);
            differs |= w ^ pattern;
        }
        if (differs != 0) return false;
    }
    for (; i < buffer.size(); ++i)
        if (buffer[i] != value) return false;
    return true;
}

std::string errno_text() { return errno != 0 ? std::strerror(errno) : "unknown error"; }

// The bytes the disk test has always written: std::uniform_real_distribution<double>(0, 1)
// over std::mt19937 (two draws make one double), times 255, rounded half away from zero.
// Worked out here step for step, because the library's general path and lround cost most of
// the disk test.
std::vector<char> random_bytes(int seed) {
    std::mt19937 generator(static_cast<std::mt19937::result_type>(seed));
    constexpr double k2To32 = 4294967296.0;
    std::vector<char> bytes(kDiskBytes);
    for (char& b : bytes) {
        const double low = generator();
        const double high = generator();
        double r = (low + high * k2To32) / (k2To32 * k2To32);
        if (r >= 1.0) r = std::nextafter(1.0, 0.0);
        const double x = r * 255;
        const auto whole = static_cast<unsigned>(x);  // x - whole is exact
        b = static_cast<char>(static_cast<unsigned char>(whole + (x - whole >= 0.5 ? 1 : 0)));
    }
    return bytes;
}

// Writes from the first byte without truncating, so a longer file keeps its tail.
std::string write_at_start(const std::string& path, const std::vector<char>& bytes) {
    errno = 0;
    std::fstream file(fs_path(path), std::ios::binary | std::ios::in | std::ios::out);
    if (!file) {
        // Missing: append mode creates it and, should it appear meanwhile, truncates nothing.
        if (!std::ofstream(fs_path(path), std::ios::binary | std::ios::app))
            return "cannot open " + path + ": " + errno_text();
        errno = 0;
        file.open(fs_path(path), std::ios::binary | std::ios::in | std::ios::out);
        if (!file) return "cannot open " + path + ": " + errno_text();
    }
    file.seekp(0);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.flush();
    file.close();
    if (!file) return "cannot write " + path + ": " + errno_text();
    return {};
}

// A fresh open, so the bytes come back from the file and not from anything of ours.
std::string read_back(const std::string& path, std::vector<char>& bytes) {
    errno = 0;
    std::ifstream file(fs_path(path), std::ios::binary);
    if (!file) return "cannot open " + path + ": " + errno_text();
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.gcount() != static_cast<std::streamsize>(bytes.size()))
        return "cannot read " + path + ": " + (file.bad() ? errno_text() : "file too short");
    file.close();
    if (!file) return "cannot read " + path + ": " + errno_text();
    return {};
}

}  // namespace

int test_mem(std::span<unsigned char> buffer, const std::function<void()>& report_fault,
             const std::function<void(std::span<unsigned char>, unsigned char)>& after_fill) {
    int faulty_passes = 0;
    for (const unsigned char value : {0x00, 0xFF}) {
        fill(buffer, value);
        if (after_fill) after_fill(buffer, value);
        // One report per pass: a report costs the tick two seconds on the serial link, and a
        // report per wrong byte could hold it for weeks.
        if (!holds_only(buffer, value)) {
            ++faulty_passes;
            if (report_fault) report_fault();
        }
    }
    return faulty_passes;
}

int test_mem(const std::function<void()>& report_fault) {
    Pages buffer(kMemoryBytes);
    return test_mem(buffer.bytes(), report_fault, {});
}

Status test_disk_write(const std::string& folder, int seed) {
    const std::string path = folder + "/disk.tmp";
    const std::vector<char> written = random_bytes(seed);
    if (std::string problem = write_at_start(path, written); !problem.empty())
        return failed(problem);
    std::vector<char> read(kDiskBytes);
    if (std::string problem = read_back(path, read); !problem.empty()) return failed(problem);
    for (std::size_t i = 0; i < kDiskBytes; ++i)
        if (read[i] != written[i])
            return failed(path + ": byte " + std::to_string(i + 1) + " reads back differently");
    return done();
}

}  // namespace vudizoda
