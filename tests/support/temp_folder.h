#pragma once

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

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

// The names of what a folder holds, sorted: shows a file left behind.
inline std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vudizoda::testing
