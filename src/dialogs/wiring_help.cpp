/*
 * Builds the two help texts, the four test descriptions and the six header-pin notes, in one of
 * three languages. Both go through join, which takes column code - 1 of each item and puts two CRs
 * between items. A code outside 1 to 3 gives an empty string. The test descriptions begin with one
 * CR, while the pin guide has no lead.
 */
#include "dialogs/wiring_help.h"

#include <array>
#include <string_view>

namespace vudizoda::help {
namespace {

using Texts = std::array<std::string_view, 3>;  // codes 1, 2, 3

// Four tests, one row each; join keeps this order.
constexpr std::array<Texts, 4> kTests = {{
    {"喂狗测试：测试喂狗操作，成功看门狗灯会闪动几下",
     "feed dog test：test the feed dog operation，A successful watchdog lamp flashes",
     "餵狗測試：測試餵狗操作，成功看門狗燈會閃動幾下"},
    {"重启测试：按下会重启，必须接好reset线",
     "Restart test: press will restart, must connect reset line",
     "重啟測試：按下會重啟，必須接好reset線"},
    {"断电测试：按下关机，几秒后重新通电。必须接好POWER线",
     "Power off test: press off and re - power after a few seconds. The POWER line must be "
     "picked up",
     "斷電測試：按下關機，幾秒後重新通電。必須接好POWER線"},
    {"硬盘灯测试：打开会让看门狗灯变硬盘灯，硬盘读写会同步闪动，必须接好硬盘灯线而且两针有方向性",
     "Hard disk led test: opening will turn the watchdog light into the hard disk, the hard disk "
     "read and write will flicker synchronously, the hard disk line must be connected and the two "
     "needle is directional.",
     "硬盤燈測試：打開會讓看門狗燈變硬盤燈，硬盤讀寫會同步閃動，必須接好硬盤燈線而且兩針有方向性"},
}};

// The first row is a general remark, and the five after it each name a header pair's usual labels.
constexpr std::array<Texts, 6> kPins = {{
    {"主板插针无一定标准化，但一般都有标注",
     "The main board needles are not standardized,but they are generally labeled.",
     "主板插針無壹定標準化，但壹般都有標註"},
    {"电源按钮：一般标注PWR，POWER，POWER SW", "Power button: general label PWR,POWER,POWER SW",
     "電源按鈕：壹般標註PWR，POWER，POWER SW"},
    {"重启按钮：一般标注RESET，RST，RST SW", "Restart button:general annotation RESET,RST,RST SW",
     "重啟按鈕：壹般標註RESET，RST，RST SW"},
    {"硬盘灯：一般标注HDD LED", "Hard disk led: general annotation HDD LED",
     "硬盤燈：壹般標註HDD LED"},
    {"电源灯：一般标注PWR LED", "Power lamp:general label PWR LED", "電源燈：壹般標註PWR LED"},
    {"蜂鸣器/PC喇叭：一般标注SPK，SPEAK，SPEAKER",
     "Buzzer/PC speaker:general label SPK,SPEAK,SPEAKER",
     "蜂鳴器/PC喇叭：壹般標註SPK，SPEAK，SPEAKER"},
}};

template <std::size_t N>
std::string join(const std::array<Texts, N>& items, std::uint8_t code, std::string_view lead) {
    // The lead is dropped too, so code 0 or 4 gives an empty string.
    if (code < 1 || code > 3) return {};
    std::string out(lead);
    for (std::size_t i = 0; i < N; ++i) {
        // The separator only goes before the second and later items, so the text never ends in
        // CRs.
        if (i > 0) out += "\r\r";  // one empty line between items
        out += items[i][code - 1];
    }
    return out;
}

}  // namespace

// The single CR puts one line break before the first description.
std::string test_descriptions(std::uint8_t code) { return join(kTests, code, "\r"); }

std::string header_pin_guide(std::uint8_t code) { return join(kPins, code, ""); }

}  // namespace vudizoda::help
