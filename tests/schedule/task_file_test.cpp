// task.txt bytes: the write order, GBK, CR LF, and what a damaged file still gives.
#include "schedule_core/task_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "read_file.h"
#include "temp_folder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace vudizoda {
namespace {

using testing::names_in;
using testing::read_file;
using testing::TempFolder;

TEST(TaskFile, WritesSlotBySlotInGbkWithCrLfAndReadsBackTheSameCells) {
    ScheduleTable table;
    table.set(1, 2, "08:30-开机");
    table.set(1, 1, "9:7-强关");
    table.set(16, 1, "23:59-重启");
    table.set(2, 7, "12:00-备注");  // not an action, kept as it is
    const std::string bytes = encode_task_file(table);
    EXPECT_EQ(bytes,
              "1,1,\"9:7-\xC7\xBF\xB9\xD8\"\r\n"
              "2,1,\"08:30-\xBF\xAA\xBB\xFA\"\r\n"
              "7,2,\"12:00-\xB1\xB8\xD7\xA2\"\r\n"
              "1,16,\"23:59-\xD6\xD8\xC6\xF4\"\r\n");
    const TaskFile back = parse_task_file(bytes);
    EXPECT_EQ(back.table, table);
    EXPECT_EQ(back.skipped_lines, 0);
    // The current cell is the last line's: day 1, slot 16.
    EXPECT_EQ(back.current_slot, 16);
    EXPECT_EQ(back.current_day, 1);
    EXPECT_EQ(encode_task_file(back.table), bytes);
}

TEST(TaskFile, EmptyScheduleIsAnEmptyFileAndAMissingFileIsEmpty) {
    EXPECT_EQ(encode_task_file(ScheduleTable{}), "");
    const TaskFile empty = parse_task_file("");
    EXPECT_TRUE(empty.table.empty());
    EXPECT_EQ(empty.current_slot, 1);
    EXPECT_EQ(empty.current_day, 1);

    TempFolder dir;
    const std::string path = (dir.path() / "task.txt").string();
    EXPECT_TRUE(load_task_file(path)->table.empty());
    ASSERT_TRUE(save_task_file(ScheduleTable{}, path));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(TaskFile, ALaterLineForTheSameCellReplacesTheEarlier) {
    const TaskFile f = parse_task_file(
        "3,4,\"08:00-\xBF\xAA\xBB\xFA\"\r\n5,5,\"x\"\r\n3,4,\"09:00-\xC7\xBF\xB9\xD8\"\r\n");
    EXPECT_EQ(f.table.at(4, 3), "09:00-强关");
    EXPECT_EQ(f.current_slot, 4);
    EXPECT_EQ(f.current_day, 3);
}

TEST(TaskFile, BrokenLinesAreSkippedAndTheRestLoads) {
    const std::string huge = "1,2,\"" + std::string(5000, 'x') + "\"\r\n";
    const std::string bytes = std::string("2,1,\"08:30-\xBF\xAA\xBB\xFA\"\r\n") +  //
                              "2,1\r\n"                                            // missing field
                              "a,1,\"x\"\r\n"                    // non-numeric day
                              "1,b,\"x\"\r\n"                    // non-numeric slot
                              "1,1,\"unterminated\r\n"           // no closing quote
                              "1,1,unquoted\r\n"                 // no quotes at all
                              "0,1,\"header column\"\r\n"        // day outside 1..7
                              "8,1,\"x\"\r\n"                    //
                              "1,0,\"header row\"\r\n"           // slot outside 1..16
                              "1,17,\"x\"\r\n"                   //
                              "-1,1,\"x\"\r\n"                   //
                              "99999999999,1,\"x\"\r\n"          // no overflow
                              "\r\n"                             // blank: not counted
                              + huge +                           // longer than any entry
                              "3,16,\"7:5-\xD6\xD8\xC6\xF4\"\n"  // LF alone is fine
                              "7,16,\"last\"";                   // and so is no line end at all
    const TaskFile f = parse_task_file(bytes);
    ScheduleTable expected;
    expected.set(1, 2, "08:30-开机");
    expected.set(16, 3, "7:5-重启");
    expected.set(16, 7, "last");
    EXPECT_EQ(f.table, expected);
    EXPECT_EQ(f.skipped_lines, 12);
    EXPECT_EQ(f.current_slot, 16);
    EXPECT_EQ(f.current_day, 7);
}

// The reader's line limit and the writer's agree: a cell loads only when the line saving
// writes for it can be read again, so saving never drops or changes what was loaded.
TEST(TaskFile, WhatLoadsSavesBackTheSameAtTheLineLimit) {
    // Found by fuzz_task_file: bytes that are no GBK (each read as '?') and NULs.
    std::string not_gbk;
    for (int i = 0; i < 1019; ++i) not_gbk += i % 2 ? '\0' : '\xFF';
    const std::string longest_x(1024 - 6, 'x');  // 1,2,"…" is 1024 bytes
    struct Case {
        const char* what;
        std::string bytes;
        bool loads;
    };
    const Case cases[] = {
        {"1025 bytes, no line end", "1,2,\"" + not_gbk + "\"", false},
        {"1025 bytes, LF", "1,2,\"" + not_gbk + "\"\n", false},
        {"1025 bytes, CR LF", "1,2,\"" + not_gbk + "\"\r\n", false},
        {"1024 bytes that save shorter", "01,2,\"" + longest_x.substr(1) + "\"\n", true},
        {"1025 bytes that would save as 1024", "01,2,\"" + longest_x + "\"\r\n", false},
        {"1024 bytes, no line end", "1,2,\"" + longest_x + "\"", true},
        {"1024 bytes, LF", "1,2,\"" + longest_x + "\"\n", true},
        {"1024 bytes, CR LF", "1,2,\"" + longest_x + "\"\r\n", true},
        {"1024 bytes of which 2 are no GBK", "1,2,\"" + longest_x.substr(2) + "\x81\x7F\"\r\n",
         true},
    };
    for (const Case& c : cases) {
        const TaskFile loaded = parse_task_file(c.bytes);
        EXPECT_EQ(!loaded.table.empty(), c.loads) << c.what;
        EXPECT_EQ(loaded.skipped_lines, c.loads ? 0 : 1) << c.what;
        const std::string saved = encode_task_file(loaded.table);
        EXPECT_LE(saved.size(), 1024u + 2) << c.what;
        const TaskFile again = parse_task_file(saved);
        EXPECT_EQ(again.table, loaded.table) << c.what;
        EXPECT_EQ(again.skipped_lines, 0) << c.what;
    }
    // A well-formed file of the longest lines saves byte for byte as it was.
    const std::string longest = "1,2,\"" + longest_x + "\"\r\n";
    EXPECT_EQ(encode_task_file(parse_task_file(longest).table), longest);
}

TEST(TaskFile, ReadsInAnyPieces) {
    const std::string bytes =
        "2,1,\"08:30-\xBF\xAA\xBB\xFA\"\r\n" + std::string(3000, 'y') + "\r\n7,16,\"x\"\r\n";
    TaskFileReader reader;
    for (char c : bytes) reader.feed(std::string_view(&c, 1));
    const TaskFile f = reader.finish();
    EXPECT_EQ(f.table, parse_task_file(bytes).table);
    EXPECT_EQ(f.table.at(1, 2), "08:30-开机");
    EXPECT_EQ(f.skipped_lines, 1);
}

TEST(TaskFile, SaveReplacesTheFileInOneStepInTheWorkingDirectory) {
    TempFolder dir;
    const std::filesystem::path old_cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    std::ofstream(kTaskFileName, std::ios::binary) << "1,1,\"old\"\r\n";
    ScheduleTable table;
    table.set(1, 1, "08:30-开机");
    ASSERT_TRUE(save_task_file(table));
    EXPECT_EQ(read_file(dir.path() / "task.txt"), "1,1,\"08:30-\xBF\xAA\xBB\xFA\"\r\n");
    EXPECT_EQ(load_task_file()->table, table);
    // Nothing else is left beside it.
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"task.txt"});
    std::filesystem::current_path(old_cwd);
}

TEST(TaskFile, AFailedSaveNamesTheFile) {
    TempFolder dir;
    const std::string path = (dir.path() / "missing" / "task.txt").string();
    const Status saved = save_task_file(ScheduleTable{}, path);
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find(path), std::string::npos) << saved.error();
}

// A task.txt that cannot be read (a folder of that name, a file of another user's) is a
// failure naming it, never an empty schedule read as if it were the file.
TEST(TaskFile, AFileThatCannotBeReadIsAFailureNamingIt) {
    TempFolder dir;
    const auto path = dir.path() / "task.txt";
    std::filesystem::create_directory(path);
    const Result<TaskFile> folder = load_task_file(path.string());
    ASSERT_FALSE(folder.ok());
    EXPECT_NE(folder.error().find(path.string()), std::string::npos) << folder.error();
#ifndef _WIN32
    if (geteuid() == 0) return;  // root reads whatever the mode says
    std::filesystem::remove(path);
    std::ofstream(path) << "1,1,\"08:30-x\"\r\n";
    std::filesystem::permissions(path, std::filesystem::perms::none);
    EXPECT_THAT(load_task_file(path.string()).error(), ::testing::HasSubstr("Permission denied"));
#endif
}

}  // namespace
}  // namespace vudizoda
