#pragma once

#include "device/HidBackend.h"
#include "device/hidapi/SysfsHidraw.h"

#include <utility>

namespace gm {

// The machine's real HID interfaces: listed from sysfs, opened through hidapi's hidraw
// backend.
class HidapiBackend final : public HidBackend {
public:
    HidapiBackend() = default;
    explicit HidapiBackend(SysfsHidraw lister) : m_lister(std::move(lister)) {}

    std::vector<HidInterfaceInfo> enumerate() override;

    // Tells a missing node (NotFound) from one the user may not open (PermissionDenied, which
    // the udev rule's uaccess tag prevents for the mouse) and from anything else (Failed,
    // including paths that are not hidraw nodes).
    HidOpenResult open(const std::string& path) override;

private:
    SysfsHidraw m_lister;
};

} // namespace gm
