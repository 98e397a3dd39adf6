#include "base/ansi_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vudizoda {
namespace {

TEST(AnsiText, ChineseTextIsGbkOnDiskAndComesBackUnchanged) {
    EXPECT_EQ(to_ansi("开机"), "\xBF\xAA\xBB\xFA");
    EXPECT_EQ(to_ansi("喂狗"), "\xCE\xB9\xB9\xB7");

    const std::string mixed = "服务器连接失败，准备重启/Server connection failed, ready to reset";
    EXPECT_EQ(from_ansi(to_ansi(mixed)), mixed);
    EXPECT_EQ(to_ansi(""), "");
}

TEST(AnsiText, WhatTheCodePageCannotHoldBecomesOneQuestionMark) {
    // An emoji is outside GBK; the text around it must survive.
    EXPECT_EQ(to_ansi("a😀b开"), "a?b\xBF\xAA");
}

TEST(AnsiText, DamagedInputLosesOnlyTheDamagedCharacter) {
    // A UTF-8 sequence cut short, then plain text: the text after the cut stays.
    EXPECT_EQ(to_ansi("\xE5\xBC"
                      "AB"),
              "?AB");
    // A GBK lead byte whose next byte cannot follow it.
    EXPECT_EQ(from_ansi("\xFE"
                        "0x"),
              "?0x");
    // A lead byte at the very end.
    EXPECT_EQ(from_ansi("ok\xBF"), "ok?");
}

TEST(AnsiText, FitAnsiCutsOnlyBetweenCharacters) {
    std::string kai;  // 200 characters of two bytes each in GBK
    for (int i = 0; i < 200; ++i) kai += "开";

    struct Case {
        std::string text;
        std::size_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"abc", 10, "abc"}, {"abc", 2, "ab"},
        {"a开", 2, "a"},  // the two-byte character does not fit in one byte
        {"a开", 3, "a开"},  {"开机", 0, ""},
        {"a😀b", 2, "a😀"},  // counts the one '?' it will become
    };
    for (const Case& c : cases) EXPECT_EQ(fit_ansi(c.text, c.limit), c.expected) << c.text;

    const std::string cut = fit_ansi(kai, 255);  // an odd limit never splits a character
    EXPECT_EQ(to_ansi(cut).size(), 254u);
    EXPECT_EQ(cut.size(), 127u * 3);
    EXPECT_EQ(fit_ansi(kai, 254), cut);
}

}  // namespace
}  // namespace vudizoda
