#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gm {

// The four states of the main window.
enum class WindowState { Starting, NoDevice, Busy, Ready };

// "Starting", "No device", "Busy", "Ready".
[[nodiscard]] std::string_view windowStateName(WindowState state);

// Follows the main window's state for --trace: each change becomes one line on stderr, in the
// frame trace's format, "<ms since start> state <Name>", e.g. "   153 state Ready".
class StateTrace {
public:
    using WindowState = gm::WindowState;
    // Receives each line, newline included.
    using Sink = std::function<void(std::string_view line)>;

    // Without a sink, lines go to stderr.
    explicit StateTrace(bool enabled = false, Sink sink = {});

    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

    // Records the state; prints it when tracing is on and the state differs from the last one.
    void enter(WindowState state);
    [[nodiscard]] std::optional<WindowState> state() const { return m_state; }

private:
    bool m_enabled;
    Sink m_sink;
    std::optional<WindowState> m_state;
};

} // namespace gm
