/*
 * Checks log file names built from the kind and the local time, the content layout, and the log
 * root and machine folder paths. It also runs write_log_file on a temp program folder. The
 * WriteLogFile fixture reduces each write to a list of failure reasons, the file's status first
 * and the sync copy's second, so an empty list means both succeeded. The cases cover the GBK bytes
 * on disk and whole-file replacement. They also cover sync copies, a machine folder that is
 * missing, is a file or is read-only, and a full disk that must leave the old file intact.
 */
#include "log/log_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "private_mounts.h"
#include "read_file.h"
#include "temp_folder.h"

namespace vudizoda {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The fixed time every write in this file uses, so the expected names and headers can be spelled
// out.
const LocalTime kMorning{2018, 1, 1, 8, 30, 45};

void write_bytes(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

TEST(LogFileName, NamesCarryDateAndTimeFieldsExceptLast3min) {
    const LocalTime evening{2023, 12, 31, 23, 5, 9};
    EXPECT_EQ(log_file_name(LogKind::hourly, kMorning), "log01-01-2018-08-30-45.log");
    EXPECT_EQ(log_file_name(LogKind::reset, kMorning), "rst01-01-2018-08-30-45.log");
    EXPECT_EQ(log_file_name(LogKind::hourly, evening), "log12-31-2023-23-05-09.log");
    EXPECT_EQ(log_file_name(LogKind::last3min, evening), "last3min.log");
}

TEST(LogFileContent, HeaderEmptyLineBoxTextAsItIsAndFinalLineEnd) {
    // The feed command line ends LF CR LF CR and runs straight into the next line.
    const std::string box =
        "发出喂狗指令/feed dog command... 01-01-2018 08:30:40\n\r\n\r"
        "喂狗成功/Feed dog Successful 01-01-2018 08:30:42\r\n";
    // The hourly header puts a space between date and time; the reset and last3min headers run
    // them together.
    const std::pair<LogKind, std::string> cases[] = {
        {LogKind::hourly, "save log time:01-01-2018 08:30:45\r\n\r\n"},
        {LogKind::reset, "save log time:01-01-201808:30:45\r\n\r\n"},
        {LogKind::last3min, "save log time:01-01-201808:30:45\r\n\r\n"},
    };
    // The box text is kept byte for byte, including its LF CR pairs, and one CRLF is appended
    // after it.
    for (const auto& [kind, header] : cases)
        EXPECT_EQ(log_file_content(kind, kMorning, box), header + box + "\r\n");

    // The process check's second reset file holds only the last countdown text.
    EXPECT_EQ(
        log_file_content(LogKind::reset, kMorning,
                         "进程丢失或无响应，5秒后重启/process lost!reset 5 sec later... 0\r\n"),
        "save log time:01-01-201808:30:45\r\n\r\n"
        "进程丢失或无响应，5秒后重启/process lost!reset 5 sec later... 0\r\n\r\n");
}

// A trailing separator on the program folder is not doubled, and an empty computer name makes the
// log root itself the machine folder.
TEST(LogFolders, MachineFolderBelowLogRootOrTheRootItself) {
    EXPECT_EQ(log_root("/opt/dog"), "/opt/dog/log");
    EXPECT_EQ(log_root("/opt/dog/"), "/opt/dog/log");
    LogPlace place;
    place.program_folder = "/opt/dog";
    place.computer = "PC-7";
    EXPECT_EQ(machine_folder(place), "/opt/dog/log/PC-7");
    place.computer.clear();
    EXPECT_EQ(machine_folder(place), "/opt/dog/log");
}

class WriteLogFile : public ::testing::Test {
protected:
    // Only the log root is created; the PC-7 machine folder below it is left for write_log_file to
    // make.
    void SetUp() override {
        m_place.program_folder = m_root.string();
        m_place.computer = "PC-7";
        fs::create_directory(m_root / "log");
    }
    void TearDown() override {
        // Writable again, so the folder can be removed.
        fs::permissions(m_root / "log", fs::perms::owner_all, fs::perm_options::add);
    }
    fs::path local(const std::string& name) const { return m_root / "log" / "PC-7" / name; }
    // The reasons of what failed, the file's before its copy's.
    std::vector<std::string> write_log(LogKind kind, std::string_view text) const {
        const LogWritten w = write_log_file(m_place, kind, kMorning, text);
        std::vector<std::string> problems;
        // A Status converts to false on failure, and only then is error() read.
        for (const Status* s : {&w.file, &w.copy})
            if (!*s) problems.push_back(s->error());
        return problems;
    }

    testing::TempFolder m_temp;
    const fs::path m_root = m_temp.path();
    LogPlace m_place;
};

TEST_F(WriteLogFile, WritesGbkBytesIntoTheMachineFolderItCreates) {
    EXPECT_THAT(write_log(LogKind::reset, "开机喂狗"), IsEmpty());
    // The header stays ASCII while the box text is stored as GBK bytes rather than UTF-8, followed
    // by the closing CRLF.
    EXPECT_EQ(testing::read_file(local("rst01-01-2018-08-30-45.log")),
              "save log time:01-01-201808:30:45\r\n\r\n\xBF\xAA\xBB\xFA\xCE\xB9\xB9\xB7\r\n");
}

TEST_F(WriteLogFile, SecondSaveOfTheSameNameReplacesTheWholeFile) {
    // The first save is far longer than the second, so a leftover tail would show if the file were
    // only overwritten in place.
    ASSERT_THAT(write_log(LogKind::last3min, std::string(5000, 'x')),
                IsEmpty());
    ASSERT_THAT(write_log(LogKind::last3min, "short"), IsEmpty());
    EXPECT_EQ(testing::read_file(local("last3min.log")),
              "save log time:01-01-201808:30:45\r\n\r\nshort\r\n");
}

TEST_F(WriteLogFile, EmptyComputerNameWritesIntoTheLogRoot) {
    m_place.computer.clear();
    EXPECT_THAT(write_log(LogKind::hourly, ""), IsEmpty());
    EXPECT_TRUE(fs::is_regular_file(m_root / "log" / "log01-01-2018-08-30-45.log"));
}

TEST_F(WriteLogFile, MissingLogRootIsCreatedRatherThanLosingTheLog) {
    fs::remove(m_root / "log");
    EXPECT_THAT(write_log(LogKind::last3min, "x"), IsEmpty());
    EXPECT_TRUE(fs::is_regular_file(local("last3min.log")));
}

TEST_F(WriteLogFile, SyncCopyReplacesTheFileInTheSyncFolderWithTheSameBytes) {
    const fs::path share = m_root / "share";
    fs::create_directory(share);
    // A longer file already in the share shows that the copy replaces it rather than writing over
    // its start.
    write_bytes(share / "last3min.log", "another machine's log, much longer than ours");
    m_place.sync = true;
    // A trailing separator as a user might type it.
    m_place.sync_dir = share.string() + "/";

    EXPECT_THAT(write_log(LogKind::last3min, "开机"), IsEmpty());
    EXPECT_EQ(testing::read_file(share / "last3min.log"),
              testing::read_file(local("last3min.log")));
    EXPECT_FALSE(fs::exists(share / "PC-7"));  // the machine folder is not repeated there
}

TEST_F(WriteLogFile, NoCopyWhenSyncIsOffWhateverTheSyncFolderHolds) {
    const fs::path share = m_root / "share";
    fs::create_directory(share);
    m_place.sync = false;
    m_place.sync_dir = share.string();
    EXPECT_THAT(write_log(LogKind::last3min, "x"), IsEmpty());
    EXPECT_TRUE(fs::is_empty(share));
}

TEST_F(WriteLogFile, SyncFailureIsReportedAndTheLocalFileStillWritten) {
    const std::string missing = (m_root / "no-share").string();
    // The two sync folders fail differently: one that does not exist surfaces the write error of
    // its target file, and an empty one is refused outright.
    const std::pair<std::string, std::string> cases[] = {
        {missing, "cannot copy log to sync folder " + missing + ": cannot write " + missing +
                       "/last3min.log: No such file or directory"},
        {"", "sync folder is empty"},
    };
    m_place.sync = true;
    for (const auto& [sync_dir, problem] : cases) {
        // The log folder is removed each round, so the local file is shown to be created afresh
        // even though the copy fails.
        fs::remove_all(m_root / "log");
        m_place.sync_dir = sync_dir;
        EXPECT_THAT(write_log(LogKind::last3min, "x"),
                    ElementsAre(problem));
        EXPECT_EQ(testing::read_file(local("last3min.log")),
                  "save log time:01-01-201808:30:45\r\n\r\nx\r\n");
    }
    // A relative path here checks that an empty sync folder did not turn into the working
    // directory.
    EXPECT_FALSE(fs::exists("last3min.log"));  // nothing landed in the current directory
}

TEST_F(WriteLogFile, MachineFolderThatIsAFileIsAProblemNotAThrow) {
    // A plain file where the machine folder should be makes creating that folder fail, and the
    // reason names its path.
    write_bytes(m_root / "log" / "PC-7", "");
    const auto problems = write_log(LogKind::hourly, "x");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], ::testing::HasSubstr((m_root / "log" / "PC-7").string()));
}

TEST_F(WriteLogFile, ReadOnlyLogFolderIsAProblem) {
    // Root ignores the folder's permissions, so the write would succeed and the expected problem
    // could never appear.
    if (geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
    fs::permissions(m_root / "log", fs::perms::owner_read | fs::perms::owner_exec);
    const auto problems = write_log(LogKind::hourly, "x");
    EXPECT_THAT(problems, ElementsAre(::testing::HasSubstr("Permission denied")));
}

// A rewrite that finds the disk full is reported, and the file stays as it was: a crash or a
// full disk must never leave last3min.log empty.
TEST_F(WriteLogFile, AFullDiskIsReportedAndTheOldFileStaysWhole) {
    const std::string folder = (m_root / "log").string();
    // A small tmpfs is mounted over the log folder where the platform allows it; otherwise the
    // returned reason skips the test.
    if (auto why = testing::mount_tmpfs(folder, 64 * 1024); !why.empty()) GTEST_SKIP() << why;
    ASSERT_THAT(write_log(LogKind::last3min, "before"), IsEmpty());
    const std::string before = testing::read_file(local("last3min.log"));
    // Fills the mount so the next, larger write cannot fit.
    testing::fill_up(folder);
    m_place.sync = true;
    m_place.sync_dir = (m_root / "share").string();

    // Only one reason comes back, the local file's, even though sync is on and the share folder
    // does not exist.
    EXPECT_THAT(write_log(LogKind::last3min, std::string(8192, 'x')),
                ElementsAre("cannot write " + local("last3min.log").string() +
                            ": No space left on device"));
    EXPECT_EQ(testing::read_file(local("last3min.log")), before);
    // No temporary or partial file is left beside last3min.log after the failed rewrite.
    EXPECT_EQ(testing::names_in(local("")), std::vector<std::string>{"last3min.log"});
    testing::unmount(folder);
}

}  // namespace
}  // namespace vudizoda
