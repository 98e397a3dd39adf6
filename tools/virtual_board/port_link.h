#pragma once

// The board's entry in a ports folder: DIR/com<N>, a symbolic link to the pseudo-terminal, which
// the supervisor opens as port N.

#include <filesystem>
#include <string>

namespace vudizoda {

class PortLink {
public:
    // Creates the folder if needed and the link in one step, replacing a link left behind by an
    // earlier board. Anything else at that name is not ours: throws std::runtime_error.
    PortLink(const std::filesystem::path& dir, int port, const std::filesystem::path& target);
    // Removes the link, unless it has been pointed elsewhere meanwhile.
    ~PortLink();
    PortLink(const PortLink&) = delete;
    PortLink& operator=(const PortLink&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_target;
};

}  // namespace vudizoda
