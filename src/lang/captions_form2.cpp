/*
 * Lists the feed test dialog's rows; each has all three language texts, so any code 1..3 replaces
 * a bilingual design text, e.g. Option2's 10秒钟/sec becomes 10秒 for codes 1 and 3 and 10sec for
 * code 2.
 */
#include "lang/caption_table.h"

namespace vudizoda::lang {
namespace {

using P = Prop;

// The feed test dialog: bilingual design texts, one language each once it loads.
constexpr CaptionRow kRows[] = {
    {"", P::Caption, "喂狗测试/Feed dog test", "喂狗测试", "Feed dog test", "餵狗測試"},
    {"Command1", P::Caption, "手动喂狗/Manual", "手动喂狗", "Manual", "手動餵狗"},
    {"Command2", P::Caption, "自动喂狗/AUTO", "自动喂狗", "Auto", "自動餵狗"},
    {"Frame1", P::Caption, "喂狗时间间距", "喂狗时间间距", "feed dog time step", "餵狗時間間距"},
    {"Option2", P::Caption, "10秒钟/sec", "10秒", "10sec", "10秒"},
    {"Option3", P::Caption, "15秒钟/sec", "15秒", "15sec", "15秒"},
    {"Option4", P::Caption, "30秒钟/sec", "30秒", "30sec", "30秒"},
    {"Option5", P::Caption, "60秒钟/sec", "60秒", "60sec", "60秒"},
    {"Text1", P::AccessibleName, "喂狗记录/feed test log", "喂狗记录", "Feed test log",
     "餵狗記錄"},
};

}  // namespace

// Returns the static array as a span, not a copy.
std::span<const CaptionRow> form2_captions() { return kRows; }

}  // namespace vudizoda::lang
