#pragma once

#include "platform/capture/InputCapture.h"

#include <deque>
#include <memory>

namespace gm::test {

// An input source that plays a script: events queued by the test reach the sink when the
// owner reads them (readPending), as a connection's events do when its descriptor is readable.
// `state` outlives the source, so a test can keep feeding a source its window owns.
class ScriptedCapture final : public InputCapture {
public:
    struct State {
        std::deque<InputEvent> waiting;
        bool running = false;
        int starts = 0;
        bool refuseStart = false;
        bool desktopWide = true;
    };

    explicit ScriptedCapture(std::shared_ptr<State> state = std::make_shared<State>())
        : m_state(std::move(state)) {}

    bool start(Sink sink) override {
        if (m_state->refuseStart) {
            setReason("refused by the script");
            return false;
        }
        m_sink = std::move(sink);
        m_state->running = true;
        ++m_state->starts;
        return true;
    }
    void stop() override {
        m_state->running = false;
        m_sink = nullptr;
    }
    bool running() const override { return m_state->running; }
    bool desktopWide() const override { return m_state->desktopWide; }
    void readPending() override {
        while (m_state->running && !m_state->waiting.empty()) {
            const InputEvent event = m_state->waiting.front();
            m_state->waiting.pop_front();
            m_sink(event);
        }
    }

private:
    std::shared_ptr<State> m_state;
    Sink m_sink;
};

inline InputEvent keyDown(int virtualKey, std::uint32_t time) {
    return {InputEvent::Kind::KeyDown, virtualKey, MouseButton::Left, time};
}
inline InputEvent keyUp(int virtualKey, std::uint32_t time) {
    return {InputEvent::Kind::KeyUp, virtualKey, MouseButton::Left, time};
}
inline InputEvent buttonDown(MouseButton button, std::uint32_t time) {
    return {InputEvent::Kind::ButtonDown, 0, button, time};
}
inline InputEvent buttonUp(MouseButton button, std::uint32_t time) {
    return {InputEvent::Kind::ButtonUp, 0, button, time};
}

} // namespace gm::test
