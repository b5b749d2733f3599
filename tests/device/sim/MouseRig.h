#pragma once

#include "device/Frames.h"
#include "device/sim/SimulatedBackend.h"
#include "device/sim/SimulatedMouse.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace gm::simtest {

class ManualClock final : public Clock {
public:
    std::chrono::milliseconds now() const override { return m_now; }
    void advance(std::chrono::milliseconds by) { m_now += by; }

private:
    std::chrono::milliseconds m_now{123456};
};

// Every byte differs from its neighbours, so a byte stored or read at the wrong place shows.
inline ConfigImage patternImage() {
    ConfigImage image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

inline Frame commandFrame(Command command, std::uint8_t p2 = 0, std::uint8_t p3 = 0,
                          std::uint8_t p4 = 0, std::uint8_t p5 = 0, std::uint8_t p6 = 0,
                          std::uint8_t p7 = 0) {
    return {kCommandReportId, static_cast<std::uint8_t>(command), p2, p3, p4, p5, p6, p7};
}

inline Frame dataFrame(const std::array<std::uint8_t, kDataPayloadLength>& payload) {
    Frame frame{kDataReportId};
    std::copy(payload.begin(), payload.end(), frame.begin() + 1);
    return frame;
}

inline std::uint8_t high(std::size_t value) {
    return static_cast<std::uint8_t>(value >> 8);
}
inline std::uint8_t low(std::size_t value) {
    return static_cast<std::uint8_t>(value);
}

// A mouse on a manual clock with its configuration interface opened.
struct MouseRig {
    explicit MouseRig(const ConfigImage& image = patternImage(),
                      std::uint8_t chipIdentity = SimulatedMouse::kChipIdentity7721B)
        : mouse(clock, image, chipIdentity), backend(mouse) {
        handle = openConfig();
    }

    std::unique_ptr<HidHandle> openConfig() {
        return backend.open(std::string(SimulatedMouse::kConfigPath)).handle;
    }

    bool send(const Frame& frame) { return handle->setFeature(frame); }

    // One data frame in, as the host asks for it; nothing when the get-feature fails.
    std::optional<Frame> fetch() {
        Frame frame{kDataReportId};
        if (!handle->getFeature(frame))
            return std::nullopt;
        return frame;
    }

    ManualClock clock;
    SimulatedMouse mouse;
    SimulatedBackend backend;
    std::unique_ptr<HidHandle> handle;
};

} // namespace gm::simtest
