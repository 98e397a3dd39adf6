/*
 * Lists the main window's rows, which switch_captions passes to apply_language for codes 1..3.
 * Each row pairs an objectName with one property, so a control such as Check3 appears once for its
 * caption and once for its tooltip. A row with no language text returns its design text for every
 * code, as text() shows. The other rows may differ from the design even in Simplified Chinese:
 * Check3 reads 监控服务器IP as designed, 连接中断重启 for code 1 and Connect SERVER IP lost reset for code 2.
 * Label1's code 1 and code 3 texts start with two blanks, which text() returns unchanged.
 */
#include "lang/caption_table.h"

namespace vudizoda::lang {
namespace {

using enum Prop;

// The main window; the switched rows in the order the language switch sets them. Menus,
// tooltips and the rows without language texts keep their design text in every language.
// The long caption of Label6 closes the table. The menus' Latin captions carry access keys
// (Alt+F, then A); what they show is the caption without its '&'.
constexpr CaptionRow kRows[] = {
    {"", Caption, "Duvova喂狗器", "Duvova喂狗器", "Duvova feed dog tool", "Duvova餵狗器"},
    {"File", Caption, "&File"},
    {"About", Caption, "&About"},
    {"Quit", Caption, "&Quit"},
    {"Language", Caption, "&Language"},
    {"chinese", Caption, "中文简体"},
    {"big5", Caption, "中文繁體"},
    {"english", Caption, "&English"},
    {"Option1", Caption, "1分钟", "1 分钟", "1 min", "1 分鐘"},
    {"Option1", ToolTip, "1分钟建议重启时间大于2分钟"},
    {"Option2", Caption, "3分钟", "3 分钟", "3 min", "3 分鐘"},
    {"Option2", ToolTip, "3分钟建议重启时间大于6分钟"},
    {"Option3", Caption, "5分钟", "5 分钟", "5 min", "5 分鐘"},
    {"Option3", ToolTip, "5分钟建议重启时间大于10分钟"},
    {"Option4", Caption, "5秒", "5秒", "5 sec", "5秒"},
    {"Option4", ToolTip, "1分钟建议重启时间大于2分钟"},
    {"Frame1", Caption, "喂狗时间间距", "喂狗时间间距", "feed dog time step", "餵狗時間間距"},
    {"Frame1", ToolTip,
     "本喂狗程序多长时间喂狗一次（和看门狗通信），建议2次喂狗时间之和 < 1次重启时间"},
    {"Label1", Caption, "喂狗倒数:", "  倒数:", "Count down:", "  倒數:"},
    {"Label1", ToolTip, "显示还剩下多少秒会执行喂狗"},
    {"Label3", Caption, "进程监视:", "进程名称", "Process Name:", "進程名稱"},
    {"Label3", ToolTip, "被监视的进程名字，可在任务管理器中查看"},
    {"Command1", Caption, "看门狗设置", "设置", "SETUP", "設置"},
    {"Check1", Caption, "丢失显卡重启", "显卡丢失重启", "Graphics card lost reset", "顯卡丟失重啟"},
    {"Check1", ToolTip, "本程序发现显卡数目在运行中减少就执行重启"},
    {"Check2", Caption, "丢失进程或无响应重启", "进程丢失重启", "process lost reset",
     "進程丟失重啟"},
    {"Check2", ToolTip, "本程序发现被监视进程丢失即执行重启动作"},
    {"Check3", Caption, "监控服务器IP", "连接中断重启", "Connect SERVER IP lost reset",
     "連接中斷重啟"},
    {"Check3", ToolTip, "监控IP,该IP连接不通的话重启本机，一般填服务器IP或网关IP"},
    {"Command2", Caption, "开机自动运行(必须)", "开机自动运行(必须)", "Auto startup",
     "開機運行餵狗"},
    {"Command2", ToolTip, "生成开机启动注册表"},
    {"Command4", Caption, "自动扫描串口选用", "自动扫描串口", "Scan serial port", "自動掃描串口"},
    {"Command4", ToolTip,
     "执行自动查找看门狗的虚拟串口，必须安装驱动后才有效，当发现自动扫描的串口喂狗失败，请手动选"
     "择"},
    {"Label5", Caption, "信息窗口", "事件信息", "Message", "事件信息"},
    {"Check4", Caption, "同步网络盘目录", "日志同步目录", "Sync network directory", "日誌同步目錄"},
    {"Check4", ToolTip, "网络同步目录用于把每个log文件备份于该网络共享目录方便无盘等多机日记管理"},
    {"Command3", Caption, "保存log", "保存log文件", "Save log file", "保存log文件"},
    {"Command3", ToolTip, "默认每小时自动保存一次"},
    {"Command12", Caption, "更多设置", "更多设置", "More settings", "更多設置"},
    {"Command12", ToolTip, "vudizoda.conf"},
    {"tray", ToolTip, "Duvova喂狗器/Duvova feed dog tool"},  // the notification icon's tip
    {"Label11", Caption, "Label11"},
    {"Label4", Caption, "COM:"},
    {"Combo1", ToolTip,
     "( 装驱动后确保看门狗串口范围在 1-16 )，串口号超出范围可在设备属性修改到1-16以内"},
    {"Label9", Caption, "定时开关"},
    {"Picture1", AccessibleName, "Duvova喂狗器", "Duvova喂狗器", "Duvova feed dog tool",
     "Duvova餵狗器"},
    {"Label8", Caption, "定时开关时间表(本功能要求主板必须关闭后USB带电或带外置电源才支持)"},
    {"Label7", Caption, "关机分钟数"},
    {"Command11", Caption, "编辑"},
    {"Label6", Caption, "看门狗不是电脑一死机就重启，是要等够重启时间才重启",
     "看门狗不是电脑一死机就重启，是要等够重启时间才重启",
     "The watchdog is not be reseted as dead, it is to wait enough to reset the reset_time",
     "看門狗不是電腦壹死機就重啟，是要等夠重啟時間才重啟"},
};

}  // namespace

// Returns the static table itself, so the span never outlives its storage; switch_captions asks
// for it afresh on each call.
std::span<const CaptionRow> formdog_captions() { return kRows; }

}  // namespace vudizoda::lang
