#include "device/StatusListener.h"

#include "device/DeviceLink.h"
#include "device/Frames.h"

#include <array>
#include <chrono>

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
    m_stop = false;
    m_thread = std::thread([this] { run(); });
}

void StatusListener::stop() {
    m_stop = true;
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void StatusListener::run() {
    std::array<std::uint8_t, kReportBufferLength> report{};
    while (!m_stop) {
        report.fill(0);
        const std::size_t length = std::min<std::size_t>(
            std::max<std::uint16_t>(m_link.inputReportLength(), 4), report.size());
        const int read = m_link.readStatusReport(std::span(report).first(length), kReadTimeoutMs);
        if (read < 0) {
            // No input handle, or the mouse went away: rest a little, then look again.
            std::unique_lock lock(m_waitMutex);
            m_wake.wait_for(lock, std::chrono::milliseconds(kNoDeviceRetryMs),
                            [this] { return m_stop.load(); });
            continue;
        }
        if (read <= static_cast<int>(kStatusEventByte) || report[0] != kStatusReportId)
            continue;
        m_sink(report[kStatusEventByte]);
    }
}

} // namespace gm
