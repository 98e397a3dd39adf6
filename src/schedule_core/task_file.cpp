#include "schedule_core/task_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "base/ansi_text.h"
#include "base/files.h"

namespace vudizoda {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// The fields are 1..16; four digits are plenty and never overflow.
std::optional<int> field_number(std::string_view field) { return read_digits(trimmed(field), 4); }

struct Line {
    int day;
    int slot;
    std::string_view text;  // 8-bit, quotes removed
};

// day,slot,"text" — the delimiters are ASCII, which no GBK trail byte can be.
std::optional<Line> split_line(std::string_view line) {
    const std::size_t c1 = line.find(',');
    if (c1 == std::string_view::npos) return std::nullopt;
    const std::size_t c2 = line.find(',', c1 + 1);
    if (c2 == std::string_view::npos) return std::nullopt;
    const auto day = field_number(line.substr(0, c1));
    const auto slot = field_number(line.substr(c1 + 1, c2 - c1 - 1));
    std::string_view rest = trimmed(line.substr(c2 + 1));
    if (!day || !slot || rest.size() < 2 || rest.front() != '"') return std::nullopt;
    const std::size_t close = rest.find('"', 1);
    if (close != rest.size() - 1) return std::nullopt;  // unterminated, or more after the quote
    return Line{*day, *slot, rest.substr(1, close - 1)};
}

}  // namespace

void TaskFileReader::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        const std::string_view piece = bytes.substr(0, lf);
        if (!m_too_long) {
            if (m_line.size() + piece.size() > kMaxTaskLineBytes + 1)  // + 1 for a CR
                m_too_long = true;
            else
                m_line.append(piece);
        }
        if (lf == std::string_view::npos) return;
        take_line();
        bytes.remove_prefix(lf + 1);
    }
}

void TaskFileReader::take_line() {
    std::string_view line = m_line;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (m_too_long || line.size() > kMaxTaskLineBytes) {
        ++m_file.skipped_lines;
    } else if (!trimmed(line).empty()) {
        const auto fields = split_line(line);
        std::optional<std::string> text;
        if (fields && ScheduleTable::in_range(fields->slot, fields->day))
            text = from_ansi(fields->text);
        // Saving writes the cell anew (CR LF, plain numbers, the text converted back); a cell
        // whose line would then be too long to read is skipped now rather than lost on saving.
        if (text &&
            encode_task_line(fields->day, fields->slot, *text).size() <= kMaxTaskLineBytes) {
            m_file.table.set(fields->slot, fields->day, std::move(*text));
            m_file.current_slot = fields->slot;
            m_file.current_day = fields->day;
        } else {
            ++m_file.skipped_lines;
        }
    }
    m_line.clear();
    m_too_long = false;
}

TaskFile TaskFileReader::finish() {
    if (!m_line.empty() || m_too_long) take_line();  // a last line without its line end
    return std::move(m_file);
}

TaskFile parse_task_file(std::string_view bytes) {
    TaskFileReader reader;
    reader.feed(bytes);
    return reader.finish();
}

Result<TaskFile> load_task_file(const std::string& path) {
    std::error_code ec;
    const auto file = fs_path(path);
    if (!std::filesystem::exists(file, ec) && !ec) return TaskFile{};
    const auto cannot_read = [&path](int error) {
        return Result<TaskFile>::failure("cannot read " + path + ": " +
                                         std::generic_category().message(error));
    };
    // A folder of that name opens as a stream on some systems; it is never a schedule.
    if (std::filesystem::is_directory(file, ec)) return cannot_read(EISDIR);
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return cannot_read(errno ? errno : EIO);
    TaskFileReader reader;
    char buf[16 * 1024];
    while (in.read(buf, sizeof buf) || in.gcount() > 0)
        reader.feed(std::string_view(buf, static_cast<std::size_t>(in.gcount())));
    if (in.bad()) return cannot_read(errno ? errno : EIO);
    return reader.finish();
}

std::string encode_task_file(const ScheduleTable& table) {
    std::string out;
    for (int slot = 1; slot <= kSlots; ++slot)
        for (int day = 1; day <= kDays; ++day) {
            const std::string& text = table.at(slot, day);
            if (!text.empty()) out += encode_task_line(day, slot, text) + "\r\n";
        }
    return out;
}

std::string encode_task_line(int day, int slot, std::string_view text) {
    return std::to_string(day) + ',' + std::to_string(slot) + ",\"" + to_ansi(text) + '"';
}

Status save_task_file(const ScheduleTable& table, const std::string& path) {
    return try_replace_file(path, encode_task_file(table));
}

}  // namespace vudizoda
