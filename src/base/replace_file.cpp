#include "base/replace_file.h"

#include <QSaveFile>
#include <QString>
#include <stdexcept>

namespace vudizoda {

void replace_file(const std::string& path, std::string_view bytes) {
    QSaveFile file(QString::fromStdString(path));
    const auto size = static_cast<qint64>(bytes.size());
    // Unbuffered, so a write that fails (a full disk) fails here, not at a final flush after
    // which commit() would still put a short file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes.data(), size) != size || file.error() != QFileDevice::NoError ||
        !file.commit())
        throw std::runtime_error("cannot write " + path + ": " + file.errorString().toStdString());
}

}  // namespace vudizoda
