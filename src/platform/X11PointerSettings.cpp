#include "platform/X11PointerSettings.h"

#include "platform/PointerStoreMapping.h"

#include <X11/Xlib.h>

namespace gm {

namespace {

Display* openDisplay(const std::string& display) {
    return XOpenDisplay(display.empty() ? nullptr : display.c_str());
}

X11PointerControl pointerControl(Display* display) {
    X11PointerControl control;
    XGetPointerControl(display, &control.numerator, &control.denominator, &control.threshold);
    return control;
}

// The server takes acceleration and threshold separately, so one changes without the other.
void changePointerControl(Display* display, const X11PointerControl& control, bool acceleration,
                          bool threshold) {
    XChangePointerControl(display, acceleration ? True : False, threshold ? True : False,
                          control.numerator, control.denominator, control.threshold);
    XSync(display, False);
}

} // namespace

std::optional<X11PointerControl> readX11PointerControl(const std::string& name) {
    Display* display = openDisplay(name);
    if (!display)
        return std::nullopt;
    const X11PointerControl control = pointerControl(display);
    XCloseDisplay(display);
    return control;
}

bool writeX11PointerControl(const std::string& name, const X11PointerControl& control) {
    Display* display = openDisplay(name);
    if (!display)
        return false;
    changePointerControl(display, control, true, true);
    XCloseDisplay(display);
    return true;
}

std::unique_ptr<X11PointerSettings> X11PointerSettings::open(const std::string& name) {
    Display* display = openDisplay(name);
    if (!display)
        return nullptr;
    return std::unique_ptr<X11PointerSettings>(new X11PointerSettings(display));
}

X11PointerSettings::~X11PointerSettings() {
    XCloseDisplay(m_display);
}

PointerAccess X11PointerSettings::access(PointerSetting setting) const {
    const bool held =
        setting == PointerSetting::Speed || setting == PointerSetting::EnhancePrecision;
    return held ? PointerAccess::ReadWrite : PointerAccess::Unsupported;
}

PointerSettings::StoreReading X11PointerSettings::readStore() {
    const X11PointerControl control = pointerControl(m_display);
    StoreReading reading;
    reading.values.speedValue = speedValueOfX11Acceleration(control.numerator, control.denominator);
    reading.values.acceleration = accelerationOfX11Threshold(control.threshold);
    return reading;
}

PointerWriteResult X11PointerSettings::writeStore(std::span<const PointerSetting> settings,
                                                  const StoredPointerValues& values) {
    PointerWriteResult result;
    X11PointerControl control;
    const X11Acceleration acceleration = x11AccelerationOfSpeedValue(*values.speedValue);
    control.numerator = acceleration.numerator;
    control.denominator = acceleration.denominator;
    control.threshold = x11ThresholdOfAcceleration(values.acceleration);
    bool speed = false;
    bool precision = false;
    for (PointerSetting setting : settings) {
        speed = speed || setting == PointerSetting::Speed;
        precision = precision || setting == PointerSetting::EnhancePrecision;
        result.written.push_back(setting);
    }
    changePointerControl(m_display, control, speed, precision);
    return result;
}

} // namespace gm
