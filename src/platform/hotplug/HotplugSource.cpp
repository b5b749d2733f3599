/*
 * Maps a device event's action string to the change it makes to the list of HID interfaces.
 */
#include "platform/hotplug/HotplugSource.h"

namespace gm {

HidrawChange hidrawChangeOf(std::string_view action) {
    if (action == "add")
        return HidrawChange::Added;
    if (action == "remove")
        return HidrawChange::Removed;
    return HidrawChange::None;
}

} // namespace gm
