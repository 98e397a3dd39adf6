#include "lang/caption_table.h"

namespace vudizoda::lang {
namespace {

using enum Prop;

// The settings dialog for vudizoda.conf: each text box is named by the label linked to it.
constexpr CaptionRow kRows[] = {
    {"", Caption, "更多设置", "更多设置", "More settings", "更多設置"},
    {"Label_log_keep_days", Caption, "日志保留天数(0=全部保留):", "日志保留天数(0=全部保留):",
     "Keep logs for days (0 = all):", "日誌保留天數(0=全部保留):"},
    {"Label_failures_before_reset", Caption, "连续失败几次后重启:", "连续失败几次后重启:",
     "Failed cycles before reset:", "連續失敗幾次後重啟:"},
    {"Label_reset_budget_per_day", Caption, "每天最多重启次数(0=不限):",
     "每天最多重启次数(0=不限):", "Resets per day at most (0 = no limit):",
     "每天最多重啟次數(0=不限):"},
    {"Label_servers", Caption, "更多服务器(空格分隔):", "更多服务器(空格分隔):",
     "More servers (blank-separated):", "更多服務器(空格分隔):"},
    {"Label_check_command", Caption, "自定义检查命令:", "自定义检查命令:", "Check command:",
     "自定義檢查命令:"},
    {"Label_check_timeout", Caption, "命令时限(秒):", "命令时限(秒):",
     "Command time limit (s):", "命令時限(秒):"},
    {"Label_repair_command", Caption, "修复命令:", "修复命令:", "Repair command:", "修復命令:"},
    {"Command1", Caption, "保存", "保存", "Save", "保存"},
    {"Command2", Caption, "关闭", "关闭", "Close", "關閉"},
};

// Texts of its message boxes, by id: shown, never put on a control.
constexpr CaptionRow kTexts[] = {
    {"refused", Caption, "以下设置无效，未保存：", "以下设置无效，未保存：",
     "These settings are refused; nothing was saved:", "以下設置無效，未保存："},
    {"not_saved", Caption, "设置未保存：", "设置未保存：", "The settings were not saved:",
     "設置未保存："},
};

}  // namespace

std::span<const CaptionRow> conf_dialog_captions() { return kRows; }
std::span<const CaptionRow> conf_dialog_texts() { return kTexts; }

}  // namespace vudizoda::lang
