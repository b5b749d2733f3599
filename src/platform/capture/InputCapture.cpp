#include "platform/capture/InputCapture.h"

namespace gm {

RecordEventResult RecorderFeed::operator()(const InputEvent& event) {
    m_lastTime = event.time;
    switch (event.kind) {
    case InputEvent::Kind::KeyDown:
        return m_recorder.keyEvent(event.virtualKey, m_keys.keyDown(), event.time);
    case InputEvent::Kind::KeyUp:
        return m_recorder.keyEvent(event.virtualKey, m_keys.keyUp(), event.time);
    case InputEvent::Kind::ButtonDown:
        return m_recorder.mouseButton(event.button, true, event.time);
    case InputEvent::Kind::ButtonUp:
        return m_recorder.mouseButton(event.button, false, event.time);
    }
    return {};
}

} // namespace gm
