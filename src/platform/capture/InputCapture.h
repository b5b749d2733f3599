#pragma once

#include "macros/MacroRecorder.h"

#include <cstdint>
#include <functional>
#include <string>

namespace gm {

// One key or mouse-button event of the user's input devices, taken while a recording runs.
// Taking it never swallows it: the event also reaches the window it was meant for.
struct InputEvent {
    enum class Kind { KeyDown, KeyUp, ButtonDown, ButtonUp };

    Kind kind = Kind::KeyDown;
    // Key events: the key table's virtual-key code (the Windows VK number); 0 for a key the
    // table has no row for, which the recorder then ignores.
    int virtualKey = 0;
    // Button events.
    MouseButton button = MouseButton::Left;
    // Milliseconds on a wrapping 32-bit clock of the source; only differences count.
    std::uint32_t time = 0;

    [[nodiscard]] bool isKey() const { return kind == Kind::KeyDown || kind == Kind::KeyUp; }
    [[nodiscard]] bool isDown() const { return kind == Kind::KeyDown || kind == Kind::ButtonDown; }
};

// Where a recording's input comes from. A source is started and stopped by its recording; while
// it runs, it hands every key and button event to its sink, in the order they happened.
//
// A source that reads a connection (XInput2) gives its descriptor: the owner watches it for
// reading (a socket notifier on the user-interface thread) and calls readPending(), which never
// blocks. A source that is fed by the toolkit itself has no descriptor.
class InputCapture {
public:
    using Sink = std::function<void(const InputEvent&)>;

    virtual ~InputCapture() = default;

    // Starts handing events to the sink; false, with reason() saying why, when this source cannot
    // capture here. Starting a running source starts it afresh.
    virtual bool start(Sink sink) = 0;
    // No event reaches the sink afterwards. Harmless when not running; the sink may call it.
    virtual void stop() = 0;
    [[nodiscard]] virtual bool running() const = 0;
    // Whether the source sees the input of the whole desktop (every window, wherever the pointer
    // is) or only the input that reaches this program's own windows.
    [[nodiscard]] virtual bool desktopWide() const = 0;

    // The descriptor that becomes readable when events wait; -1 for a source without one.
    [[nodiscard]] virtual int descriptor() const { return -1; }
    // Hands every waiting event to the sink and returns without waiting for more.
    virtual void readPending() {}

    [[nodiscard]] const std::string& reason() const { return m_reason; }

protected:
    void setReason(std::string reason) { m_reason = std::move(reason); }

private:
    std::string m_reason;
};

// The keyboard side of a recording: counts key downs as the program's keyboard capture does
// (the first down since the last up, further downs while keys are held, an up) and hands keys
// and buttons to the recorder. One per recording.
class RecorderFeed {
public:
    explicit RecorderFeed(MacroRecorder& recorder) : m_recorder(recorder) {}

    RecordEventResult operator()(const InputEvent& event);

    // The time of the last event fed, for what the recording adds when it ends.
    [[nodiscard]] std::uint32_t lastTime() const { return m_lastTime; }

private:
    MacroRecorder& m_recorder;
    KeyboardHookCounter m_keys;
    std::uint32_t m_lastTime = 0;
};

} // namespace gm
