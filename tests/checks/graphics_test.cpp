/*
 * Tests the graphics entry formatter and the sysfs-backed graphics source. The fixture lays out
 * PCI device folders with class, vendor and device files in a temporary tree and hands its root to
 * make_system_graphics_source. listed turns each controllers() call into names, or nullopt on
 * failure. The cases cover which devices count, their order, rereading on every query, and how one
 * unreadable entry fails the whole query.
 */
#include "checks/graphics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "temp_folder.h"

namespace vudizoda {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Optional;
using ::testing::SizeIs;

TEST(GraphicsEntryText, PrefixesZeroAndIndexAndTrimsTheWholeEntry) {
    struct Case {
        int index;
        std::string name;
        std::string entry;
    };
    // The index gets a leading 0, so 10 becomes 010, then " : " and the name; the whole entry
    // loses trailing spaces, so an empty name leaves "00 :".
    const Case cases[] = {
        {0, "Intel Corporation HD Graphics 620", "00 : Intel Corporation HD Graphics 620"},
        {10, "Virtio GPU", "010 : Virtio GPU"},
        {1, "  Radeon  ", "01 :   Radeon"},  // inner blanks stay, trailing ones go
        {0, "", "00 :"},
        {2, "VGA\t", "02 : VGA\t"},  // only blanks are trimmed
    };
    for (const auto& c : cases) {
        EXPECT_EQ(graphics_entry_text(c.index, c.name), c.entry) << "index " << c.index;
    }
}

// A small sysfs tree in a temporary folder: <root>/bus/pci/devices/<address>/{class,vendor,device}.
// The query's names, or none when it failed: what the check counts.
std::optional<std::vector<std::string>> listed(GraphicsSource& source) {
    // controllers() gives a Result, and only its failure becomes nullopt, so an empty list and a
    // failed query stay apart.
    const auto names = source.controllers();
    if (!names) return std::nullopt;
    return *names;
}

class GraphicsSysfs : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(devices()); }

    fs::path devices() const { return m_root / "bus" / "pci" / "devices"; }

    void add(const std::string& address, const std::string& pci_class, const std::string& vendor,
             const std::string& device) {
        fs::create_directories(devices() / address);
        write(address, "class", pci_class);
        write(address, "vendor", vendor);
        write(address, "device", device);
    }
    void write(const std::string& address, const std::string& file, const std::string& value) {
        std::ofstream(devices() / address / file) << value << '\n';
    }
    void remove(const std::string& address) { fs::remove_all(devices() / address); }

    std::unique_ptr<GraphicsSource> source() { return make_system_graphics_source(m_root); }

    testing::TempFolder m_temp;
    // m_root is initialised from m_temp, which is declared first, so the folder exists by the time
    // the path is read.
    const fs::path m_root = m_temp.path();
};

TEST_F(GraphicsSysfs, NoDisplayControllerGivesAnEmptyListNotAFailure) {
    EXPECT_THAT(listed(*source()), Optional(IsEmpty()));

    add("0000:00:00.0", "0x060000", "0x8086", "0x0d57");  // host bridge
    add("0000:00:03.0", "0x020000", "0x1af4", "0x1041");  // network card
    // Only a class whose top byte is 03 counts; 0x000300 has 03 in the middle byte and is skipped.
    add("0000:00:04.0", "0x000300", "0x1af4", "0x1053");  // 03 in the wrong byte
    EXPECT_THAT(listed(*source()), Optional(IsEmpty()));
}

TEST_F(GraphicsSysfs, ListsEveryDisplaySubclassInAddressOrder) {
    // Folders are created out of address order, yet the list follows address order: 0000:00:02.0
    // comes first, 0000:01:00.0 last, and the network card is left out.
    add("0000:01:00.0", "0x030200", "0x8086", "0x5916");  // 3D controller, created first
    add("0000:00:03.0", "0x020000", "0x1af4", "0x1041");
    add("0000:00:02.0", "0x030000", "0x1af4", "0x1050");  // VGA
    add("0000:00:05.0", "0x038000", "0x8086", "0x5916");  // other display controller

    const auto names = listed(*source());
    ASSERT_THAT(names, Optional(SizeIs(3)));
    EXPECT_THAT((*names)[0], HasSubstr("Virtio"));
    EXPECT_THAT((*names)[1], HasSubstr("HD Graphics 620"));
    EXPECT_THAT((*names)[2], HasSubstr("HD Graphics 620"));
}

TEST_F(GraphicsSysfs, EachQueryReadsTheTreeAfresh) {
    add("0000:00:02.0", "0x030000", "0x8086", "0x5916");
    add("0000:01:00.0", "0x030000", "0x8086", "0x5916");
    // One source object is kept across the changes below, so each count shows that it lists the
    // folder again rather than keeping its first answer.
    const auto graphics = source();
    EXPECT_THAT(listed(*graphics), Optional(SizeIs(2)));

    remove("0000:01:00.0");
    EXPECT_THAT(listed(*graphics), Optional(SizeIs(1)));

    add("0000:02:00.0", "0x030000", "0x1af4", "0x1050");
    add("0000:03:00.0", "0x030000", "0x1af4", "0x1050");
    EXPECT_THAT(listed(*graphics), Optional(SizeIs(3)));
}

TEST_F(GraphicsSysfs, DevicesFolderThatCannotBeListedFailsTheQuery) {
    fs::remove_all(devices());
    EXPECT_EQ(listed(*source()), std::nullopt);

    std::ofstream(devices()) << "not a folder\n";
    EXPECT_EQ(listed(*source()), std::nullopt);
}

// Skipping an entry it cannot read would make the check see an adapter fewer than there is
// and reset a healthy PC, so one such entry fails the whole query instead.
TEST_F(GraphicsSysfs, AnEntryThatCannotBeReadFailsTheWholeQuery) {
    struct Case {
        const char* what;
        const char* file;
        const char* value;  // nullptr: the file is missing
    };
    const Case cases[] = {
        {"class missing", "class", nullptr},
        {"class damaged", "class", "garbage"},
        {"class without digits", "class", "0x"},
        {"class with trailing junk", "class", "0x030000zz"},
        {"vendor missing on a display device", "vendor", nullptr},
        {"device id out of range", "device", "0x15916"},
    };
    // Each case starts from two good display devices and damages one file of the second. The whole
    // query must then fail, and once that device is removed the first must list alone again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        add("0000:00:02.0", "0x030000", "0x8086", "0x5916");
        add("0000:00:03.0", "0x030000", "0x8086", "0x5916");
        if (c.value) {
            write("0000:00:03.0", c.file, c.value);
        } else {
            fs::remove(devices() / "0000:00:03.0" / c.file);
        }
        EXPECT_EQ(listed(*source()), std::nullopt);
        remove("0000:00:03.0");
        EXPECT_THAT(listed(*source()), Optional(SizeIs(1)));
    }
}

TEST_F(GraphicsSysfs, NonDisplayDeviceNeedsNoIds) {
    add("0000:00:03.0", "0x020000", "0x1af4", "0x1041");
    // Vendor and device ids are read only for display devices, so a network card without its
    // vendor file leaves the query intact.
    fs::remove(devices() / "0000:00:03.0" / "vendor");
    EXPECT_THAT(listed(*source()), Optional(IsEmpty()));
}

TEST_F(GraphicsSysfs, NamesComeFromThePciIdDatabaseWithReadableFallbacks) {
    // A known vendor with an unknown device gives the vendor name and "Device" with the id in hex;
    // an unknown vendor gives "PCI" and both ids.
    add("0000:00:02.0", "0x030000", "0x8086", "0x5916");
    add("0000:00:03.0", "0x030000", "0x8086", "0xfffe");  // known vendor, unknown device
    add("0000:00:04.0", "0x030000", "0x0bad", "0x0001");  // unknown vendor
    EXPECT_THAT(listed(*source()),
                Optional(ElementsAre("Intel Corporation HD Graphics 620",
                                     "Intel Corporation Device fffe", "PCI 0bad:0001")));
}

}  // namespace
}  // namespace vudizoda
