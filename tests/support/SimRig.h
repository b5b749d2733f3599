#pragma once

#include "config/CodedDefaults.h"
#include "device/DeviceLink.h"
#include "device/VirtualTime.h"
#include "device/sim/SimulatedBackend.h"
#include "device/sim/SimulatedMouse.h"

#include <string>
#include <vector>

namespace gm::test {

// Counts the busy popup's appearances.
class CountingBusy final : public BusyIndicator {
public:
    void show() override { ++shows; }
    void hide() override { ++hides; }
    int shows = 0;
    int hides = 0;
};

// A simulated mouse on virtual time with a device link in front of it.
struct SimRig {
    explicit SimRig(std::uint8_t identity = SimulatedMouse::kChipIdentity7721B,
                    const ConfigImage& memory = buildCodedDefaultImage(DefaultsContext{}))
        : mouse(time, memory, identity), backend(mouse), link(backend, time, busy) {}

    bool open() { return link.OpenMouse(kDefaultVendorId, kDefaultProductId); }

    // The frames the mouse saw since the last call, as 8-byte hex strings "40 09 00 ...",
    // prefixed "<" for answers the mouse gave.
    std::vector<std::string> takeFrames() {
        std::vector<std::string> lines;
        for (const LoggedFrame& frame : mouse.frameLog()) {
            std::string line = frame.direction == FrameDirection::HostToMouse ? "" : "<";
            for (std::size_t i = 0; i < frame.bytes.size(); ++i) {
                static constexpr char kHex[] = "0123456789ABCDEF";
                if (i)
                    line += ' ';
                line += kHex[frame.bytes[i] >> 4];
                line += kHex[frame.bytes[i] & 0x0F];
            }
            lines.push_back(line);
        }
        mouse.clearFrameLog();
        return lines;
    }

    VirtualTime time;
    SimulatedMouse mouse;
    SimulatedBackend backend;
    CountingBusy busy;
    DeviceLink link;
};

// A recognisable image: byte i = i * 7 + 3.
inline ConfigImage patternImage() {
    ConfigImage image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

} // namespace gm::test
