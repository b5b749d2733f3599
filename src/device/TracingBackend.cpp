/*
 * Records every feature and input report exchange by wrapping each opened handle, so the inner
 * call runs first and its bytes and outcome then go to the backend's sink. Enumeration passes
 * straight through. formatTraceLine turns one such frame into a text line stamped with
 * processUptime.
 */
#include "device/TracingBackend.h"

#include <cstdio>

namespace gm {

namespace {

// Set when this translation unit's globals are initialised; processUptime measures from here.
const auto kProcessStart = std::chrono::steady_clock::now();

class TracingHandle final : public HidHandle {
public:
    TracingHandle(std::unique_ptr<HidHandle> inner, const TracingBackend::Sink& sink)
        : m_inner(std::move(inner)), m_sink(sink) {}

    bool setFeature(std::span<const std::uint8_t> report) override {
        const bool ok = m_inner->setFeature(report);
        m_sink(TraceDirection::Out, report, ok);
        return ok;
    }

    bool getFeature(std::span<std::uint8_t> report) override {
        const bool ok = m_inner->getFeature(report);
        m_sink(TraceDirection::In, report, ok);
        return ok;
    }

    int readInput(std::span<std::uint8_t> report, int timeoutMs) override {
        const int read = m_inner->readInput(report, timeoutMs);
        // A return of 0 is a timeout and is not traced. A negative return is traced as a failed
        // Input frame with no bytes, and a positive one with just the bytes read.
        if (read != 0) // timeouts are not frames
            m_sink(TraceDirection::Input,
                   report.first(read > 0 ? static_cast<std::size_t>(read) : 0), read > 0);
        return read;
    }

private:
    std::unique_ptr<HidHandle> m_inner;
    // This is a reference to the backend's sink, so the TracingBackend must outlive every handle
    // it opened.
    const TracingBackend::Sink& m_sink;
};

const char* arrow(TraceDirection direction) {
    switch (direction) {
    case TraceDirection::Out:
        return "->";
    case TraceDirection::In:
        return "<-";
    case TraceDirection::Input:
        return "<=";
    }
    return "??";
}

} // namespace

std::chrono::milliseconds processUptime() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 kProcessStart);
}

std::string formatTraceLine(std::chrono::milliseconds sinceStart, TraceDirection direction,
                            std::span<const std::uint8_t> bytes, bool ok) {
    char head[32];
    // The time is right-aligned in six columns, so 153 ms going out gives "   153 ->". Each byte
    // then adds a space and two hex digits, which with the terminator fill hex[4].
    std::snprintf(head, sizeof head, "%6lld %s", static_cast<long long>(sinceStart.count()),
                  arrow(direction));
    std::string line = head;
    for (std::uint8_t byte : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", byte);
        line += hex;
    }
    if (!ok)
        line += " failed";
    return line;
}

TracingBackend::TracingBackend(HidBackend& inner, Sink sink)
    : m_inner(inner), m_sink(std::move(sink)) {}

std::vector<HidInterfaceInfo> TracingBackend::enumerate() {
    return m_inner.enumerate();
}

HidOpenResult TracingBackend::open(const std::string& path) {
    // Failed opens pass through with their error and get no wrapper.
    HidOpenResult result = m_inner.open(path);
    if (result.handle)
        result.handle = std::make_unique<TracingHandle>(std::move(result.handle), m_sink);
    return result;
}

} // namespace gm
