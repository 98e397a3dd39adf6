#include "app/settings_file.h"

#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace vudizoda {
namespace {

[[noreturn]] void throw_cannot_write(const std::string& path, const QString& cause) {
    throw std::runtime_error("cannot write " + path + ": " + cause.toStdString());
}

// Every byte written and flushed; a short write counts as a failure.
bool write_all(QFileDevice& file, const std::string& bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(bytes.data(), size) == size && file.flush() &&
           file.error() == QFileDevice::NoError;
}

}  // namespace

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
    const QString name = QString::fromStdString(path);
    QSaveFile file(name);
    // Unbuffered, so that every write reports its own failure: with Qt's buffer a write that
    // fails at the final flush (a full disk) still lets commit() put an empty file in place.
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (write_all(file, bytes) && file.commit()) return;
        throw_cannot_write(path, file.errorString());  // the old file stays as it was
    }
    // The folder refuses the new file (read-only folder, dog.ini writable): rewrite the
    // records in place. Overwriting blocks the file already has needs no free space.
    const QString cause = file.errorString();
    QFile in_place(name);
    if (!in_place.exists() || !in_place.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        throw_cannot_write(path, cause);
    if (!write_all(in_place, bytes) || !in_place.resize(static_cast<qint64>(bytes.size())))
        throw_cannot_write(path, in_place.errorString());
}

}  // namespace vudizoda
