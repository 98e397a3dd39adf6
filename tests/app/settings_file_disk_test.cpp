// dog.ini on a disk that misbehaves: a full file system, a folder that takes no new file.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "private_mounts.h"
#include "supervisor/settings_file.h"
#include "supervisor/single_instance.h"

namespace vudizoda {
namespace {

namespace fs = std::filesystem;
using namespace vudizoda::testing;

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    return out.str();
}

// Values made this way differ only in the feed interval, so comparisons check that field.
Settings with_interval(std::int16_t seconds) {
    Settings s;
    s.feed_interval = seconds;
    s.server_address = "192.168.1.1";
    return s;
}

// Each test gets its own temporary folder, holding dog.ini.
class SettingsOnDisk : public ::testing::Test {
protected:
    std::string folder() const { return m_dir.path().toStdString(); }
    std::string ini() const { return folder() + "/dog.ini"; }
    QTemporaryDir m_dir;
};

TEST_F(SettingsOnDisk, AFullDiskLeavesTheOldFileAsItWasAndFails) {
    // A 64 KiB tmpfs is mounted over the folder; when mounting is not allowed, the test is skipped
    // with the reason.
    if (auto why = mount_tmpfs(folder(), 64 * 1024); !why.empty()) GTEST_SKIP() << why;
    write_settings_file(ini(), with_interval(180));
    const std::string before = bytes_of(ini());
    fill_up(folder());

    try {
        // The save must throw, and the message must name the file and give the system's error
        // text.
        write_settings_file(ini(), with_interval(60));
        FAIL() << "a save on a full disk reported success";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(ini()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos)
            << e.what();
    }
    // The old file is left byte for byte as it was, and it still reads back as 180.
    EXPECT_EQ(bytes_of(ini()), before);
    EXPECT_EQ(read_settings_file(ini())->settings, with_interval(180));
    unmount(folder());
}

TEST_F(SettingsOnDisk, AReadOnlyFolderWithAWritableFileIsRewrittenInPlace) {
    // A longer file than ours: what follows the ten records goes, as with a new file.
    std::ofstream(ini(), std::ios::binary)
        << encode_settings(with_interval(180)) << std::string(100, 'x');
    // The folder is read-only, but dog.ini itself is bound writable, so no new file can be made
    // beside it.
    if (auto why = bind_read_only(folder()); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(bind_writable(ini()), "");

    // The save rewrites the file in place and drops the 100 trailing bytes.
    write_settings_file(ini(), with_interval(300));
    EXPECT_EQ(bytes_of(ini()), encode_settings(with_interval(300)));
    // Exactly one entry remains in the folder, so no side file was left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder()), fs::directory_iterator()), 1);

    unmount(ini());  // now the file is read-only too
    try {
        write_settings_file(ini(), with_interval(60));
        FAIL() << "a save into a read-only file reported success";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(ini()), std::string::npos) << e.what();
    }
    // The failed save leaves the 300-second settings readable.
    EXPECT_EQ(read_settings_file(ini())->settings, with_interval(300));
    unmount(folder());
}

TEST_F(SettingsOnDisk, AReadOnlyFolderIsGuardedThroughDogIni) {
    write_settings_file(ini(), with_interval(60));
    if (auto why = bind_read_only(folder()); !why.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(bind_writable(ini()), "");

    // The folder lock is held through dog.ini, which a read-only folder still allows.
    const FolderLock first = lock_program_folder(folder());
    ASSERT_TRUE(first.lock);
    EXPECT_TRUE(lock_program_folder(folder()).another_runs);
    write_settings_file(ini(), with_interval(300));  // the lock does not get in the way
    EXPECT_TRUE(lock_program_folder(folder()).another_runs) << "dog.ini must stay the same file";
    // The file's bind is undone before the folder's.
    unmount(ini());
    unmount(folder());
}

}  // namespace
}  // namespace vudizoda
