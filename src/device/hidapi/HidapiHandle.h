#pragma once

#include "device/HidBackend.h"

#include <memory>
#include <string>

// hidapi's device type, declared here so that users of this header need no hidapi include.
struct hid_device_;

namespace gm {

// One interface opened through hidapi. A handle is used by one thread at a time; the device
// link gives the listener thread its own handle for input reports.
class HidapiHandle final : public HidHandle {
public:
    // Opens a hidraw node; null when hidapi cannot open it. Only call this for paths known to
    // be hidraw nodes: hidapi 0.13 frees memory it does not own when the path opens but is not
    // a hidraw device.
    [[nodiscard]] static std::unique_ptr<HidapiHandle> open(const std::string& path);

    ~HidapiHandle() override;
    HidapiHandle(const HidapiHandle&) = delete;
    HidapiHandle& operator=(const HidapiHandle&) = delete;

    bool setFeature(std::span<const std::uint8_t> report) override;
    bool getFeature(std::span<std::uint8_t> report) override;
    int readInput(std::span<std::uint8_t> report, int timeoutMs) override;

private:
    explicit HidapiHandle(hid_device_* device) : m_device(device) {}

    hid_device_* m_device;
};

} // namespace gm
