#pragma once

#include "shell/PointerLevels.h"

#include <optional>
#include <string>
#include <string_view>

namespace gm {

// How each desktop store's own values stand for the stored pointer values. Every mapping
// sends each level's value to a store value that maps back to the same level.

// libinput's pointer speed -1..1 (GNOME "speed", KDE XLbInptPointerAcceleration): 0 is
// unscaled like speed value 10, so speed = (value - 10) / 10.
[[nodiscard]] double libinputSpeedOfSpeedValue(int speedValue);
// The nearest speed value; nullopt for a value that is not a finite number.
[[nodiscard]] std::optional<int> speedValueOfLibinputSpeed(double speed);

// GNOME's "accel-profile": "flat" is no acceleration; "adaptive", and "default" (libinput's
// default for a mouse is adaptive), accelerate.
inline constexpr std::string_view kProfileFlat = "flat";
inline constexpr std::string_view kProfileAdaptive = "adaptive";
[[nodiscard]] AccelerationTriple accelerationOfProfile(std::string_view profile);
[[nodiscard]] std::string_view profileOfAcceleration(const AccelerationTriple& acceleration);

// The X server's core pointer control multiplies motion beyond `threshold` pixels by
// numerator / denominator. The speed value sets the factor (value / 10, so 10 is unscaled);
// "Enhance pointer precision" sets the threshold: 6 pixels, so only fast motion is scaled, or
// 1 pixel, so nearly all motion is scaled alike.
struct X11Acceleration {
    int numerator = 1;
    int denominator = 1;
    bool operator==(const X11Acceleration&) const = default;
};
inline constexpr int kX11ThresholdPrecisionOn = 6;
inline constexpr int kX11ThresholdPrecisionOff = 1;
[[nodiscard]] X11Acceleration x11AccelerationOfSpeedValue(int speedValue);
// nullopt for a factor that is not positive.
[[nodiscard]] std::optional<int> speedValueOfX11Acceleration(int numerator, int denominator);
[[nodiscard]] int x11ThresholdOfAcceleration(const AccelerationTriple& acceleration);
// Any threshold but 1 accelerates (0 is the server's polynomial acceleration).
[[nodiscard]] AccelerationTriple accelerationOfX11Threshold(int threshold);

// Text values of KDE's files. A decimal number (blanks around it allowed); nullopt for
// anything else, infinities and NaN included.
[[nodiscard]] std::optional<double> parseDecimal(std::string_view text);
// The shortest text that reads back as the same double ("-0.4").
[[nodiscard]] std::string formatDecimal(double value);
// KDE's booleans: true/on/yes/1 and false/off/no/0, in any letter case.
[[nodiscard]] std::optional<bool> parseKdeBool(std::string_view text);

} // namespace gm
