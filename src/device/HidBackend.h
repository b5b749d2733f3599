#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gm {

// One HID interface as the machine lists it. Report lengths count the report-ID byte, so the
// mouse's configuration interface has featureReportLength == 8.
struct HidInterfaceInfo {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    std::uint16_t featureReportLength = 0;
    std::uint16_t inputReportLength = 0;

    bool operator==(const HidInterfaceInfo&) const = default;
};

// An open interface. Every buffer starts with the report-ID byte.
class HidHandle {
public:
    virtual ~HidHandle() = default;

    // Sends a feature report; false when the device rejects it or is gone.
    virtual bool setFeature(std::span<const std::uint8_t> report) = 0;

    // Fetches the feature report named by report[0] into report; false on failure (the buffer's
    // contents are then unspecified).
    virtual bool getFeature(std::span<std::uint8_t> report) = 0;

    // Waits up to timeoutMs for one input report. Returns the number of bytes read, 0 on
    // timeout, -1 when the device failed or went away.
    virtual int readInput(std::span<std::uint8_t> report, int timeoutMs) = 0;
};

enum class HidOpenError {
    None,
    NotFound,         // the path no longer exists
    PermissionDenied, // the device node exists but we may not open it
    Failed,           // any other failure
};

struct HidOpenResult {
    std::unique_ptr<HidHandle> handle; // null on failure
    HidOpenError error = HidOpenError::None;
};

// The machine's HID interfaces: the real one (hidraw) or the simulated mouse.
class HidBackend {
public:
    virtual ~HidBackend() = default;

    // Every present interface whose IDs and report lengths could be read.
    virtual std::vector<HidInterfaceInfo> enumerate() = 0;

    // Opens an interface for reading and writing feature and input reports.
    virtual HidOpenResult open(const std::string& path) = 0;
};

} // namespace gm
