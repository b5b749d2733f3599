#include "device/hidapi/HidapiHandle.h"

#include <hidapi.h>
#include <mutex>

namespace gm {

namespace {

// hid_open_path and hid_close rewrite hidapi's process-wide error text, so the UI thread and
// the listener thread must not run them at the same time. Report calls touch only their own
// device and need no lock.
std::mutex& hidapiGlobalStateMutex() {
    static std::mutex mutex;
    return mutex;
}

bool initHidapi() {
    static const bool initialised = hid_init() == 0;
    return initialised;
}

} // namespace

std::unique_ptr<HidapiHandle> HidapiHandle::open(const std::string& path) {
    const std::lock_guard lock(hidapiGlobalStateMutex());
    if (!initHidapi()) {
        return nullptr;
    }
    hid_device* device = hid_open_path(path.c_str());
    if (device == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<HidapiHandle>(new HidapiHandle(device));
}

HidapiHandle::~HidapiHandle() {
    const std::lock_guard lock(hidapiGlobalStateMutex());
    hid_close(m_device);
}

bool HidapiHandle::setFeature(std::span<const std::uint8_t> report) {
    if (report.empty()) {
        return false;
    }
    return hid_send_feature_report(m_device, report.data(), report.size()) >= 0;
}

bool HidapiHandle::getFeature(std::span<std::uint8_t> report) {
    if (report.empty()) {
        return false;
    }
    // report[0] names the report to fetch; the answer overwrites the buffer from byte 0.
    return hid_get_feature_report(m_device, report.data(), report.size()) > 0;
}

int HidapiHandle::readInput(std::span<std::uint8_t> report, int timeoutMs) {
    if (report.empty()) {
        return -1;
    }
    const int result = hid_read_timeout(m_device, report.data(), report.size(), timeoutMs);
    return result < 0 ? -1 : result;
}

} // namespace gm
