#pragma once

#include "device/HidBackend.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace gm {

enum class TraceDirection {
    Out,   // set-feature, host to mouse
    In,    // get-feature answer, mouse to host
    Input, // input report, mouse to host
};

// One trace line: milliseconds since the process started, the direction, the bytes in hex,
// and "failed" when the call did not succeed. Example: "   153 -> 40 0D 00 00 00 00 00 00".
std::string formatTraceLine(std::chrono::milliseconds sinceStart, TraceDirection direction,
                            std::span<const std::uint8_t> bytes, bool ok);

// Milliseconds since the process started (the first call to any trace function).
std::chrono::milliseconds processUptime();

// Wraps a backend and reports every frame that passes through its handles.
class TracingBackend final : public HidBackend {
public:
    using Sink = std::function<void(TraceDirection, std::span<const std::uint8_t>, bool ok)>;

    TracingBackend(HidBackend& inner, Sink sink);

    std::vector<HidInterfaceInfo> enumerate() override;
    HidOpenResult open(const std::string& path) override;

private:
    HidBackend& m_inner;
    Sink m_sink;
};

} // namespace gm
