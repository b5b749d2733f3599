/*
 * Opens a libudev netlink monitor filtered to the hidraw subsystem and drains it in bounded
 * batches for the event loop. The constructor either ends with both handles set or calls close()
 * so that both are null, which isOpen() and fd() then report. takeEvents() reads at most kBatch
 * waiting devices and counts those whose action is an add or a remove.
 */
#include "platform/hotplug/UdevHotplugMonitor.h"

#include <libudev.h>
#include <unistd.h>

namespace gm {

namespace {

// udevd's control socket exists while udevd runs; without it no "udev" event ever comes.
constexpr const char* kUdevdControl = "/run/udev/control";

} // namespace

UdevHotplugMonitor::UdevHotplugMonitor() {
    m_udev = udev_new();
    if (!m_udev)
        return;
    // If the control socket exists, the udevd-processed stream is used; otherwise the monitor
    // listens to the raw kernel stream.
    const char* source = access(kUdevdControl, F_OK) == 0 ? "udev" : "kernel";
    m_monitor = udev_monitor_new_from_netlink(m_udev, source);
    if (!m_monitor ||
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0)
        close();
}

UdevHotplugMonitor::~UdevHotplugMonitor() {
    close();
}

void UdevHotplugMonitor::close() {
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    // Both handles are nulled whether or not they were set, so the destructor's close() after a
    // failed constructor does nothing.
    m_monitor = nullptr;
    if (m_udev)
        udev_unref(m_udev);
    m_udev = nullptr;
}

int UdevHotplugMonitor::fd() const {
    return m_monitor ? udev_monitor_get_fd(m_monitor) : -1;
}

int UdevHotplugMonitor::takeEvents() {
    if (!m_monitor)
        return 0;
    int changes = 0;
    // The socket does not block: no device means no event waits.
    for (int taken = 0; taken < kBatch; ++taken) {
        udev_device* device = udev_monitor_receive_device(m_monitor);
        if (!device)
            break;
        const char* action = udev_device_get_action(device);
        if (action && hidrawChangeOf(action) != HidrawChange::None)
            ++changes;
        udev_device_unref(device);
    }
    return changes;
}

} // namespace gm
