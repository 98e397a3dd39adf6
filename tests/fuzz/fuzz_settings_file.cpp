// dog.ini from outside: any bytes must read without reaching past a record, and what is read
// must save and read back unchanged, through the decoder and through a real file.

#include <fuzzer/FuzzedDataProvider.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>

#include "base/ansi_text.h"
#include "fuzz_support.h"
#include "supervisor/settings_file.h"

using namespace vudizoda;
using fuzz::require;

namespace {

QTemporaryDir* folder = nullptr;

std::string path(const char* name) { return (folder->path() + "/" + name).toStdString(); }

void check_encoding(const Settings& s) {
    const std::string bytes = encode_settings(s);
    require(bytes.size() == kRecordSize * kRecordCount, "encoded size is ten records");
    for (const std::size_t record : {4u, 6u, 8u}) {
        const std::size_t at = (record - 1) * kRecordSize;
        const std::size_t len =
            static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
        require(len <= kMaxTextBytes, "text length fits its record");
        require(bytes.find_first_not_of('\0', at + 2 + len) >= at + kRecordSize,
                "text stays inside its record");
    }
    // The first save may turn what the code page cannot hold into '?'; after that it is fixed.
    const Settings loaded = decode_settings(bytes);
    require(decode_settings(encode_settings(loaded)) == loaded, "save then load is stable");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every save ends in fsync, which on a disk costs the run most of its speed.
    const QString memory = QStringLiteral("/dev/shm");
    folder = QFileInfo(memory).isWritable()
                 ? new QTemporaryDir(memory + QStringLiteral("/vudizoda-fuzz-XXXXXX"))
                 : new QTemporaryDir;
    return folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // As a file: read, save, read again.
    const Settings first = decode_settings(bytes);
    check_encoding(first);
    const Settings again = decode_settings(encode_settings(first));
    require(first.feed_interval == again.feed_interval &&
                first.language_code == again.language_code &&
                first.graphics_check == again.graphics_check &&
                first.schedule_check == again.schedule_check,
            "numbers survive a save");

    // Through the disk, as the program does it.
    {
        QFile file(QString::fromStdString(path("in.ini")));
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "scratch file opens");
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
    const Settings read = read_settings_file(path("in.ini"))->settings;
    require(read == first, "the file reader reads what the decoder reads");
    write_settings_file(path("out.ini"), read);
    require(read_settings_file(path("out.ini"))->settings == again, "a saved file reads back");

    // As texts typed by the user: they are cut to the record, never past it.
    FuzzedDataProvider provider(data, size);
    Settings typed;
    typed.process_name = provider.ConsumeRandomLengthString(600);
    typed.server_address = provider.ConsumeRandomLengthString(600);
    typed.sync_folder = provider.ConsumeRemainingBytesAsString();
    check_encoding(typed);
    const Settings stored = decode_settings(encode_settings(typed));
    for (const std::string* text :
         {&stored.process_name, &stored.server_address, &stored.sync_folder})
        require(to_ansi(*text).size() <= kMaxTextBytes, "stored text fits a record");
    return 0;
}
