/*
 * Records the key and mouse-button presses and releases that reach this program's windows, by
 * filtering the application's events. Each one becomes an InputEvent for the sink given to start.
 * A key's virtual key comes from its scan code when the keycode table maps it, and otherwise from
 * Qt's key. No event is ever consumed. start and stop may be called repeatedly: start begins with
 * stop, and stop returns at once when not running.
 */
#include "pages/WindowInputCapture.h"

#include "pages/QtVirtualKey.h"
#include "platform/capture/EvdevKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <optional>

namespace gm {

namespace {

std::optional<MouseButton> buttonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    case Qt::BackButton:
        return MouseButton::Backward;
    case Qt::ForwardButton:
        return MouseButton::Forward;
    default:
        return std::nullopt;
    }
}

} // namespace

int virtualKeyOfKeyEvent(const QKeyEvent& event) {
    const quint32 scanCode = event.nativeScanCode();
    // A scan code at or below the offset (0 where the platform gives none) goes straight to Qt's
    // key. A keycode the table maps to 0 also falls back to Qt's key.
    if (scanCode > kXKeycodeOffset) {
        if (const int virtualKey = virtualKeyOfEvdevCode(scanCode - kXKeycodeOffset))
            return virtualKey;
    }
    return virtualKeyOfQtKey(event.key(), (event.modifiers() & Qt::KeypadModifier) != 0);
}

WindowInputCapture::WindowInputCapture() = default;

WindowInputCapture::~WindowInputCapture() {
    stop();
}

bool WindowInputCapture::start(Sink sink) {
    // Stopping first means a second start replaces the sink, and the filter is installed only
    // once.
    stop();
    if (!QCoreApplication::instance()) {
        setReason("no application to take input from");
        return false;
    }
    m_sink = std::move(sink);
    QCoreApplication::instance()->installEventFilter(this);
    m_running = true;
    return true;
}

void WindowInputCapture::stop() {
    if (!m_running)
        return;
    m_running = false;
    m_sink = nullptr;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool WindowInputCapture::eventFilter(QObject* watched, QEvent* event) {
    // Every input event reaches a window first, then the widget in it (and maybe that widget's
    // parents): taking it at the window takes it once.
    if (!m_running || !watched->isWindowType())
        return false;
    InputEvent taken;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // The keyboard's own repeats add nothing to a recording.
        if (key.isAutoRepeat())
            return false;
        taken.kind =
            event->type() == QEvent::KeyPress ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        taken.virtualKey = virtualKeyOfKeyEvent(key);
        // Qt's timestamp is cut to 32 bits, so it wraps around after 2^32 milliseconds.
        taken.time = static_cast<std::uint32_t>(key.timestamp());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        const std::optional<MouseButton> button = buttonOf(mouse.button());
        // Buttons other than the five mapped ones are not recorded.
        if (!button)
            return false;
        taken.kind = event->type() == QEvent::MouseButtonPress ? InputEvent::Kind::ButtonDown
                                                               : InputEvent::Kind::ButtonUp;
        taken.button = *button;
        taken.time = static_cast<std::uint32_t>(mouse.timestamp());
        break;
    }
    default:
        return false;
    }
    if (m_sink)
        m_sink(taken);
    return false; // passed on untouched
}

} // namespace gm
