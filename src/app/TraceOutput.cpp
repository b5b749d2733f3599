/*
 * Batches trace lines under one mutex and hands them to the write function in a single call.
 * gather() flushes once the oldest waiting line is kLongestWait old, writeNow() and flush() flush
 * at once, and the destructor flushes whatever remains.
 */
#include "app/TraceOutput.h"

#include <cstdio>

namespace gm {

namespace {

void writeToStandardError(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

} // namespace

TraceOutput::TraceOutput(const Clock& clock, Write write)
    : m_clock(clock), m_write(write ? std::move(write) : Write(writeToStandardError)) {}

TraceOutput::~TraceOutput() {
    flush();
}

void TraceOutput::gather(std::string_view lines) {
    const std::lock_guard lock(m_mutex);
    const std::chrono::milliseconds now = m_clock.now();
    if (!m_oldestAt)
        m_oldestAt = now;
    m_waiting.append(lines);
    // The age is checked only when a line arrives, so a lone gathered line waits for the next
    // gather, flush or destruction.
    if (now - *m_oldestAt >= kLongestWait)
        flushLocked();
}

void TraceOutput::writeNow(std::string_view lines) {
    const std::lock_guard lock(m_mutex);
    m_waiting.append(lines);
    flushLocked();
}

void TraceOutput::flush() {
    const std::lock_guard lock(m_mutex);
    flushLocked();
}

void TraceOutput::flushLocked() {
    if (!m_waiting.empty())
        m_write(m_waiting);
    m_waiting.clear();
    m_oldestAt.reset();
}

} // namespace gm
