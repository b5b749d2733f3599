#pragma once

#include "platform/capture/InputCapture.h"

#include <QObject>

class QKeyEvent;

namespace gm {

// The key table's virtual key of a key event: from its scan code where the platform gives the
// X/XKB keycode (which does not depend on the keyboard layout), else from Qt's key.
[[nodiscard]] int virtualKeyOfKeyEvent(const QKeyEvent& event);

// The keys and mouse buttons that reach this program's own windows, where the desktop's input
// cannot be read (a Wayland session). Watches the application's events as they arrive at its
// windows and passes every one on untouched.
class WindowInputCapture final : public QObject, public InputCapture {
    Q_OBJECT

public:
    WindowInputCapture();
    ~WindowInputCapture() override;

    bool start(Sink sink) override;
    void stop() override;
    [[nodiscard]] bool running() const override { return m_running; }
    [[nodiscard]] bool desktopWide() const override { return false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Sink m_sink;
    bool m_running = false;
};

} // namespace gm
