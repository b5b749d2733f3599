#pragma once

#include <string_view>

namespace gm {

// What one device event does to the machine's list of HID interfaces.
enum class HidrawChange { None, Added, Removed };

// A hidraw node's "add" and "remove" change the list; every other action ("change", "bind",
// "unbind", "move", "online", "offline", or none) leaves it as it was.
[[nodiscard]] HidrawChange hidrawChangeOf(std::string_view action);

// Where the window learns that HID interfaces came or went, instead of counting them on a short
// timer: the event loop watches fd() and, once it is readable, takes the waiting events.
class HotplugSource {
public:
    virtual ~HotplugSource() = default;

    // The descriptor that becomes readable when events wait.
    [[nodiscard]] virtual int fd() const = 0;

    // Takes the waiting events (at most a batch; the descriptor stays readable while more
    // wait). Returns how many of them added or removed an interface.
    virtual int takeEvents() = 0;
};

} // namespace gm
