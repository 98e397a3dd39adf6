/*
 * Implements vudizodad --show and --set. A table of dog.ini keys, each with a getter and a
 * validating setter, sits beside the conf file's keys. --show reads both files and prints every
 * key with its value and meaning. --set reads them, applies each key=value word in order to copies
 * held in memory, and writes files only when every word is accepted. A Refusal is an optional
 * reason, and an empty one means the value was accepted.
 */
#include "host/settings_command.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "base/ansi_text.h"
#include "base/files.h"
#include "checks/ping.h"
#include "supervisor/check_table.h"
#include "supervisor/cycle_time.h"
#include "supervisor/settings_conf.h"
#include "supervisor/settings_file.h"

namespace vudizoda {
namespace {

using Refusal = std::optional<std::string>;

// One of dog.ini's settings, by the name --set and --show use.
struct IniKey {
    // Matched exactly by find_ini_key, so it is case-sensitive; meaning is printed after the # in
    // shown.
    const char* name;
    const char* meaning;
    // get gives the text that --show prints and --set echoes. Every setter here changes the field
    // only when it accepts the value.
    std::function<std::string(const Settings&)> get;
    std::function<Refusal(Settings&, const std::string&)> set;
};

// Only exactly 1 reads as on; 0, 2 and -1 all show off.
std::string on_off(std::int16_t value) { return value == 1 ? "on" : "off"; }

Refusal set_on_off(std::int16_t& field, const std::string& value) {
    // Only on, 1, off and 0 are taken; ON or yes is refused.
    if (value == "on" || value == "1") {
        field = 1;
    } else if (value == "off" || value == "0") {
        field = 0;
    } else {
        return "on or off";
    }
    return std::nullopt;
}

// dog.ini keeps a text in at most kMaxTextBytes of the 8-bit code page.
Refusal set_text(std::string& field, const std::string& value) {
    // A round trip through the code page changes any character the page cannot hold, so such a
    // text is refused rather than stored altered. The length limit counts the converted bytes, not
    // the UTF-8 ones.
    if (from_ansi(to_ansi(value)) != value) return "has characters the 8-bit code page lacks";
    if (to_ansi(value).size() > kMaxTextBytes)
        return "longer than " + std::to_string(kMaxTextBytes) + " bytes";
    field = value;
    return std::nullopt;
}

// Field is a pointer to an int16_t member of Settings; neither lambda captures anything.
template <auto Field>
IniKey switch_key(const char* name, const char* meaning) {
    return {name, meaning, [](const Settings& s) { return on_off(s.*Field); },
            [](Settings& s, const std::string& v) { return set_on_off(s.*Field, v); }};
}

template <auto Field>
IniKey text_key(const char* name, const char* meaning, Refusal (*check)(const std::string&)) {
    return {name, meaning, [](const Settings& s) { return s.*Field; },
            [check](Settings& s, const std::string& v) -> Refusal {
                // The extra check runs first, so an address refusal comes before a length refusal;
                // a null check goes straight to the code-page and length tests.
                if (check)
                    if (auto why = check(v)) return why;
                return set_text(s.*Field, v);
            }};
}

// The address the server check pings: four dotted numbers, as the ping reads them.
Refusal address_refusal(const std::string& value) {
    // A zero result and a valid flag left false both count as a refusal.
    bool valid = false;
    if (parse_ip_address(value, &valid) == 0 || !valid)
        return "not an IPv4 address like 192.168.1.1";
    return std::nullopt;
}

// The index is the stored language code; the setter and getter below both use this order.
const char* const kLanguages[] = {"design", "zh-hans", "en", "zh-hant"};

const std::vector<IniKey>& ini_keys() {
    // Built once, on first use; --show prints the keys in this order.
    static const std::vector<IniKey> keys{
        {"interval",
         "seconds from one feed to the next: 5, 60, 180 or 300 (checks run before "
         "each feed of the longer ones)",
         // As the supervisor takes it.
         [](const Settings& s) { return std::to_string(known_feed_interval(s.feed_interval)); },
         [](Settings& s, const std::string& v) -> Refusal {
             // Only these exact texts are taken, so 05 or " 5" is refused, and stoi only ever sees
             // a plain number.
             for (const char* allowed : {"5", "60", "180", "300"}) {
                 if (v == allowed) {
                     s.feed_interval = static_cast<std::int16_t>(std::stoi(v));
                     return std::nullopt;
                 }
             }
             return "5, 60, 180 or 300";
         }},
        text_key<&Settings::server_address>("server", "the address the server check pings",
                                            address_refusal),
        switch_key<&Settings::server_check>("server_check",
                                            "reset the PC when the server does not answer"),
        switch_key<&Settings::graphics_check>(
            "graphics_check", "reset the PC when fewer graphics adapters are found than at start"),
        text_key<&Settings::process_name>("process", "the program the process check watches",
                                          nullptr),
        switch_key<&Settings::process_check>(
            "process_check", "reset the PC when the watched program is gone or hangs"),
        text_key<&Settings::sync_folder>("sync_folder", "the folder log files are copied to",
                                         nullptr),
        switch_key<&Settings::sync_check>("sync_check", "copy every log file to sync_folder"),
        switch_key<&Settings::schedule_check>("schedule",
                                              "run the weekly power schedule of task.txt"),
        {"language",
         "the language of the window: zh-hans, en, zh-hant, or design (its design "
         "texts)",
         [](const Settings& s) {
             // A stored code of 4 or more shows as design instead of reading past the array.
             return std::string(s.language_code < 4 ? kLanguages[s.language_code] : kLanguages[0]);
         },
         [](Settings& s, const std::string& v) -> Refusal {
             for (std::uint8_t code = 0; code < 4; ++code) {
                 // Either the name or the digit is accepted: en and 2 both store 2.
                 if (v == kLanguages[code] || v == std::to_string(code)) {
                     s.language_code = code;
                     return std::nullopt;
                 }
             }
             return "zh-hans, en, zh-hant or design (or 1, 2, 3, 0)";
         }},
    };
    return keys;
}

const IniKey* find_ini_key(const std::string& name) {
    // A linear search; null when no dog.ini key matches, and set_values then tries the conf keys.
    for (const IniKey& k : ini_keys())
        if (name == k.name) return &k;
    return nullptr;
}

std::string shown(const std::string& name, const std::string& value, const char* meaning) {
    // For example: interval = 60    # seconds from one feed ...
    return name + " = " + value + "    # " + meaning + "\n";
}

void show_all(const Settings& s, const ConfFile& conf, const std::string& folder,
              std::ostream& out) {
    // The dog.ini keys come first, then the conf file's, each group under a # line giving its full
    // path.
    out << "# " << join_path(folder, "dog.ini") << "\n";
    for (const IniKey& k : ini_keys()) out << shown(k.name, k.get(s), k.meaning);
    out << "# " << join_path(folder, kConfFileName) << "\n";
    for (const ConfKey& k : conf_keys()) out << shown(k.name, conf.value(k.name), k.meaning);
}

// The words after --set, up to the next switch.
std::vector<std::string> assignments(const std::vector<std::string>& arguments) {
    std::vector<std::string> out;
    // Only the first --set counts. For --set a=1 b=2 --show the words are a=1 and b=2.
    const auto set = std::find(arguments.begin(), arguments.end(), "--set");
    if (set == arguments.end()) return out;
    for (auto it = set + 1; it != arguments.end() && it->rfind("--", 0) != 0; ++it)
        out.push_back(*it);
    return out;
}

int set_values(const std::vector<std::string>& words, const std::string& folder, std::ostream& out,
               std::ostream& err) {
    const std::string ini_path = join_path(folder, "dog.ini");
    const std::string conf_path = join_path(folder, kConfFileName);
    // dog.ini must be readable before any word is looked at; problems in the conf file are only
    // reported.
    const Result<SettingsRead> read = read_settings_file(ini_path);
    if (!read) {
        err << "vudizodad: " << read.error() << "; nothing written\n";
        return 1;
    }
    Settings settings = read->settings;
    ConfFile conf = read_conf_file(conf_path);
    for (const std::string& p : conf.problems) err << "vudizodad: " << p << "\n";
    if (words.empty()) {
        err << "vudizodad: --set needs key=value (vudizodad --show lists the keys)\n";
        return 1;
    }
    bool ini_changed = false;
    bool conf_changed = false;
    std::string done;
    for (const std::string& word : words) {
        // The split is at the first =, so server=a=b gives the value a=b.
        const auto eq = word.find('=');
        const std::string key = word.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
        Refusal why;
        if (eq == std::string::npos) {
            why = "not key=value";
        } else if (const IniKey* k = find_ini_key(key)) {
            why = k->set(settings, value);
            // The echo comes from get after set, so it shows the stored form: server_check=1
            // echoes on.
            if (!why) done += shown(key, k->get(settings), k->meaning);
            ini_changed = ini_changed || !why;
        } else if (const ConfKey* c = find_conf_key(key)) {
            why = c->refusal(value);
            if (!why) {
                conf.set(key, value);
                done += shown(key, value, c->meaning);
            }
            conf_changed = conf_changed || !why;
        } else {
            why = "no such key (vudizodad --show lists them)";
        }
        // The first refusal returns before any write, so words accepted earlier in the same run
        // are dropped too.
        if (why) {
            err << "vudizodad: " << word << " refused: " << *why << "; nothing was written\n";
            return 1;
        }
    }
    // A limit set here must leave the board its reset time; one set before, that a change
    // here makes too long, is shortened by the supervisor, which says so.
    if (const auto why = command_timeout_refusal(settings, guard_settings(conf))) {
        // Any word that begins with check_timeout= counts, even one whose value was accepted.
        const bool limit_set = std::any_of(words.begin(), words.end(), [](const std::string& w) {
            return w.rfind("check_timeout=", 0) == 0;
        });
        if (limit_set) {
            err << "vudizodad: " << *why << "; nothing was written\n";
            return 1;
        }
        err << "vudizodad: " << *why << "; the supervisor will use what fits\n";
    }
    try {
        std::error_code error;
        // The folder is made before the writes, so a --set into a new folder can create both
        // files.
        std::filesystem::create_directories(fs_path(folder), error);  // the first --set
        // Each file is written only when one of its own keys was accepted, dog.ini first.
        if (ini_changed) write_settings_file(ini_path, settings);
        if (conf_changed) write_conf_file(conf_path, conf);
    } catch (const std::exception& e) {
        err << "vudizodad: " << e.what() << "\n";
        return 1;
    }
    // The accepted keys are listed in the order they were given.
    out << done << "# a running vudizodad takes it on SIGHUP (systemctl reload vudizoda)\n";
    return 0;
}

}  // namespace

// Nothing is returned unless --set or --show appears somewhere; when both appear, --set wins. An
// exception raised while reading, showing or setting becomes status 1 with its message.
std::optional<int> settings_command(const std::vector<std::string>& arguments,
                                    const std::string& folder, std::ostream& out,
                                    std::ostream& err) {
    const auto has = [&](const char* word) {
        return std::find(arguments.begin(), arguments.end(), word) != arguments.end();
    };
    if (!has("--set") && !has("--show")) return std::nullopt;
    try {
        if (has("--set")) return set_values(assignments(arguments), folder, out, err);
        // Conf problems are reported before dog.ini is read; if dog.ini cannot be read, --show
        // stops with status 1 and prints nothing.
        const ConfFile conf = read_conf_file(join_path(folder, kConfFileName));
        for (const std::string& p : conf.problems) err << "vudizodad: " << p << "\n";
        const Result<SettingsRead> read = read_settings_file(join_path(folder, "dog.ini"));
        if (!read) {
            err << "vudizodad: " << read.error() << "\n";
            return 1;
        }
        show_all(read->settings, conf, folder, out);
    } catch (const std::exception& e) {
        err << "vudizodad: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace vudizoda
