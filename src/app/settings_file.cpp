#include "app/settings_file.h"

#include <QFile>
#include <stdexcept>

#include "base/files.h"

namespace vudizoda {

Settings read_settings_file(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.exists()) return {};
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path + ": " + file.errorString().toStdString());
    const QByteArray data = file.read(static_cast<qint64>(kRecordSize * kRecordCount));
    return decode_settings(
        std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

void write_settings_file(const std::string& path, const Settings& s) {
    const std::string bytes = encode_settings(s);
    try {
        replace_file(path, bytes);  // on failure the old file stays as it was
    } catch (const FileError& e) {
        if (!e.folder_refused()) throw;
        // A read-only folder with dog.ini writable: rewrite the records in place. Overwriting
        // blocks the file already has needs no free space.
        try {
            overwrite_file(path, bytes);
        } catch (const FileError&) {
            throw e;  // the folder's refusal says more than the file's
        }
    }
}

}  // namespace vudizoda
