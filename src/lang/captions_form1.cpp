/*
 * Lists the setup dialog's caption, tooltip and accessible-name rows, which switch_setup_captions
 * hands to apply_language once a language is chosen. A control can have several rows, one per
 * property: Frame1 has a caption and a tooltip, Text21 a caption and an accessible name. Only rows
 * with a language text change; text() gives the design text for the rest, so Text21's caption "60"
 * and the empty Label1 and Label2 stay as designed. A switched row need not match its design text
 * even in Simplified Chinese: Option1 reads 虚拟串口控制 at design time but USB串口/SPK模式 for code 1 and
 * USB/SPK mode for code 2. The custom-seconds names state 8–60, the same bounds as
 * kCustomSecondsMin and kCustomSecondsMax.
 */
#include "lang/caption_table.h"

namespace vudizoda::lang {
namespace {

using P = Prop;

// The setup dialog, in the order of its controls. Option9, Option14 and every tooltip keep
// their design text in each language.
constexpr CaptionRow kRows[] = {
    {"", P::Caption, "看门狗设置器", "看门狗设置", "Watch dog setup", "看門狗設置"},
    {"Frame1", P::Caption, "控制方式", "喂狗模式", "Contral mode", "餵狗模式"},
    {"Frame1", P::ToolTip, "喂狗方式"},
    {"Option1", P::Caption, "虚拟串口控制", "USB串口/SPK模式", "USB/SPK mode", "USB串口/SPK模式"},
    {"Option1", P::ToolTip, "虚拟串口为usb喂狗平时使用需开机打开本软件"},
    {"Option6", P::Caption, "虚拟串口 + HDD灯控制", "USB/SPK+HDD 模式", "USB/SPK+HDD mode",
     "USB/SPK+HDD 模式"},
    {"Option6", P::ToolTip, "混合方式为先USB后HDD（时间比2：1）"},
    {"Option5", P::Caption, "HDD灯控制", "HDD模式", "HDD mode", "HDD模式"},
    {"Option5", P::ToolTip, "HDD为硬盘灯喂狗平时不需要打开本软件"},
    {"Frame3", P::Caption, "看门狗开关控制", "看门狗开/关", "Watch dog enable/disable",
     "看門狗開/關"},
    {"Frame3", P::ToolTip, "硬件打开或关闭看门狗"},
    {"Option3", P::Caption, "打开", "打开", "enable", "打開"},
    {"Option4", P::Caption, "关闭", "关闭", "disable", "關閉"},
    {"Frame2", P::Caption, "重启时间", "重启时间", "Reset time", "重啟時間"},
    {"Frame2", P::ToolTip, "重启时间为看门狗失去与主机通信多长时间被视为死机而对电脑执行重启操作"},
    {"Option9", P::Caption, "2分钟"},
    {"Option2", P::Caption, "5分钟", "5 分钟", "5 min", "5 分鐘"},
    {"Option7", P::Caption, "10分钟", "10 分钟", "10 min", "10 分鐘"},
    {"Option8", P::Caption, "15分钟", "15 分钟", "15 min", "15 分鐘"},
    {"Option10", P::Caption, "30分钟", "30 分钟", "30 min", "30 分鐘"},
    {"Option11", P::Caption, "45分钟", "45 分钟", "45 min", "45 分鐘"},
    {"Option14", P::Caption, "8秒-60秒"},
    {"Text21", P::Caption, "60"},
    {"HScroll1", P::AccessibleName, "自定义重启秒数 8–60/custom reset seconds 8–60",
     "自定义重启秒数 8–60", "Custom reset seconds 8–60", "自訂重啟秒數 8–60"},
    {"Text21", P::AccessibleName, "自定义重启秒数 8–60/custom reset seconds 8–60",
     "自定义重启秒数 8–60", "Custom reset seconds 8–60", "自訂重啟秒數 8–60"},
    {"Frame6", P::Caption, "重启方式", "重启模式", "Reset mode", "重啟模式"},
    {"Frame6", P::ToolTip, "选择看门狗重启动作的执行方式"},
    {"Option13", P::Caption, "普通重启", "正常重启模式", "Normal reset mode", "正常重啟模式"},
    {"Option13", P::ToolTip, "相当于按重启键（reset）"},
    {"Option12", P::Caption, "断电重启", "断电重启模式", "Power off mode", "斷電重啟模式"},
    {"Option12", P::ToolTip, "相当于按电源键(power)6秒然后停机秒再开机"},
    {"Command1", P::Caption, "参数发送设置到狗保存", "发送参数到看门狗", "Send parameters to dog",
     "發送參數到看門狗"},
    {"Command1", P::ToolTip, "设置都选定后，必须发送设置到狗保存才生效"},
    {"Frame5", P::Caption, " 测试 ", "测试", "TEST", "測試"},
    {"Command2", P::Caption, "喂狗测试", "喂狗测试", "Feed dog test", "餵狗測試"},
    {"Command2", P::ToolTip,
     "测试喂狗是否正常，成功时狗灯会急闪，喂狗正常代表看门狗USB连接成功并且驱动装好串口选对"},
    {"Command3", P::Caption, "硬盘灯测试", "HDD灯测试", "HDD led test", "HDD燈測試"},
    {"Command3", P::ToolTip,
     "用于测试HDD LED线（见背面小字）是否连接成功，连接成功电脑读写硬盘会闪灯"},
    {"Command4", P::Caption, "重启测试", "重启测试", "Reset test", "重啟測試"},
    {"Command4", P::ToolTip,
     "重启测试用于测试RESET SW线（见背面小字）连接是否成功，按下重启表示连接成功"},
    {"Command5", P::Caption, "断电测试", "断电测试", "Power down reset test", "斷電測試"},
    {"Command5", P::ToolTip,
     "断电测试用于测试POWER SW线（见背面小字）连接是否成功，成功会关机断电数秒后重启"},
    {"Frame4", P::Caption, "说明", "说明", "remarks", "說明"},
    {"Label1", P::Caption, ""},
    {"Frame7", P::Caption, " 插针说明 ", "说明", "remarks", "說明"},
    {"Label2", P::Caption, ""},
    {"Label3", P::Caption,
     "视图方向为金属USB口向下，上排连接主板  下排连接机箱PWR，RST按钮和HD LED灯",
     "视图方向为金属USB口向下，上排连接主板  下排连接机箱PWR，RST按钮和HD LED灯",
     "The view direction for the metal USB mouth down, upper lower connecting chassis connected "
     "with the main board PWR, RST HD button and LED lights",
     "視圖方向為金屬USB口向下，上排連接主板  下排連接機箱PWR，RST按鈕和HD LED燈"},
    {"Image1", P::AccessibleName, "主板前面板插针图/front panel header pins",
     "主板前面板插针图", "Front panel header pins", "主機板前面板插針圖"},
    {"Image2", P::AccessibleName, "看门狗插针接线图/watchdog board pins and wires",
     "看门狗插针接线图", "Watchdog board pins and wires", "看門狗插針接線圖"},
};

}  // namespace

// Returns a view of the static constexpr array itself, not a copy, so it stays valid for the whole
// run and hands its rows on in table order.
std::span<const CaptionRow> form1_captions() { return kRows; }

}  // namespace vudizoda::lang
