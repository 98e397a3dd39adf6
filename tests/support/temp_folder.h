#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <stdexcept>

namespace vudizoda::testing {

// A fresh folder of its own, removed with everything in it when the object goes.
class TempFolder {
public:
    TempFolder() {
        if (!m_dir.isValid()) throw std::runtime_error("no temporary folder");
    }
    std::filesystem::path path() const { return m_dir.path().toStdString(); }
    // Left in place, to look into after a failure.
    void keep() { m_dir.setAutoRemove(false); }

private:
    QTemporaryDir m_dir;
};

}  // namespace vudizoda::testing
