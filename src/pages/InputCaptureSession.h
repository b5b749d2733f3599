#pragma once

#include "platform/capture/InputCapture.h"

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace gm {

// Runs one input capture for a recording on the user-interface thread. A source with a
// descriptor (the X connection of XInput2Capture) is watched by a socket notifier, so its events
// are read as they arrive and nothing waits; a source fed by the toolkit delivers by itself.
//
// Use: connect `captured`, start() when the recording starts, stop() when it ends. Every event
// reaches `captured` on the user-interface thread, in order; none arrives after stop(), which a
// slot of `captured` may call.
class InputCaptureSession : public QObject {
    Q_OBJECT

public:
    using Factory = std::function<std::unique_ptr<InputCapture>()>;

    // Captures through makeDesktopCapture until setFactory says otherwise.
    explicit InputCaptureSession(QObject* parent);
    ~InputCaptureSession() override;

    // Where the next start() takes its source from.
    void setFactory(Factory factory);

    // Starts a fresh source; false when it could not start (the session then stays stopped).
    bool start();
    void stop();
    [[nodiscard]] bool running() const;
    // Whether the source (running or last started) takes the desktop's input or only the input
    // that reaches this program's own windows.
    [[nodiscard]] bool desktopWide() const;

    // Hands the source's waiting events on; the socket notifier calls it when the descriptor is
    // readable. Harmless when nothing waits.
    void readPending();

signals:
    void captured(const gm::InputEvent& event);

private:
    Factory m_factory;
    std::unique_ptr<InputCapture> m_capture;
    QSocketNotifier* m_notifier = nullptr;
    bool m_desktopWide = false;
};

// The desktop's input for a recording: XInput2 raw events where this program runs on an X
// server that has them (X11, or XWayland with the xcb platform), otherwise the keys and clicks
// that reach this program's own windows (WindowInputCapture).
[[nodiscard]] std::unique_ptr<InputCapture> makeDesktopCapture();

// Whether makeDesktopCapture would give a desktop-wide source here.
[[nodiscard]] bool desktopCaptureAvailable();

} // namespace gm
