#include "checks/self_tests.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "checks/pages.h"

namespace vudizoda {
namespace {

constexpr std::size_t kMemoryBytes = 1024 * 1024;
constexpr std::size_t kDiskBytes = 10240;

// Volatile access so the optimiser cannot drop a write it thinks is never read, or a read it
// thinks it already knows the answer to. Whole words where the buffer is aligned to them, so
// a pass touches every byte at a fraction of the cost; bytes at the unaligned ends.
using Word = std::uint64_t;

// The buffer as [bytes before the first whole word, whole words, bytes after them].
struct Split {
    std::size_t head = 0;
    std::size_t words = 0;
};

Split split(std::span<const unsigned char> buffer) {
    const auto address = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::size_t head =
        std::min(buffer.size(), (alignof(Word) - address % alignof(Word)) % alignof(Word));
    return {head, (buffer.size() - head) / sizeof(Word)};
}

Word word_of(unsigned char value) { return Word{value} * 0x0101010101010101ULL; }

void fill(std::span<unsigned char> buffer, unsigned char value) {
    const Split s = split(buffer);
    volatile unsigned char* p = buffer.data();
    for (std::size_t i = 0; i < s.head; ++i) p[i] = value;
    volatile Word* w = reinterpret_cast<Word*>(buffer.data() + s.head);
    const Word pattern = word_of(value);
    for (std::size_t i = 0; i < s.words; ++i) w[i] = pattern;
    for (std::size_t i = s.head + s.words * sizeof(Word); i < buffer.size(); ++i) p[i] = value;
}

bool holds_only(std::span<const unsigned char> buffer, unsigned char value) {
    const Split s = split(buffer);
    const volatile unsigned char* p = buffer.data();
    for (std::size_t i = 0; i < s.head; ++i)
        if (p[i] != value) return false;
    const volatile Word* w = reinterpret_cast<const Word*>(buffer.data() + s.head);
    const Word pattern = word_of(value);
    for (std::size_t i = 0; i < s.words; ++i)
        if (w[i] != pattern) return false;
    for (std::size_t i = s.head + s.words * sizeof(Word); i < buffer.size(); ++i)
        if (p[i] != value) return false;
    return true;
}

std::filesystem::path to_path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string errno_text() { return errno != 0 ? std::strerror(errno) : "unknown error"; }

std::vector<char> random_bytes(int seed) {
    std::mt19937 generator(static_cast<std::mt19937::result_type>(seed));
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<char> bytes(kDiskBytes);
    for (char& b : bytes)
        b = static_cast<char>(static_cast<unsigned char>(std::lround(uniform(generator) * 255)));
    return bytes;
}

// Writes from the first byte without truncating, so a longer file keeps its tail.
std::string write_at_start(const std::string& path, const std::vector<char>& bytes) {
    errno = 0;
    // Append mode creates a missing file and never truncates an existing one.
    if (!std::ofstream(to_path(path), std::ios::binary | std::ios::app))
        return "cannot open " + path + ": " + errno_text();
    std::fstream file(to_path(path), std::ios::binary | std::ios::in | std::ios::out);
    if (!file) return "cannot open " + path + ": " + errno_text();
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
    std::ifstream file(to_path(path), std::ios::binary);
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

std::string test_disk_write(const std::string& folder, int seed) {
    const std::string path = folder + "/disk.tmp";
    const std::vector<char> written = random_bytes(seed);
    if (std::string problem = write_at_start(path, written); !problem.empty()) return problem;
    std::vector<char> read(kDiskBytes);
    if (std::string problem = read_back(path, read); !problem.empty()) return problem;
    for (std::size_t i = 0; i < kDiskBytes; ++i)
        if (read[i] != written[i])
            return path + ": byte " + std::to_string(i + 1) + " reads back differently";
    return {};
}

}  // namespace vudizoda
