// One JSON object per line, for tests and scripts. The keys never change per kind of line:
//
//   {"event":"ready","port":3,"device":"/dev/pts/7"}
//       first line; the port's link exists from now on.
//   {"t":"09:15:07.123","event":"command","hex":"30","bytes":[48],"meaning":"feed",
//    "state":{"on":true,"mode":"serial+hdd","reset_seconds":900,"style":"normal",
//             "left_seconds":900}}
//       event: "command" (bytes received), "run_out" (the countdown ran out and the board
//              acted), "power_on" (a timed power-off is over); hex and bytes are empty for the
//              last two.
//       t: local time of day to the millisecond. hex: the bytes in upper-case hex, blank
//       separated. meaning: what the board made of them (text as in the human lines).
//       state, after the event: on (watchdog switch); mode "serial" | "hdd" | "serial+hdd";
//       reset_seconds; style "normal" | "power_cut"; left_seconds, seconds before the board
//       would act, or null while no countdown runs (watchdog off, HDD-only mode).
//   {"t":"09:20:00.000","event":"stopped","meaning":"SIGTERM"}
//       last line; the port's link is gone.

#include <cstdio>
#include <string>

#include "virtual_board/board_format.h"

namespace vudizoda {
namespace {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string kind_name(BoardEventKind kind) {
    switch (kind) {
        case BoardEventKind::command:
            return "command";
        case BoardEventKind::run_out:
            return "run_out";
        case BoardEventKind::power_on:
            return "power_on";
    }
    return "?";
}

std::string mode_name(FeedMode mode) {
    switch (mode) {
        case FeedMode::serial:
            return "serial";
        case FeedMode::hdd:
            return "hdd";
        case FeedMode::serial_hdd:
            return "serial+hdd";
    }
    return "?";
}

std::string bytes_array(const std::vector<std::uint8_t>& bytes) {
    std::string out = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i) out += ',';
        out += std::to_string(bytes[i]);
    }
    return out + "]";
}

std::string state_object(const BoardState& s) {
    const BoardSettings& set = s.settings;
    return std::string("{\"on\":") + (set.on ? "true" : "false") +
           ",\"mode\":" + quoted(mode_name(set.mode)) +
           ",\"reset_seconds\":" + std::to_string(set.reset_seconds) +
           ",\"style\":" + (set.style == ResetStyle::normal ? "\"normal\"" : "\"power_cut\"") +
           ",\"left_seconds\":" + (s.left_seconds ? std::to_string(*s.left_seconds) : "null") + "}";
}

class JsonFormat final : public LineFormat {
public:
    std::string ready(int port, const std::string& device) const override {
        return "{\"event\":\"ready\",\"port\":" + std::to_string(port) +
               ",\"device\":" + quoted(device) + "}";
    }

    std::string event(const std::string& time, const BoardEvent& e) const override {
        return "{\"t\":" + quoted(time) + ",\"event\":" + quoted(kind_name(e.kind)) +
               ",\"hex\":" + quoted(hex_text(e.bytes)) + ",\"bytes\":" + bytes_array(e.bytes) +
               ",\"meaning\":" + quoted(e.meaning) + ",\"state\":" + state_object(e.state) + "}";
    }

    std::string stopped(const std::string& time, const std::string& why) const override {
        return "{\"t\":" + quoted(time) + ",\"event\":\"stopped\",\"meaning\":" + quoted(why) + "}";
    }
};

}  // namespace

std::unique_ptr<LineFormat> make_json_format() { return std::make_unique<JsonFormat>(); }

}  // namespace vudizoda
