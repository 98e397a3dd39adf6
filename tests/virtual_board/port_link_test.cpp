/*
 * Checks PortLink, which links a name such as com3 in a folder to a device path and removes the
 * link when it goes. Each test works in its own temporary folder.
 */
#include "virtual_board/port_link.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <stdexcept>

#include "temp_folder.h"

namespace vudizoda {
namespace {

namespace fs = std::filesystem;

class VirtualBoardPortLink : public ::testing::Test {
protected:
    // The ports folder does not exist beforehand, so PortLink has to create it.
    fs::path dir() const { return m_root / "ports"; }

private:
    testing::TempFolder m_temp;
    // Declared after m_temp, so the folder exists when this copies its path.
    const fs::path m_root = m_temp.path();
};

TEST_F(VirtualBoardPortLink, LinksThePortWhileItLives) {
    {
        PortLink link(dir(), 3, "/dev/pts/41");
        EXPECT_EQ(link.path(), dir() / "com3");
        EXPECT_EQ(fs::read_symlink(dir() / "com3"), "/dev/pts/41");
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir() / "com3")));
    EXPECT_TRUE(fs::is_empty(dir()));  // no temporary names left behind
}

TEST_F(VirtualBoardPortLink, ReplacesALinkLeftBehind) {
    fs::create_directories(dir());
    fs::create_symlink("/dev/pts/99", dir() / "com3");
    PortLink link(dir(), 3, "/dev/pts/41");
    EXPECT_EQ(fs::read_symlink(dir() / "com3"), "/dev/pts/41");
}

TEST_F(VirtualBoardPortLink, LeavesAFileThatIsNotALinkAlone) {
    fs::create_directories(dir());
    std::ofstream(dir() / "com3") << "someone's data";
    // A regular file under the link's name makes construction throw and leaves the file's 14 bytes
    // as they were.
    EXPECT_THROW(PortLink(dir(), 3, "/dev/pts/41"), std::runtime_error);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir() / "com3")));
    EXPECT_EQ(fs::file_size(dir() / "com3"), 14u);
}

TEST_F(VirtualBoardPortLink, KeepsALinkThatAnotherBoardTookOver) {
    auto older = std::make_unique<PortLink>(dir(), 3, "/dev/pts/41");
    PortLink newer(dir(), 3, "/dev/pts/42");
    // The older link is destroyed after the newer one took the name, and the newer board's link
    // must survive.
    older.reset();
    EXPECT_EQ(fs::read_symlink(dir() / "com3"), "/dev/pts/42");
}

}  // namespace
}  // namespace vudizoda
