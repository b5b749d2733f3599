#pragma once

#include "device/HidBackend.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace gm {

struct HidIds {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;

    bool operator==(const HidIds&) const = default;
};

// Lists the machine's hidraw interfaces from sysfs. Everything comes from files that any
// user may read (the HID device's uevent and report_descriptor), so interfaces are counted
// and described without opening a device node.
class SysfsHidraw {
public:
    // sysRoot holds class/hidraw/; device paths are devRoot/hidrawN.
    explicit SysfsHidraw(std::filesystem::path sysRoot = "/sys",
                         std::filesystem::path devRoot = "/dev");

    // Every hidraw interface whose IDs and report descriptor could be read and parsed, in
    // order of hidraw number (hidraw9 before hidraw10). Others are left out.
    [[nodiscard]] std::vector<HidInterfaceInfo> list() const;

    // The vendor and product ID from a HID device's uevent text, which has a line
    // "HID_ID=bus:vendor:product" in hexadecimal, e.g. "HID_ID=0003:00001209:00000001".
    [[nodiscard]] static std::optional<HidIds> parseHidId(std::string_view uevent);

private:
    std::filesystem::path m_sysRoot;
    std::filesystem::path m_devRoot;
};

} // namespace gm
