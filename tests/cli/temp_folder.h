/*
 * Gives a test its own empty folder in the system temporary directory and removes it, with all its
 * contents, when the object is destroyed. Copying is deleted so that no two objects remove the
 * same folder. names() returns a folder's entries sorted, so a test can compare directory contents
 * in one check.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace vudizoda::testing {

// A fresh folder, removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::random_device random;
        // Up to 100 random names are tried; create_directory returns false when the name already
        // exists, so a clash just draws another number.
        for (int tries = 0; tries < 100; ++tries) {
            m_path = std::filesystem::temp_directory_path() /
                     ("vudizoda-cli-" + std::to_string(random()));
            if (std::filesystem::create_directory(m_path)) return;
        }
        throw std::runtime_error("no temporary folder");
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // The names in folder (this one when empty), sorted.
    std::vector<std::string> names(const std::filesystem::path& folder = {}) const {
        std::vector<std::string> out;
        for (const auto& entry :
             std::filesystem::directory_iterator(folder.empty() ? m_path : folder))
            out.push_back(entry.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace vudizoda::testing
