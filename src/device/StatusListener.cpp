#include "device/StatusListener.h"

#include "device/DeviceLink.h"
#include "device/Frames.h"

#include <algorithm>
#include <array>

namespace gm {

namespace {
// Longer than any input report the mouse sends; the status byte is at a fixed place.
constexpr std::size_t kReportBufferLength = 64;
} // namespace

StatusListener::StatusListener(DeviceLink& link, EventSink sink)
    : m_link(link), m_sink(std::move(sink)) {}

StatusListener::~StatusListener() {
    stop();
}

void StatusListener::start() {
    if (m_thread.joinable())
        return;
    m_thread = std::jthread([this](std::stop_token stop) { run(stop); });
}

void StatusListener::stop() {
    if (!m_thread.joinable())
        return;
    m_thread.request_stop();
    m_thread.join();
}

void StatusListener::run(std::stop_token stop) {
    std::array<std::uint8_t, kReportBufferLength> report{};
    while (!stop.stop_requested()) {
        report.fill(0);
        const std::size_t length = std::min<std::size_t>(
            std::max<std::uint16_t>(m_link.inputReportLength(), 4), report.size());
        // Taken before the read: a handle that changes in between wakes the wait at once.
        const std::uint64_t handle = m_link.inputHandleGeneration();
        const int read = m_link.readStatusReport(std::span(report).first(length), kReadTimeoutMs);
        if (read < 0) {
            // No input handle, or the mouse went away: nothing can be read until it is opened
            // again (or forgotten, after which the next read waits for the open).
            m_waitingForMouse = true;
            m_link.waitForInputHandleChange(handle, stop);
            m_waitingForMouse = false;
            continue;
        }
        if (read <= static_cast<int>(kStatusEventByte) || report[0] != kStatusReportId)
            continue;
        m_sink(report[kStatusEventByte]);
    }
}

} // namespace gm
