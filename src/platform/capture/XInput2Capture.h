#pragma once

#include "platform/capture/InputCapture.h"

#include <optional>
#include <string>

struct _XDisplay; // Xlib's Display, kept out of this header (Xlib's macros clash with others)

namespace gm {

// The X server's raw input: XI_RawKeyPress/Release and XI_RawButtonPress/Release selected on the
// root window, on an X connection of our own. Raw events come from every keyboard and pointer,
// whichever window has the focus or lies under the pointer, and selecting them takes nothing
// away from any other client. Needs XInput2 2.1 or later (raw events regardless of grabs).
class XInput2Capture final : public InputCapture {
public:
    // `display` as XOpenDisplay takes it; empty: $DISPLAY.
    explicit XInput2Capture(std::string display = {});
    ~XInput2Capture() override;
    XInput2Capture(const XInput2Capture&) = delete;
    XInput2Capture& operator=(const XInput2Capture&) = delete;

    bool start(Sink sink) override;
    void stop() override;
    [[nodiscard]] bool running() const override { return m_display != nullptr; }
    [[nodiscard]] bool desktopWide() const override { return true; }
    [[nodiscard]] int descriptor() const override;
    void readPending() override;

private:
    std::string m_displayName;
    _XDisplay* m_display = nullptr;
    int m_opcode = 0;
    Sink m_sink;
};

// Whether `display` (empty: $DISPLAY) can be opened and has XInput2 2.1 or later.
[[nodiscard]] bool xinput2Available(const std::string& display = {});

// The event of one raw XInput2 event: its type (XI_RawKeyPress, ...), detail (keycode or button
// number), flags and server time. Nothing for buttons other than 1, 2, 3, 8 and 9 (the wheel
// comes as buttons 4 to 7), for the keyboard's own repeats and for other event types.
[[nodiscard]] std::optional<InputEvent> rawInputEvent(int type, int detail, int flags,
                                                      unsigned long time);

} // namespace gm
