#pragma once

// The three tests of the wires between the board and the motherboard's front-panel header.
// Each explains itself, then sends; the program cannot see the outcome.

#include "dialogs/dialog_host.h"

namespace vudizoda::wiring {

inline constexpr const char* kHddLedExplanation =
    "硬盘灯测试用于测试硬盘灯连线是否连接好，按一下启动测试，再按关闭测试。如果测试开始后硬盘读写时"
    "看门狗上灯闪代表连接成功(The hard disk lamp test is used to test whether the hard disk lamp "
    "connection is connected well, press the start test, and then press the closed test. If the "
    "hard disk is read and write after the test is read and write, the watchdog on the watchdog is "
    "on behalf of the connection.)";
inline constexpr const char* kResetExplanation =
    "重启测试用于测试重启连线是否连接好，按一下重启测试，再按关闭测试。如果发送后看门狗上灯闪3下然"
    "后"
    "机器重启代表RST线连接成功（The restart test is used to test whether the reconnect line is "
    "connected well, press the restart test, and then press the closed test. If the watchdog is "
    "sent after 3 light flashes and then the machine restarts on behalf of the RST line connection "
    "success）";
inline constexpr const char* kPowerExplanation =
    "重启测试用于测试电源控制连线是否连接好，按确认后开始发送断电重启测试命令到看门狗。如果发送后看"
    "门"
    "狗上灯闪3下然后机器关机，并几秒内重启动代表连接成功（The restart test is used to test whether "
    "the power control connection is connected well. After confirmation, the test command is sent "
    "off to restart the test command to the watchdog. If after sending the watchdog on the dog, "
    "the "
    "light flashes 3 and the machine turns off, and the reboot for a few seconds represents the "
    "success of the connection）";
// Every first message ends with this, whichever test it is.
inline constexpr const char* kExplanationEnd = " 33";
inline constexpr const char* kHddLedSent =
    "发送结束，如果看门狗灯没响应代表发送不成功（Send the end, if the watchdog light does not "
    "respond to the representative to send unsuccessful）";

// HDD LED wire: toggles the board's test on every press.
void hdd_led_test(DialogHost& host);
// Reset wire: normal style, reset now, and the program ends at once.
void reset_test(DialogHost& host);
// Power wire: the power-cut test, and the program ends at once.
void power_test(DialogHost& host);

}  // namespace vudizoda::wiring
