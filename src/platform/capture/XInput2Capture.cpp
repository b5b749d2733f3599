#include "platform/capture/XInput2Capture.h"

#include "platform/capture/EvdevKeys.h"

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace gm {

namespace {

// Raw events regardless of grabs came with XInput2 2.1.
constexpr int kMajor = 2;
constexpr int kMinorNeeded = 1;
constexpr int kMinorAsked = 2;

// X pointer buttons: 1 left, 2 middle, 3 right, 4-7 the wheels, 8 back, 9 forward.
constexpr int kButtonLeft = 1;
constexpr int kButtonMiddle = 2;
constexpr int kButtonRight = 3;
constexpr int kButtonBack = 8;
constexpr int kButtonForward = 9;

Display* openDisplay(const std::string& name) {
    return XOpenDisplay(name.empty() ? nullptr : name.c_str());
}

// The XInputExtension's major opcode; nothing when the server lacks XInput2 2.1.
std::optional<int> xinput2Opcode(Display* display) {
    int opcode = 0;
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error))
        return std::nullopt;
    int major = kMajor;
    int minor = kMinorAsked;
    if (XIQueryVersion(display, &major, &minor) != Success || major < kMajor ||
        (major == kMajor && minor < kMinorNeeded))
        return std::nullopt;
    return opcode;
}

std::optional<MouseButton> buttonOf(int detail) {
    switch (detail) {
    case kButtonLeft:
        return MouseButton::Left;
    case kButtonMiddle:
        return MouseButton::Middle;
    case kButtonRight:
        return MouseButton::Right;
    case kButtonBack:
        return MouseButton::Backward;
    case kButtonForward:
        return MouseButton::Forward;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<InputEvent> rawInputEvent(int type, int detail, int flags, unsigned long time) {
    InputEvent event;
    event.time = static_cast<std::uint32_t>(time);
    switch (type) {
    case XI_RawKeyPress:
    case XI_RawKeyRelease:
        if ((flags & XIKeyRepeat) != 0 || detail < static_cast<int>(kXKeycodeOffset))
            return std::nullopt;
        event.kind = type == XI_RawKeyPress ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        event.virtualKey = virtualKeyOfEvdevCode(static_cast<unsigned>(detail) - kXKeycodeOffset);
        return event;
    case XI_RawButtonPress:
    case XI_RawButtonRelease: {
        const std::optional<MouseButton> button = buttonOf(detail);
        if (!button)
            return std::nullopt;
        event.kind =
            type == XI_RawButtonPress ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
        event.button = *button;
        return event;
    }
    default:
        return std::nullopt;
    }
}

bool xinput2Available(const std::string& name) {
    Display* display = openDisplay(name);
    if (!display)
        return false;
    const bool available = xinput2Opcode(display).has_value();
    XCloseDisplay(display);
    return available;
}

XInput2Capture::XInput2Capture(std::string display) : m_displayName(std::move(display)) {}

XInput2Capture::~XInput2Capture() {
    stop();
}

bool XInput2Capture::start(Sink sink) {
    stop();
    Display* display = openDisplay(m_displayName);
    if (!display) {
        setReason("the X display cannot be opened");
        return false;
    }
    const std::optional<int> opcode = xinput2Opcode(display);
    if (!opcode) {
        XCloseDisplay(display);
        setReason("the X server has no XInput2 2.1");
        return false;
    }
    // Master devices only: every physical (and XTest) device sends through one of them, so
    // each event comes once.
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawKeyPress);
    XISetMask(bits, XI_RawKeyRelease);
    XISetMask(bits, XI_RawButtonPress);
    XISetMask(bits, XI_RawButtonRelease);
    XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XSync(display, False);
    m_display = display;
    m_opcode = *opcode;
    m_sink = std::move(sink);
    setReason({});
    return true;
}

void XInput2Capture::stop() {
    if (!m_display)
        return;
    XCloseDisplay(m_display);
    m_display = nullptr;
    m_sink = nullptr;
}

int XInput2Capture::descriptor() const {
    return m_display ? ConnectionNumber(m_display) : -1;
}

void XInput2Capture::readPending() {
    // The sink may stop the capture, which closes the connection: check it before every read.
    while (m_display && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != m_opcode ||
            !XGetEventData(m_display, cookie))
            continue;
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        const std::optional<InputEvent> taken =
            rawInputEvent(cookie->evtype, raw->detail, raw->flags, raw->time);
        XFreeEventData(m_display, cookie);
        if (taken && m_sink)
            m_sink(*taken);
    }
}

} // namespace gm
