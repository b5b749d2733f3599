#include "platform/PointerStoreMapping.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace gm {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr int kUnscaledSpeedValue = 10;

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

} // namespace

double libinputSpeedOfSpeedValue(int speedValue) {
    return (speedValue - kUnscaledSpeedValue) / double(kUnscaledSpeedValue);
}

std::optional<int> speedValueOfLibinputSpeed(double speed) {
    if (!std::isfinite(speed))
        return std::nullopt;
    // Far outside -1..1 is garbage either way; the bound keeps the rounding in range.
    const double bounded = std::clamp(speed, -10.0, 10.0);
    return static_cast<int>(std::lround(kUnscaledSpeedValue + kUnscaledSpeedValue * bounded));
}

AccelerationTriple accelerationOfProfile(std::string_view profile) {
    return profile == kProfileFlat ? kPrecisionOff : kPrecisionOn;
}

std::string_view profileOfAcceleration(const AccelerationTriple& acceleration) {
    return acceleration.enhancesPrecision() ? kProfileAdaptive : kProfileFlat;
}

X11Acceleration x11AccelerationOfSpeedValue(int speedValue) {
    const int numerator = std::max(speedValue, 1);
    const int divisor = std::gcd(numerator, kUnscaledSpeedValue);
    return {numerator / divisor, kUnscaledSpeedValue / divisor};
}

std::optional<int> speedValueOfX11Acceleration(int numerator, int denominator) {
    if (numerator <= 0 || denominator <= 0)
        return std::nullopt;
    // 10 * numerator / denominator, rounded half up.
    const std::int64_t twice = std::int64_t{2} * kUnscaledSpeedValue * numerator + denominator;
    const std::int64_t value = twice / (std::int64_t{2} * denominator);
    return static_cast<int>(std::min<std::int64_t>(value, 1000));
}

int x11ThresholdOfAcceleration(const AccelerationTriple& acceleration) {
    return acceleration.enhancesPrecision() ? kX11ThresholdPrecisionOn : kX11ThresholdPrecisionOff;
}

AccelerationTriple accelerationOfX11Threshold(int threshold) {
    return threshold == kX11ThresholdPrecisionOff ? kPrecisionOff : kPrecisionOn;
}

std::optional<double> parseDecimal(std::string_view text) {
    text = trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string formatDecimal(double value) {
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string("0");
}

std::optional<bool> parseKdeBool(std::string_view text) {
    text = trimmed(text);
    for (std::string_view yes : {"true", "on", "yes", "1"}) {
        if (equalsIgnoringCase(text, yes))
            return true;
    }
    for (std::string_view no : {"false", "off", "no", "0"}) {
        if (equalsIgnoringCase(text, no))
            return false;
    }
    return std::nullopt;
}

} // namespace gm
