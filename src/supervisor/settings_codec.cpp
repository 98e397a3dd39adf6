// dog.ini's bytes, apart from the file they live in: plain C++, so the build without Qt (and
// with it the Windows code page path) covers them.
#include "base/ansi_text.h"
#include "supervisor/settings_file.h"

namespace vudizoda {
namespace {

// Records are numbered from 1: record n starts at (n - 1) * kRecordSize.
std::size_t offset_of(int record) { return static_cast<std::size_t>(record - 1) * kRecordSize; }

// Little-endian, low byte first: -1 is written as bytes FF FF.
void put_int16(std::string& out, int record, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    out[offset_of(record)] = static_cast<char>(u & 0xFF);
    out[offset_of(record) + 1] = static_cast<char>(u >> 8);
}

void put_text(std::string& out, int record, const std::string& utf8) {
    // The text is cut to kMaxTextBytes and converted to the code page; its byte count goes in the
    // record's first two bytes and the text follows.
    const std::string ansi = to_ansi(fit_ansi(utf8, kMaxTextBytes));
    put_int16(out, record, static_cast<std::int16_t>(ansi.size()));
    out.replace(offset_of(record) + 2, ansi.size(), ansi);
}

std::uint16_t get_uint16(std::string_view in, std::size_t at) {
    // Each byte is cast to unsigned char first, so a byte such as 0x80 is not sign-extended.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                      (static_cast<unsigned char>(in[at + 1]) << 8));
}

std::int16_t get_check(std::string_view in, int record) {
    // Only the stored value 1 reads as on: 2 or 0xFFFF reads as off.
    return get_uint16(in, offset_of(record)) == 1 ? 1 : 0;
}

std::string get_text(std::string_view in, int record) {
    std::size_t len = get_uint16(in, offset_of(record));
    // A damaged length is clamped, so the read stays within kMaxTextBytes after the length field.
    if (len > kMaxTextBytes) len = kMaxTextBytes;
    return from_ansi(in.substr(offset_of(record) + 2, len));
}

}  // namespace

std::string encode_settings(const Settings& s) {
    // The buffer starts zero-filled, so every byte not written below stays zero.
    std::string out(kRecordSize * kRecordCount, '\0');
    put_int16(out, 1, s.feed_interval);
    put_int16(out, 2, s.graphics_check);
    put_int16(out, 3, s.process_check);
    put_text(out, 4, s.process_name);
    put_int16(out, 5, s.server_check);
    put_text(out, 6, s.server_address);
    put_int16(out, 7, s.sync_check);
    put_text(out, 8, s.sync_folder);
    // Record 9 keeps the language code in its first byte only.
    out[offset_of(9)] = static_cast<char>(s.language_code);
    put_int16(out, 10, s.schedule_check);
    return out;
}

std::int16_t taken_interval(std::int16_t stored) {
    // Only 5, 180 and 300 are kept; anything else becomes 60, so 120 gives 60.
    return stored == 5 || stored == 180 || stored == 300 ? stored : 60;
}

Settings decode_settings(std::string_view bytes) {
    // Short input is padded with zeros, so an empty file decodes with every check off, empty
    // texts, feed interval 0 and language 0.
    std::string padded(bytes.substr(0, kRecordSize * kRecordCount));
    padded.resize(kRecordSize * kRecordCount, '\0');
    const std::string_view in = padded;
    Settings s;
    // The interval is taken as stored here; taken_interval is what maps it to an allowed value.
    s.feed_interval = static_cast<std::int16_t>(get_uint16(in, offset_of(1)));
    s.graphics_check = get_check(in, 2);
    s.process_check = get_check(in, 3);
    s.process_name = get_text(in, 4);
    s.server_check = get_check(in, 5);
    s.server_address = get_text(in, 6);
    s.sync_check = get_check(in, 7);
    s.sync_folder = get_text(in, 8);
    s.language_code = static_cast<std::uint8_t>(in[offset_of(9)]);
    s.schedule_check = get_check(in, 10);
    return s;
}

}  // namespace vudizoda
