/*
 * Builds auto_run.reg for a program folder and writes it there, then shows the two explanations.
 * auto_run_reg_bytes escapes the folder with reg_path_format, appends the fixed executable name
 * and converts the text with to_ansi. write_auto_run_reg writes those bytes through replace_file
 * and reports a write failure instead of the explanations.
 */
#include "cli/autostart_windows.h"


#include "base/ansi_text.h"
#include "base/files.h"

namespace vudizoda {
namespace {

constexpr const char* kFileName = "auto_run.reg";
constexpr const char* kCrLf = "\r\n";

// Windows message boxes break lines at a lone CR.
constexpr const char* kChineseTitle = "关于看门狗自行启动";
constexpr const char* kChineseText =
    "本狗建议用户自行创建快捷方式放启动菜单，但也提供便捷方法\r"
    "但因为自动启动加载被视为类木马行为容易被杀毒软件视为木马\r"
    "因为系统安全保护,用户需自己到看门狗目录手动双击运行auto_run.reg\r"
    "有部分杀毒软件可能报警，都是误报，内容可以自行用记事本打开观看";
constexpr const char* kEnglishTitle = "about watchdog to startup";
constexpr const char* kEnglishText =
    "the dogs suggest the user to create a shortcut to the start menu, but also provides a "
    "convenient method\r"
    "but because the automatic start loading is regarded as a kind of Trojan horse behavior to "
    "antivirus software as a Trojan horse\r"
    "because the system of security protection, users need to watch yourself the dog run "
    "directory manually auto_run.reg\r"
    "some antivirus software may alarm, all false positives, content can use Notepad to open the "
    "watch ";

}  // namespace

// C:\Dog becomes C:\\Dog. The reserve covers the length when there are no backslashes, and the
// string grows past it otherwise.
std::string reg_path_format(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        out.push_back(c);
        if (c == '\\') out.push_back('\\');
    }
    return out;
}

// With folder C:\Dog the value reads "C:\\Dog\\vudizoda.exe".
std::string auto_run_reg_bytes(const std::string& folder) {
    // The executable's name is fixed: the entry starts vudizoda.exe whatever this copy is called.
    const std::string text =
        std::string("Windows Registry Editor Version 5.00") + kCrLf +
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run]" + kCrLf +
        "\"Duvova_watch_dog\" = \"" + reg_path_format(folder) + "\\\\vudizoda.exe\"" + kCrLf;
    return to_ansi(text);
}

void write_auto_run_reg(const std::string& folder, Messages& messages) {
    const std::string path = join_path(folder, kFileName);
    try {
        replace_file(path, auto_run_reg_bytes(folder));
    } catch (const FileError& e) {
        const std::string& reason = e.reason();
        // A lone CR breaks the line, as the boxes need; after a failure the explanations are not
        // shown.
        messages.show("无法写入文件 " + path + "：" + reason + "\rCannot write " + path + ": " +
                      reason);
        return;
    }
    messages.show(kChineseText, kChineseTitle);
    messages.show(kEnglishText, kEnglishTitle);
}

}  // namespace vudizoda
