/*
 * Tests the vudizoda.conf reader and writer. parse_conf keeps every line of the text and collects
 * one problem for each unknown key or malformed line, and log_keep_days reads the value, or 0 when
 * it is absent or refused. ConfFile::set rewrites the matching line or appends one, text() gives
 * the lines back, and read_conf_file and write_conf_file carry them to disk. An unreadable path
 * yields a problem rather than ending the test.
 */
#include "supervisor/settings_conf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/files.h"
#include "read_file.h"
#include "temp_folder.h"

namespace vudizoda::testing {
namespace {

TEST(SettingsConf, ReadsKnownKeysAndReportsTheRestWithoutLosingIt) {
    const std::string text =
        "# kept as it is\n"
        "  log_keep_days =  14  \n"
        "sensor = cpu-temperature below 90\n"
        "this line is damaged\n"
        "= no key\n"
        "\n";
    const ConfFile conf = parse_conf(text);
    EXPECT_EQ(log_keep_days(conf), 14);
    EXPECT_EQ(conf.problems,
              (std::vector<std::string>{
                  "vudizoda.conf line 3: unknown key sensor, kept",
                  "vudizoda.conf line 4: not \"key = value\", ignored",
                  "vudizoda.conf line 5: not \"key = value\", ignored",
              }));
    EXPECT_EQ(conf.text(), text);  // every line written back, the unknown key too
}

TEST(SettingsConf, ABadValueIsReportedAndTheDefaultUsed) {
    // Each value is refused in turn: negative, not a number, too large, fractional and empty; each
    // gives exactly one problem and falls back to 0.
    for (const char* value : {"-1", "ten", "36501", "1.5", ""}) {
        const ConfFile conf = parse_conf(std::string("log_keep_days = ") + value + "\n");
        EXPECT_EQ(log_keep_days(conf), 0) << value;
        ASSERT_EQ(conf.problems.size(), 1u) << value;
        EXPECT_NE(conf.problems[0].find("refused"), std::string::npos) << conf.problems[0];
    }
    EXPECT_EQ(log_keep_days(parse_conf("")), 0);  // absent: keep every log
}

TEST(SettingsConf, SettingAKeyRewritesItsLineOnlyOrAddsOne) {
    // Only the log_keep_days line changes; the comment and the unknown key "future" stay where
    // they were.
    ConfFile conf = parse_conf("# mine\nlog_keep_days = 3\nfuture = x\n");
    conf.set("log_keep_days", "30");
    EXPECT_EQ(conf.text(), "# mine\nlog_keep_days = 30\nfuture = x\n");
    ConfFile empty;
    empty.set("log_keep_days", "7");
    EXPECT_EQ(empty.text(), "log_keep_days = 7\n");
}

TEST(SettingsConfFile, AMissingFileIsEmptyAndAWrittenOneReadsBack) {
    TempFolder folder;
    const std::string path = (folder.path() / kConfFileName).string();
    const ConfFile none = read_conf_file(path);
    // A missing file reads as no lines and no problems, unlike the folder read below, which gives
    // one problem.
    EXPECT_TRUE(none.lines.empty());
    EXPECT_TRUE(none.problems.empty());
    ConfFile conf;
    conf.set("log_keep_days", "9");
    write_conf_file(path, conf);
    EXPECT_EQ(log_keep_days(read_conf_file(path)), 9);
    // A folder in its place is a problem said, not an end.
    const ConfFile unreadable = read_conf_file(folder.path().string());
    EXPECT_EQ(unreadable.problems.size(), 1u);
}

}  // namespace
}  // namespace vudizoda::testing
