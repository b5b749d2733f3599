#pragma once

#include "device/HidBackend.h"
#include "device/sim/SimulatedMouse.h"

namespace gm {

// The machine's HID interfaces as the simulated mouse presents them. A handle stays tied to
// the plug-in it was opened in: after the mouse leaves it fails every call, even once the
// mouse is back.
class SimulatedBackend final : public HidBackend {
public:
    explicit SimulatedBackend(SimulatedMouse& mouse);

    std::vector<HidInterfaceInfo> enumerate() override;
    HidOpenResult open(const std::string& path) override;

private:
    SimulatedMouse& m_mouse;
};

} // namespace gm
