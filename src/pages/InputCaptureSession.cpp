#include "pages/InputCaptureSession.h"

#include "pages/WindowInputCapture.h"
#include "platform/capture/XInput2Capture.h"

#include <QGuiApplication>
#include <QSocketNotifier>

namespace gm {

namespace {

// XInput2 reaches the input of every window only on the X11 platform: a Wayland client's
// XWayland connection sees the input of X clients alone.
bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

bool desktopCaptureAvailable() {
    return onX11() && xinput2Available();
}

std::unique_ptr<InputCapture> makeDesktopCapture() {
    if (desktopCaptureAvailable())
        return std::make_unique<XInput2Capture>();
    return std::make_unique<WindowInputCapture>();
}

InputCaptureSession::InputCaptureSession(QObject* parent)
    : QObject(parent), m_factory(makeDesktopCapture) {}

InputCaptureSession::~InputCaptureSession() {
    stop();
}

void InputCaptureSession::setFactory(Factory factory) {
    m_factory = std::move(factory);
}

bool InputCaptureSession::start() {
    stop();
    m_capture = m_factory ? m_factory() : nullptr;
    if (!m_capture)
        return false;
    m_desktopWide = m_capture->desktopWide();
    const bool started =
        m_capture->start([this](const InputEvent& event) { emit captured(event); });
    if (!started)
        return false;
    if (const int descriptor = m_capture->descriptor(); descriptor >= 0) {
        m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &InputCaptureSession::readPending);
    }
    // Events that came with the start's own round trip wait in the connection's queue already.
    readPending();
    return running();
}

void InputCaptureSession::stop() {
    if (m_notifier) {
        // The notifier may be the one calling (through readPending and a slot of captured).
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    // The source itself may be on the stack (its readPending called the slot that stops), so it
    // is stopped now and replaced only by the next start.
    if (m_capture)
        m_capture->stop();
}

bool InputCaptureSession::running() const {
    return m_capture && m_capture->running();
}

bool InputCaptureSession::desktopWide() const {
    return m_desktopWide;
}

void InputCaptureSession::readPending() {
    if (m_capture && m_capture->running())
        m_capture->readPending();
}

} // namespace gm
