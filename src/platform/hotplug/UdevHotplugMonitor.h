#pragma once

#include "platform/hotplug/HotplugSource.h"

struct udev;
struct udev_monitor;

namespace gm {

// libudev's monitor of the hidraw subsystem. Where udevd runs, its events are taken: they come
// once its rules have run, so the new node already carries the permissions the udev rule gives.
// Where no udevd runs (a container, a minimal system) the kernel's own events are taken.
class UdevHotplugMonitor final : public HotplugSource {
public:
    // The most events one takeEvents() handles, so a flood cannot hold up the window.
    static constexpr int kBatch = 64;

    UdevHotplugMonitor();
    ~UdevHotplugMonitor() override;
    UdevHotplugMonitor(const UdevHotplugMonitor&) = delete;
    UdevHotplugMonitor& operator=(const UdevHotplugMonitor&) = delete;

    // False when no monitor could be opened (no netlink socket allowed): the window then keeps
    // counting interfaces on its fast timer.
    [[nodiscard]] bool isOpen() const { return m_monitor != nullptr; }

    [[nodiscard]] int fd() const override;
    int takeEvents() override;

private:
    void close();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
};

} // namespace gm
