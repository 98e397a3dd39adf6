/*
 * Builds and writes the Linux start-at-logon entry. start_at_logon finds the entry's path from
 * XDG_CONFIG_HOME or the home folder, and the running binary from /proc/self/exe.
 * write_desktop_entry then renders the text with desktop_entry_text and replaces the file. Every
 * path inside the text passes through the desktop-entry escapes, and Exec is built by
 * desktop_exec_line. A missing home, an unknown executable path, a path that is not UTF-8 and a
 * write error each end in one message to the user rather than an exception.
 */
#include "cli/autostart_linux.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "base/utf8.h"
#include "cli/autostart.h"
#include "base/files.h"

namespace vudizoda {
namespace {

constexpr const char* kTitle = "关于看门狗自行启动/about watchdog to startup";

// Walks the text one sequence at a time. A lead byte of 0x80 or more that utf8_sequence_length
// counts as one byte fails, as does a sequence that runs past the end or a following byte not of
// the form 10xxxxxx. Empty text passes.
bool is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t len = utf8_sequence_length(lead);
        if (len == 1 && lead >= 0x80) return false;
        if (i + len > text.size()) return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

// The escapes every string value of an entry takes.
std::string string_value(std::string_view text) {
    std::string out;
    // Only backslash, newline, tab and carriage return change; every other byte, UTF-8 included,
    // is copied as is, so a real tab becomes a backslash followed by t.
    for (const char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out.push_back(c);
        }
    }
    return out;
}

// HOME wins when it is set and non-empty; otherwise the password database entry of the real user
// id is used; the result is empty when neither gives a folder.
std::string home_folder(const char* home) {
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

std::string running_executable() {
    std::error_code error;
    // The kernel's link to the running image gives an absolute path; any error yields empty text,
    // which start_at_logon reports to the user.
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace

std::optional<std::string> autostart_entry_path(const char* xdg_config_home, const char* home) {
    std::string config;
    // Only an absolute XDG_CONFIG_HOME counts. With it null or relative and home "/home/u", the
    // result is /home/u/.config/autostart/vudizoda.desktop.
    if (xdg_config_home && xdg_config_home[0] == '/') {
        config = xdg_config_home;
    } else {
        const std::string h = home_folder(home);
        if (h.empty()) return std::nullopt;
        config = h + "/.config";
    }
    return config + "/autostart/vudizoda.desktop";
}

std::string desktop_exec_argument(std::string_view text) {
    // Quoted, with the four characters that stay special inside quotes escaped; then '%',
    // which would start a field code; then the escapes of any string value.
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
        if (c == '%') quoted.push_back('%');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    // Worked example: a%b"c becomes "a%%b\"c" after quoting, then "a%%b\\"c" once string_value
    // doubles the backslash.
    return string_value(quoted);
}

std::string desktop_exec_line(std::string_view executable) {
    // GLib's launcher looks for the first word of Exec as a file before it turns "%%" back
    // into "%", and refuses the entry when that file is missing; the executable's name may
    // not hold "=" either. Such a path goes to the shell as an argument, which takes any.
    if (executable.find_first_of("%=") == std::string_view::npos)
        return desktop_exec_argument(executable);
    // For /opt/a=b/dog the shell gets the script exec "$0" "$@" with the path as $0, so the first
    // word of Exec is /bin/sh and the odd path is only an argument.
    return "/bin/sh -c " + desktop_exec_argument("exec \"$0\" \"$@\"") + " " +
           desktop_exec_argument(executable);
}

std::optional<std::string> desktop_entry_text(const ProgramPlace& place) {
    // Both paths are checked, since the folder lands in Path and the executable in Exec.
    if (!is_utf8(place.folder) || !is_utf8(place.executable)) return std::nullopt;
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Duvova feed dog tool\n"
           "Name[zh_CN]=Duvova喂狗器\n"
           "Comment=Keeps the USB watchdog board fed\n"
           "Comment[zh_CN]=喂看门狗\n"
           "Exec=" +
           desktop_exec_line(place.executable) +
           "\n"
           "Path=" +
           string_value(place.folder) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

void write_desktop_entry(const ProgramPlace& place, const std::string& entry_path,
                         Messages& messages) {
    const auto report = [&](const std::string& reason) {
        messages.show("无法写入文件 " + entry_path + "：" + reason + "\nCannot write " +
                      entry_path + ": " + reason);
    };
    const auto text = desktop_entry_text(place);
    if (!text) return report("程序路径不是有效的 UTF-8/the program's path is not valid UTF-8");
    try {
        // The autostart folder may not exist yet; create_directories makes every missing level and
        // leaves an existing one alone.
        std::filesystem::create_directories(fs_path(entry_path).parent_path());
        replace_file(entry_path, *text);
    } catch (const std::filesystem::filesystem_error& e) {
        return report(e.code().message());
    } catch (const FileError& e) {
        return report(e.reason());
    }
    messages.show("已写入开机自动运行项：\n" + entry_path +
                      "\n删除这个文件即可取消开机自动运行。\n"
                      "Start at logon entry written:\n" +
                      entry_path + "\nDelete this file to undo it.",
                  kTitle);
}

void start_at_logon(const std::string& program_folder, Messages& messages) {
    // The entry path is settled before the executable is looked up, so a missing home is reported
    // first. program_folder comes from the caller, not from the executable's path.
    const auto entry = autostart_entry_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!entry) {
        messages.show("找不到用户的主目录/no home folder to write the autostart entry into");
        return;
    }
    const std::string executable = running_executable();
    if (executable.empty()) {
        messages.show("找不到程序自身的路径/the program cannot find its own path");
        return;
    }
    write_desktop_entry({program_folder, executable}, *entry, messages);
}

}  // namespace vudizoda
