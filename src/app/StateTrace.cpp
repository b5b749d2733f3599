/*
 * Names the main window's states and turns each change of state into one line, "<ms> state
 * <Name>", handed to the sink or else written and flushed to stderr. enter() records the state
 * even while tracing is off, so a repeated state is never printed.
 */
#include "app/StateTrace.h"

#include "device/TracingBackend.h"

#include <cstdio>

namespace gm {

std::string_view windowStateName(WindowState state) {
    switch (state) {
    case WindowState::Starting:
        return "Starting";
    case WindowState::NoDevice:
        return "No device";
    case WindowState::Busy:
        return "Busy";
    case WindowState::Ready:
        return "Ready";
    }
    // Only a value outside the four enumerators reaches here.
    return "?";
}

StateTrace::StateTrace(bool enabled, Sink sink) : m_enabled(enabled), m_sink(std::move(sink)) {}

void StateTrace::enter(WindowState state) {
    if (m_state == state)
        return;
    m_state = state;
    if (!m_enabled)
        return;

    const std::string_view name = windowStateName(state);
    // The same millisecond column as the frame trace, so both interleave readably.
    char head[32];
    std::snprintf(head, sizeof head, "%6lld state ",
                  static_cast<long long>(processUptime().count()));
    std::string line = head;
    line.append(name);
    line += '\n';
    if (m_sink) {
        m_sink(line);
    } else {
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
    }
}

} // namespace gm
