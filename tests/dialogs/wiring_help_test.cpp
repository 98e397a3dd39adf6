/*
 * Pins the exact help texts returned for given language codes. The test descriptions begin with a
 * lone CR, entries are separated by two CRs with no LF, and codes without a language give empty
 * strings for both texts.
 */
#include "dialogs/wiring_help.h"

#include <gtest/gtest.h>

namespace vudizoda::testing {
namespace {

TEST(WiringHelp, TestDescriptionsStartWithAnEmptyLineAndBreakWithCrAlone) {
    EXPECT_EQ(help::test_descriptions(3),
              "\r餵狗測試：測試餵狗操作，成功看門狗燈會閃動幾下\r\r"
              "重啟測試：按下會重啟，必須接好reset線\r\r"
              "斷電測試：按下關機，幾秒後重新通電。必須接好POWER線\r\r"
              "硬盤燈測試：打開會讓看門狗燈變硬盤燈，硬盤讀寫會同步閃動，必須接好硬盤燈線而且兩針有"
              "方向性");
}

TEST(WiringHelp, PinGuideHasNoLeadingEmptyLine) {
    EXPECT_EQ(help::header_pin_guide(1),
              "主板插针无一定标准化，但一般都有标注\r\r"
              "电源按钮：一般标注PWR，POWER，POWER SW\r\r"
              "重启按钮：一般标注RESET，RST，RST SW\r\r"
              "硬盘灯：一般标注HDD LED\r\r"
              "电源灯：一般标注PWR LED\r\r"
              "蜂鸣器/PC喇叭：一般标注SPK，SPEAK，SPEAKER");
    const std::string english = help::header_pin_guide(2);
    // The English guide also breaks lines with CR alone; a single LF anywhere would fail here.
    EXPECT_EQ(english.find('\n'), std::string::npos);
    EXPECT_TRUE(english.ends_with("\r\rBuzzer/PC speaker:general label SPK,SPEAK,SPEAKER"));
}

TEST(WiringHelp, NothingForCodesWithoutALanguage) {
    // 0, 4 and 255 each give empty strings for both the descriptions and the pin guide.
    for (int code : {0, 4, 255}) {
        EXPECT_EQ(help::test_descriptions(static_cast<std::uint8_t>(code)), "");
        EXPECT_EQ(help::header_pin_guide(static_cast<std::uint8_t>(code)), "");
    }
}

}  // namespace
}  // namespace vudizoda::testing
