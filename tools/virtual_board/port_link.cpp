#include "virtual_board/port_link.h"

#include <unistd.h>

#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace vudizoda {

PortLink::PortLink(const fs::path& dir, int port, const fs::path& target)
    : m_path(dir / ("com" + std::to_string(port))), m_target(target) {
    fs::create_directories(dir);
    const fs::file_status existing = fs::symlink_status(m_path);
    if (fs::exists(existing) && !fs::is_symlink(existing))
        throw std::runtime_error(m_path.string() + " exists and is not a link; not replacing it");

    // Make the new link under a private name and rename it over the old one, so a supervisor
    // never finds the name missing or half made.
    const fs::path fresh =
        dir / (".com" + std::to_string(port) + "." + std::to_string(::getpid()) + ".new");
    fs::remove(fresh);
    fs::create_symlink(target, fresh);
    std::error_code error;
    fs::rename(fresh, m_path, error);
    if (error) {
        std::error_code ignored;
        fs::remove(fresh, ignored);
        throw fs::filesystem_error("cannot create the port link", m_path, error);
    }
}

PortLink::~PortLink() {
    std::error_code error;
    if (fs::read_symlink(m_path, error) == m_target && !error) fs::remove(m_path, error);
}

}  // namespace vudizoda
