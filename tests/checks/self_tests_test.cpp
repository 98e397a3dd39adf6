#include "checks/self_tests.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <span>
#include <vector>

#include "read_file.h"
#include "temp_folder.h"

namespace vudizoda {
namespace {

namespace fs = std::filesystem;

TEST(TestMem, HealthyMemoryReportsNothing) {
    int reports = 0;
    EXPECT_EQ(test_mem([&] { ++reports; }), 0);
    EXPECT_EQ(reports, 0);
}

TEST(TestMem, FaultyPassReportsOnceHoweverManyBytesAreWrong) {
    using Cells = std::span<unsigned char>;
    struct Case {
        const char* what;
        std::function<void(Cells, unsigned char)> memory;
        int faulty_passes;
    };
    const Case cases[] = {
        // Every cell stuck at 0: the 255 pass fails, a million wrong bytes, one report.
        {"stuck at 0", [](Cells c, unsigned char) { std::fill(c.begin(), c.end(), 0); }, 1},
        // The first or the last cell flips whatever is written: both passes fail.
        {"first cell flips", [](Cells c, unsigned char v) { c.front() = ~v; }, 2},
        {"last cell flips", [](Cells c, unsigned char v) { c.back() = ~v; }, 2},
        // A single wrong cell in the middle of the 0 pass only.
        {"one cell",
         [](Cells c, unsigned char v) {
             if (v == 0) c[c.size() / 2] = 1;
         },
         1},
    };
    // Whole words, and an odd piece that starts and ends inside a word; then several checked
    // blocks with a ragged tail behind them.
    std::vector<unsigned char> storage(4096);
    std::vector<unsigned char> blocks(3 * 4096 + 8);
    const Cells buffers[] = {Cells(storage), Cells(storage).subspan(3, 4085), Cells(blocks),
                             Cells(blocks).subspan(3, blocks.size() - 6)};
    for (const Cells buffer : buffers) {
        for (const Case& c : cases) {
            int reports = 0;
            EXPECT_EQ(test_mem(
                          buffer, [&] { ++reports; }, c.memory),
                      c.faulty_passes)
                << c.what << ", " << buffer.size() << " bytes";
            EXPECT_EQ(reports, c.faulty_passes) << c.what << ", " << buffer.size() << " bytes";
        }
    }
}

class TestDiskWrite : public ::testing::Test {
protected:
    void TearDown() override {
        // Writable again, so the folder can be removed.
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add);
    }
    fs::path file() const { return m_folder / "disk.tmp"; }

    testing::TempFolder m_temp;
    const fs::path m_folder = m_temp.path();
};

TEST_F(TestDiskWrite, PassesAndLeavesTenKilobytesOfSeededBytes) {
    EXPECT_TRUE(test_disk_write(m_folder.string(), 30645));
    const std::string first = testing::read_file(file());
    EXPECT_EQ(first.size(), 10240u);
    // Both ends of the byte range are reachable (rounding of r * 255), and bytes vary.
    EXPECT_NE(first.find('\0'), std::string::npos);
    EXPECT_NE(first.find('\xFF'), std::string::npos);

    EXPECT_TRUE(test_disk_write(m_folder.string(), 30645));
    EXPECT_EQ(testing::read_file(file()), first);  // the same seed, the same bytes
    EXPECT_TRUE(test_disk_write(m_folder.string(), 30646));
    EXPECT_NE(testing::read_file(file()), first);
}

// The file's bytes are those of the standard uniform distribution over mt19937, rounded
// from r * 255, for seeds across the day: a faster generator must not change what is written.
TEST_F(TestDiskWrite, BytesAreTheStandardUniformDrawsRounded) {
    for (int seed = 0; seed < 86400; seed += 997) {
        for (const int s : {seed, 86399 - seed}) {
            std::mt19937 generator(static_cast<std::mt19937::result_type>(s));
            std::uniform_real_distribution<double> uniform(0.0, 1.0);
            std::string expected(10240, '\0');
            for (char& b : expected)
                b = static_cast<char>(
                    static_cast<unsigned char>(std::lround(uniform(generator) * 255)));
            ASSERT_TRUE(test_disk_write(m_folder.string(), s));
            ASSERT_EQ(testing::read_file(file()), expected) << "seed " << s;
        }
    }
}

TEST_F(TestDiskWrite, LongerEarlierFileIsOverwrittenFromItsStartAndKeepsItsTail) {
    const std::string earlier(20000, '\x5A');
    std::ofstream(file(), std::ios::binary) << earlier;
    EXPECT_TRUE(test_disk_write(m_folder.string(), 1));
    const std::string now = testing::read_file(file());
    ASSERT_EQ(now.size(), 20000u);
    EXPECT_NE(now.substr(0, 10240), earlier.substr(0, 10240));
    EXPECT_EQ(now.substr(10240), earlier.substr(10240));
}

TEST_F(TestDiskWrite, ReadBackComesFromTheFile) {
    // A file that swallows every write and reads as zeros: only a real read-back sees it.
    fs::create_symlink("/dev/zero", file());
    EXPECT_FALSE(test_disk_write(m_folder.string(), 7));
}

TEST_F(TestDiskWrite, FolderThatCannotHoldTheFileGivesAProblem) {
    std::ofstream(m_folder / "plain-file") << "x";
    // Writes fail on a full disk only when flushed.
    fs::create_directory(m_folder / "full-disk");
    fs::create_symlink("/dev/full", m_folder / "full-disk" / "disk.tmp");

    const std::pair<fs::path, const char*> cases[] = {
        {m_folder / "missing", "No such file or directory"},
        {m_folder / "plain-file", "Not a directory"},
        {m_folder / "full-disk", "No space left on device"},
    };
    for (const auto& [folder, reason] : cases)
        EXPECT_THAT(test_disk_write(folder.string(), 1).error(), ::testing::HasSubstr(reason)) << folder;
}

TEST_F(TestDiskWrite, ReadOnlyFolderGivesAProblem) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    fs::permissions(m_folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THAT(test_disk_write(m_folder.string(), 1).error(), ::testing::HasSubstr("Permission denied"));
}

}  // namespace
}  // namespace vudizoda
