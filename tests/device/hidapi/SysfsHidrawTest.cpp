/*
 * Tests SysfsHidraw, which lists hidraw nodes from a sysfs tree, together with
 * HidapiBackend::enumerate built on it and the HID_ID parser. The fixture lays out
 * class/hidraw/<node>/device/{uevent,report_descriptor} as plain directories under a temporary
 * root. The backend is given that root and a device directory prefix. Enumeration is expected to
 * keep nodes named hidraw plus a number whose uevent yields IDs and whose descriptor parses,
 * sorted by that number.
 */
#include "device/hidapi/SysfsHidraw.h"

#include "device/hidapi/DescriptorFixtures.h"
#include "device/hidapi/HidapiBackend.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace gm {
namespace {

namespace fs = std::filesystem;

// A fake sysfs root in a fresh temporary directory: class/hidraw/hidrawN/device/{uevent,
// report_descriptor} as the kernel lays them out (there, hidrawN and device are symlinks).
class HidrawFakeSysfs : public testing::Test {
protected:
    // Creates the node's device directory on demand, so the helpers below work in any order and
    // may rewrite one node's files.
    fs::path nodeDevice(std::string_view node) const {
        const fs::path dir = m_root / "class/hidraw" / node / "device";
        fs::create_directories(dir);
        return dir;
    }
    void addUevent(std::string_view node, std::string_view text) const {
        std::ofstream(nodeDevice(node) / "uevent") << text;
    }
    // Written in binary mode so the descriptor bytes reach the file unchanged.
    void addDescriptor(std::string_view node, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream(nodeDevice(node) / "report_descriptor", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    void addNode(std::string_view node, std::string_view hidId,
                 const std::vector<std::uint8_t>& descriptor) const {
        addUevent(node, "DRIVER=hid-generic\nHID_ID=" + std::string(hidId) +
                            "\nHID_NAME=Test Device\nMODALIAS=hid:b0003g0001\n");
        addDescriptor(node, descriptor);
    }

    test::TempDir m_tmp{"gm-sysfs"};
    fs::path m_root = m_tmp.path();
};

TEST_F(HidrawFakeSysfs, ListsDescribableNodesInHidrawNumberOrder) {
    addNode("hidraw10", "0003:0000046D:0000C31C", fixtures::kKeyboardWithReportIds);
    addNode("hidraw9", "0005:0000045E:000002E0", fixtures::kBootMouse);
    addNode("hidraw2", "0003:00001209:00000001", fixtures::kVendorConfig);
    // Left out: no descriptor, garbage uevent, uevent without HID_ID, unusable descriptor,
    // no device directory at all.
    addUevent("hidraw0", "HID_ID=0003:00001209:00000001\n");
    addNode("hidraw1", "0003:00001209:00000001", fixtures::kVendorConfig);
    constexpr char kGarbage[] = "\x01\xFF"
                                "not a uevent\0HID_ID=0003:00001209:00000001";
    // This overwrites the good uevent that addNode wrote. sizeof - 1 drops only the literal's
    // terminating NUL and keeps the one inside kGarbage, so the HID_ID after it does not start a
    // line.
    addUevent("hidraw1", std::string_view(kGarbage, sizeof kGarbage - 1));
    addNode("hidraw3", "0003:00001209:00000001", fixtures::kVendorConfig);
    // Replaces hidraw3's uevent with one that has no HID_ID.
    addUevent("hidraw3", "DRIVER=hid-generic\nHID_NAME=x\n");
    addNode("hidraw4", "0003:00001209:00000001", {0xA1, 0x01, 0x85, 0x40});
    // hidraw5 gets a directory but no device directory inside it.
    fs::create_directories(m_root / "class/hidraw/hidraw5");
    // Not hidraw nodes, whatever they hold.
    addNode("hidraw", "0003:00001209:00000001", fixtures::kVendorConfig);
    addNode("hidraw7x", "0003:00001209:00000001", fixtures::kVendorConfig);
    addNode("mouse0", "0003:00001209:00000001", fixtures::kVendorConfig);

    // The order is numeric: hidraw9 comes before hidraw10, where text order would put hidraw10
    // first. The last two numbers agree with the fixtures' longest Feature and Input reports in
    // the report-descriptor tests, for example 0 and 4 for BootMouse.
    const std::vector<HidInterfaceInfo> expected{
        {"/fake/dev/hidraw2", 0x1209, 0x0001, 8, 8},
        {"/fake/dev/hidraw9", 0x045E, 0x02E0, 0, 4},
        {"/fake/dev/hidraw10", 0x046D, 0xC31C, 0, 9},
    };
    // Paths are built from the given device prefix, not from the sysfs root.
    HidapiBackend backend(SysfsHidraw(m_root, "/fake/dev"));
    EXPECT_EQ(backend.enumerate(), expected);
}

TEST_F(HidrawFakeSysfs, NoHidrawClassMeansNoInterfaces) {
    EXPECT_TRUE(SysfsHidraw(m_root, "/dev").list().empty());
    // A root without class/hidraw and a root that does not exist both give an empty list.
    EXPECT_TRUE(SysfsHidraw(m_root / "missing", "/dev").list().empty());
}

TEST(SysfsHidrawUevent, ReadsVendorAndProductFromHidId) {
    struct Case {
        const char* name;
        std::string_view uevent;
        std::optional<HidIds> ids;
    };
    // HID_ID is bus:vendor:product in hexadecimal. Each field here is at most eight digits, and
    // vendor and product must fit 16 bits. So 00011209 is refused, while 0000abcd is read as
    // 0xABCD.
    const std::vector<Case> cases{
        {"usb", "DRIVER=hid-generic\nHID_ID=0003:00001209:00000001\nHID_NAME=Mouse\n",
         HidIds{0x1209, 0x0001}},
        {"bluetooth, last line without newline", "HID_NAME=x\nHID_ID=0005:0000045E:000002E0",
         HidIds{0x045E, 0x02E0}},
        {"lower-case hex", "HID_ID=0003:0000abcd:0000ef01\n", HidIds{0xABCD, 0xEF01}},
        {"vendor wider than 16 bits", "HID_ID=0003:00011209:00000001\n", std::nullopt},
        {"product wider than 16 bits", "HID_ID=0003:00001209:00010001\n", std::nullopt},
        {"field longer than 8 digits", "HID_ID=0003:000001209:00000001\n", std::nullopt},
        {"missing product", "HID_ID=0003:00001209\n", std::nullopt},
        {"empty product", "HID_ID=0003:00001209:\n", std::nullopt},
        {"not hexadecimal", "HID_ID=0003:0000120G:00000001\n", std::nullopt},
        {"trailing text", "HID_ID=0003:00001209:00000001 x\n", std::nullopt},
        {"signed", "HID_ID=0003:-0001209:00000001\n", std::nullopt},
        {"key not at line start", "XHID_ID=0003:00001209:00000001\n", std::nullopt},
        {"no HID_ID", "DRIVER=hid-generic\nHID_NAME=x\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SysfsHidraw::parseHidId(c.uevent), c.ids);
    }
}

} // namespace
} // namespace gm
