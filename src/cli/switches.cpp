/*
 * Reads the program's switches from the argument text through GetCommandLine. autoset walks the
 * first ten tokens, shows the help for /help and sends the board byte of each token found in
 * kSwitches. terminal_answer, metrics_dir_switch and folder_switch answer the terminal-only
 * switches. Unknown tokens are skipped without a word.
 */
#include "cli/switches.h"

#include <array>

#include "cli/command_line.h"
#include "link/command_bytes.h"
#include "link/inpout.h"

namespace vudizoda {
namespace {

constexpr const char* kHelp = "/help";

// One switch: its exact token and the one byte it sends to the board.
struct Switch {
    const char* token;
    std::uint8_t byte;
};

// The same bytes the setup dialog sends for each choice, here one at a time.
constexpr std::array<Switch, 13> kSwitches{{
    {"/dog:on", cmd::dog_on},
    {"/dog:off", cmd::dog_off},
    {"/mode:usb", cmd::mode_usb},
    {"/mode:hdd", cmd::mode_hdd},
    {"/mode:usb+hdd", cmd::mode_usb_hdd},
    {"/reset:5", cmd::reset_5min},
    {"/reset:10", cmd::reset_10min},
    {"/reset:15", cmd::reset_15min},
    {"/reset:30", cmd::reset_30min},
    {"/reset:45", cmd::reset_45min},
    {"/reset:normal", cmd::style_normal},
    {"/reset:poweroff", cmd::style_power_cut},
    {"/go_reset", cmd::reset_now},
}};

constexpr std::array<const char*, 14> kHelpLines{{
    "vudizoda.exe 命令行参数（command line parameter:）",
    "/dog:on 打开看门狗 enable the watchdog",
    "/dog:off 关闭看门狗 disable the watchdog",
    "/mode:usb 控制模式为USB串口 contral mode USB",
    "/mode:hdd 控制方式为HDD方式 contral mode HDD",
    "/mode:usb+hdd 控制方式为USB+HDD方式 contral mode USB+HDD",
    "/reset:5 重启时间5分钟 reset time 5 min",
    "/reset:10 重启时间10分钟 reset time 10 min",
    "/reset:15 重启时间15分钟  reset time 15 min",
    "/reset:30 重启时间30分钟  reset time 30 min",
    "/reset:45 重启时间45分钟  reset time 45 min",
    "/reset:normal 重启模式为普通模式 reset mode set normal",
    "/reset:poweroff 重启模式为断电重启 reset mode set power off",
    "/help 本帮助 this help",
}};

// Shared by the message box and the terminal help. The separator goes between lines, with none
// after the last.
std::string joined_help(const char* separator) {
    std::string text;
    for (const char* line : kHelpLines) {
        if (!text.empty()) text += separator;
        text += line;
    }
    return text;
}

// The word after a switch that takes one; the whole command line is looked at, not only the
// first ten words the board's switches are taken from.
std::optional<std::string> switch_value(std::string_view argument_text, std::string_view name) {
    // The first occurrence wins, and the next token is taken as it stands, even if it is another
    // switch: "--folder /srv/dog --help" gives /srv/dog. A name that is the last token gives
    // nothing.
    const auto args = GetCommandLine(argument_text, 1000);
    for (std::size_t i = 1; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return std::nullopt;
}

}  // namespace

std::optional<std::uint8_t> switch_byte(std::string_view token) {
    // The comparison is exact and case-sensitive, so "/DOG:ON" matches nothing.
    for (const Switch& s : kSwitches)
        if (token == s.token) return s.byte;
    return std::nullopt;
}

void autoset(std::string_view argument_text, const SwitchSeams& seams) {
    // The default limit is ten tokens, so an eleventh switch is ignored.
    const auto args = GetCommandLine(argument_text);
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& token = args[i];
        if (token == kHelp) {
            seams.messages.show(help_text());
        } else if (const auto byte = switch_byte(token)) {
            // Said before sending: the board never answers, so "OK" means "recognised".
            seams.append(token + " set OK\r\n");
            send_byte(seams.serial, seams.sleeper, *byte);
            // A pause of half a second follows each byte before the next token is handled.
            seams.sleeper.sleep_ms(500);
        }
    }
}

// Lines end in CR LF for a message box.
std::string help_text() { return joined_help("\r\n"); }

std::optional<std::string> terminal_answer(std::string_view argument_text,
                                           std::string_view version) {
    const auto args = GetCommandLine(argument_text);
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Tokens are looked at in order, so whichever of --help and --version comes first decides
        // the answer; nothing else on the line is checked.
        if (args[i] == "--help")
            return "Usage: vudizoda [switch ...]\n" + joined_help("\n") +
                   "\n"
                   "--metrics-dir DIR 把运行指标写入 DIR 中的 vudizoda-*.prom write metrics for "
                   "Prometheus to DIR/vudizoda-<folder>.prom\n"
                   "--folder DIR 设置、计划和日志放在 DIR write dog.ini, task.txt and the "
                   "logs in DIR\n"
                   "--help 显示本帮助后退出 print this help and exit\n"
                   "--version 显示版本后退出 print the version and exit\n";
        if (args[i] == "--version") return "vudizoda " + std::string(version) + "\n";
    }
    return std::nullopt;
}

std::optional<std::string> metrics_dir_switch(std::string_view argument_text) {
    return switch_value(argument_text, "--metrics-dir");
}

std::optional<std::string> folder_switch(std::string_view argument_text) {
    return switch_value(argument_text, "--folder");
}

}  // namespace vudizoda
