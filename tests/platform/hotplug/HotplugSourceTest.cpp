/*
 * Tests two parts of hotplug handling: turning a udev action string into a hidraw change, and
 * draining the udev monitor without waiting. A monitor that fails to open must still answer
 * sensibly, with descriptor -1 and zero events, before the test skips itself.
 */
#include "platform/hotplug/HotplugSource.h"

#include "platform/hotplug/UdevHotplugMonitor.h"

#include <gtest/gtest.h>
#include <string_view>

namespace gm {
namespace {

// The match is exact: case and surrounding spaces count, so "Add", "add " and the empty string all
// give None.
TEST(HotplugSource, OnlyAddAndRemoveChangeTheInterfaces) {
    const struct {
        std::string_view action;
        HidrawChange change;
    } cases[] = {
        {"add", HidrawChange::Added},   {"remove", HidrawChange::Removed},
        {"change", HidrawChange::None}, {"bind", HidrawChange::None},
        {"unbind", HidrawChange::None}, {"move", HidrawChange::None},
        {"online", HidrawChange::None}, {"offline", HidrawChange::None},
        {"", HidrawChange::None},       {"Add", HidrawChange::None},
        {"add ", HidrawChange::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hidrawChangeOf(c.action), c.change) << c.action;
}

// The window takes the events on its own thread: taking them must never wait for one.
TEST(UdevHotplugMonitor, TakingEventsNeverBlocks) {
    UdevHotplugMonitor monitor;
    if (!monitor.isOpen()) {
        EXPECT_EQ(monitor.fd(), -1);
        EXPECT_EQ(monitor.takeEvents(), 0);
        GTEST_SKIP() << "no netlink monitor on this machine";
    }
    EXPECT_GE(monitor.fd(), 0);
    // Repeated calls return at once with a count of zero or more; a read that waited for an event
    // would hang here.
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(monitor.takeEvents(), 0);
}

} // namespace
} // namespace gm
