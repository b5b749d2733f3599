/*
 * Checks the conversions between the eleven speed levels, the integer speed values behind them,
 * libinput speeds and X11 acceleration factors, plus the acceleration profile and threshold
 * mappings and the parsing of decimal and boolean file text. The golden table ties each level to
 * both store forms and reads each back, directly and through its text. The other tests cover
 * rounding, clamping and refused input.
 */
#include "platform/PointerStoreMapping.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace gm {
namespace {

// What each speed level becomes in every store, written out.
TEST(PointerStoreMapping, SpeedLevelsInEveryStore) {
    const struct {
        const char* libinputText;
        X11Acceleration x11;
    } golden[kPointerLevelCount] = {
        {"-0.9", {1, 10}}, {"-0.8", {1, 5}}, {"-0.6", {2, 5}}, {"-0.4", {3, 5}},
        {"-0.2", {4, 5}},  {"0", {1, 1}},    {"0.2", {6, 5}},  {"0.4", {7, 5}},
        {"0.6", {8, 5}},   {"0.8", {9, 5}},  {"1", {2, 1}},
    };
    for (int level = 1; level <= kPointerLevelCount; ++level) {
        const auto& expected = golden[level - 1];
        // The golden rows fit value = (speed + 1) × 10 and factor = value / 10, reduced: level 3
        // is value 4, libinput -0.6 and X11 factor 2/5.
        const int value = speedValueOfLevel(level);
        const double speed = libinputSpeedOfSpeedValue(value);
        EXPECT_EQ(formatDecimal(speed), expected.libinputText) << level;
        EXPECT_EQ(x11AccelerationOfSpeedValue(value), expected.x11) << level;
        // ...and each reads back as the same level, also through the file's text.
        EXPECT_EQ(speedLevelOfValue(*speedValueOfLibinputSpeed(speed)), level);
        EXPECT_EQ(
            speedLevelOfValue(*speedValueOfLibinputSpeed(*parseDecimal(expected.libinputText))),
            level);
        EXPECT_EQ(speedLevelOfValue(*speedValueOfX11Acceleration(expected.x11.numerator,
                                                                 expected.x11.denominator)),
                  level);
    }
}

// Values are (speed + 1) × 10 rounded: 0.17 gives 11.7, so 12, and 0.13 gives 11.3, so 11. Finite
// speeds far out of range are clamped rather than refused, while NaN and infinity give no value.
TEST(PointerStoreMapping, LibinputSpeedsBetweenLevels) {
    const struct {
        double speed;
        std::optional<int> value;
    } cases[] = {
        {-1.0, 0},
        {-0.95, 1}, // 0.5 rounds away from zero
        {0.0, 10},
        {0.17, 12},
        {0.13, 11},
        {1.0, 20},
        {5.0, 60},    // beyond the range: shows the middle level
        {1e300, 110}, // held at ten times the range
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(speedValueOfLibinputSpeed(c.speed), c.value) << c.speed;
}

// The value is the factor times ten, rounded: 3/2 gives 15, and 1/30 gives 0.33, so 0. 32767/1
// comes out as 1000, a cap. A zero numerator or denominator, or a negative one, gives no value.
TEST(PointerStoreMapping, X11Factors) {
    const struct {
        int numerator;
        int denominator;
        std::optional<int> value;
    } cases[] = {
        {2, 1, 20},
        {1, 1, 10},
        {3, 2, 15},
        {1, 20, 1}, // 0.5 rounds up
        {1, 30, 0},
        {32767, 1, 1000},
        {0, 1, std::nullopt},
        {1, 0, std::nullopt},
        {-2, 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(speedValueOfX11Acceleration(c.numerator, c.denominator), c.value)
            << c.numerator << "/" << c.denominator;
}

TEST(PointerStoreMapping, AccelerationInEveryStore) {
    EXPECT_EQ(profileOfAcceleration(kPrecisionOn), "adaptive");
    EXPECT_EQ(profileOfAcceleration(kPrecisionOff), "flat");
    // {0, 0, 4}, neither of the two constants, still maps to adaptive.
    EXPECT_EQ(profileOfAcceleration({0, 0, 4}), "adaptive");
    EXPECT_EQ(accelerationOfProfile("flat"), kPrecisionOff);
    EXPECT_EQ(accelerationOfProfile("adaptive"), kPrecisionOn);
    // The default profile is taken as precision on.
    EXPECT_EQ(accelerationOfProfile("default"), kPrecisionOn);

    EXPECT_EQ(x11ThresholdOfAcceleration(kPrecisionOn), 6);
    EXPECT_EQ(x11ThresholdOfAcceleration(kPrecisionOff), 1);
    const struct {
        int threshold;
        bool on;
    } thresholds[] = {{1, false}, {0, true}, {4, true}, {6, true}, {100, true}};
    for (const auto& c : thresholds)
        EXPECT_EQ(accelerationOfX11Threshold(c.threshold).enhancesPrecision(), c.on) << c.threshold;
}

// parseDecimal trims surrounding spaces and accepts exponents, but refuses trailing text, inf, nan
// and values beyond double range. parseKdeBool ignores case and leading spaces and takes only
// true, on, yes, 1 and false, off, no, 0.
TEST(PointerStoreMapping, FileTexts) {
    const struct {
        const char* text;
        std::optional<double> value;
    } decimals[] = {
        {"-0.4", -0.4},
        {" 0.600 ", 0.6},
        {"1", 1.0},
        {"0", 0.0},
        {"1e-1", 0.1},
        {"", std::nullopt},
        {"fast", std::nullopt},
        {"0.5x", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const auto& c : decimals)
        EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';

    const struct {
        const char* text;
        std::optional<bool> value;
    } booleans[] = {
        {"true", true}, {"TRUE", true},     {" on", true},       {"Yes", true},
        {"1", true},    {"false", false},   {"Off", false},      {"no", false},
        {"0", false},   {"", std::nullopt}, {"2", std::nullopt}, {"truthy", std::nullopt},
    };
    for (const auto& c : booleans)
        EXPECT_EQ(parseKdeBool(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
} // namespace gm
