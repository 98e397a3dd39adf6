/*
 * Keeps the resets this program asked for as tab-separated lines in resets.txt, oldest first. load
 * replaces the in-memory list from the file; add and mark_newest change it and rewrite the whole
 * file. The queries skip planned records, and last_reset_line takes its texts from the check
 * table.
 */
#include "supervisor/reset_records.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "base/files.h"
#include "supervisor/check_table.h"

namespace vudizoda {
namespace {

// The file's state names: a line with a name not listed here is dropped when read.
constexpr std::pair<ResetRecord::State, std::string_view> kStates[] = {
    {ResetRecord::State::unseen, "unseen"},
    {ResetRecord::State::shown, "shown"},
    {ResetRecord::State::outlived, "outlived"},
    {ResetRecord::State::planned, "planned"},
};

// n separators give n+1 parts and empty parts are kept: "a\t\tb" gives "a", "" and "b", and an
// empty line gives one empty part.
std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> parts;
    for (auto at = line.find(separator); at != std::string_view::npos; at = line.find(separator)) {
        parts.push_back(line.substr(0, at));
        line.remove_prefix(at + 1);
    }
    parts.push_back(line);
    return parts;
}

std::optional<ResetRecord> decode_line(std::string_view line) {
    const auto parts = split(line, '\t');
    // An empty line gives one part and is skipped here, as is any line with a field missing or
    // extra.
    if (parts.size() != 5) return std::nullopt;
    ResetRecord r;
    const auto [end, error] =
        std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), r.epoch);
    // The whole field must be digits: "12x" fails the end check, and a leading space or '+' fails
    // from_chars.
    if (error != std::errc{} || end != parts[0].data() + parts[0].size()) return std::nullopt;
    r.time = parts[1];
    r.cause = parts[2];
    r.file_name = parts[3];
    for (const auto& [state, name] : kStates)
        if (parts[4] == name) {
            r.state = state;
            return r;
        }
    return std::nullopt;
}

}  // namespace

std::string encode_reset_records(const std::vector<ResetRecord>& records) {
    std::string out;
    for (const ResetRecord& r : records) {
        std::string_view state;
        for (const auto& [s, name] : kStates)
            if (s == r.state) state = name;
        // Fields are written as they are, so none may hold a tab or newline, or the line reads
        // back with the wrong field count and is skipped.
        out += std::to_string(r.epoch) + '\t' + r.time + '\t' + r.cause + '\t' + r.file_name +
               '\t' + std::string(state) + '\n';
    }
    return out;
}

std::vector<ResetRecord> decode_reset_records(std::string_view text) {
    std::vector<ResetRecord> records;
    for (std::string_view line : split(text, '\n')) {
        // Removing a trailing CR lets CRLF files decode; the empty piece after the final '\n' is
        // skipped by decode_line.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (auto r = decode_line(line)) records.push_back(std::move(*r));
    }
    return records;
}

ResetRecords::ResetRecords(std::string machine_folder)
    : m_path(join_path(machine_folder, "resets.txt")) {}

Status ResetRecords::load() {
    m_records.clear();
    const auto path = fs_path(m_path);
    std::error_code ec;
    // A file that exists() says is absent, with no error, is no record; when exists() itself
    // fails, the read below reports the failure.
    if (!std::filesystem::exists(path, ec) && !ec) return done();
    // Records are a few dozen bytes each; anything past the kept ones is not ours.
    const Result<std::string> text = read_file_bytes(m_path, (kKept + 1) * 256);
    // On failure the list stays cleared, so a failed load leaves no record.
    if (!text) return failed(text.error());
    m_records = decode_reset_records(*text);
    return done();
}

Status ResetRecords::save() {
    // The folder is made with the log folder; make it here too, so no record is lost.
    std::error_code ec;
    // A failure to create the folder is ignored here and shows up as the replace's status.
    std::filesystem::create_directories(fs_path(m_path).parent_path(), ec);
    return try_replace_file(m_path, encode_reset_records(m_records));
}

Status ResetRecords::add(ResetRecord record) {
    m_records.push_back(std::move(record));
    // With 1001 records, the oldest one is erased and the newest 1000 stay.
    if (m_records.size() > kKept)
        m_records.erase(m_records.begin(), m_records.end() - static_cast<long>(kKept));
    return save();
}

Status ResetRecords::mark_newest(ResetRecord::State state) {
    // With no record there is nothing to mark, and nothing is written.
    if (m_records.empty()) return done();
    m_records.back().state = state;
    return save();
}

std::map<std::string, long long> ResetRecords::failures_by_cause() const {
    std::map<std::string, long long> counts;
    for (const ResetRecord& r : m_records)
        if (r.state != ResetRecord::State::planned) ++counts[r.cause];
    return counts;
}

std::optional<ResetRecord> ResetRecords::newest_failure() const {
    // Records are appended, so the scan from the back finds the newest failure first.
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it)
        if (it->state != ResetRecord::State::planned) return *it;
    return std::nullopt;
}

std::string last_reset_line(const ResetRecord& record, int language_code) {
    const CheckRow* row = check_named(record.cause);
    // The cause "schedule" or any name that is not a check gives an empty line.
    if (!row) return {};
    const bool traditional = language_code == 3;
    return std::string(traditional ? "上次由本程式重啟：" : "上次由本程序重启：") +
           (traditional ? row->traditional : row->simplified) +
           "/Last reset by this program: " + row->english + ", " + record.time + ", " +
           record.file_name;
}

}  // namespace vudizoda
