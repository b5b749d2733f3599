/*
 * Adapts a SimulatedMouse to the HidBackend interface. enumerate passes the mouse's interface list
 * through. open turns a path into a Connection and wraps it in a SimulatedHandle, whose calls
 * forward to the mouse with that stored connection, so the mouse decides on each call whether the
 * connection is still alive.
 */
#include "device/sim/SimulatedBackend.h"

namespace gm {

namespace {

class SimulatedHandle final : public HidHandle {
public:
    SimulatedHandle(SimulatedMouse& mouse, SimulatedMouse::Connection connection)
        : m_mouse(mouse), m_connection(connection) {}

    bool setFeature(std::span<const std::uint8_t> report) override {
        return m_mouse.setFeature(m_connection, report);
    }
    bool getFeature(std::span<std::uint8_t> report) override {
        return m_mouse.getFeature(m_connection, report);
    }
    int readInput(std::span<std::uint8_t> report, int timeoutMs) override {
        return m_mouse.readInput(m_connection, report, timeoutMs);
    }

private:
    SimulatedMouse& m_mouse;
    const SimulatedMouse::Connection m_connection;
};

} // namespace

SimulatedBackend::SimulatedBackend(SimulatedMouse& mouse) : m_mouse(mouse) {}

std::vector<HidInterfaceInfo> SimulatedBackend::enumerate() {
    return m_mouse.interfaces();
}

HidOpenResult SimulatedBackend::open(const std::string& path) {
    const auto connection = m_mouse.connect(path);
    // An unknown path, or one of the mouse's own paths while it is absent, gives NotFound.
    if (!connection)
        return {nullptr, HidOpenError::NotFound};
    return {std::make_unique<SimulatedHandle>(m_mouse, *connection), HidOpenError::None};
}

} // namespace gm
