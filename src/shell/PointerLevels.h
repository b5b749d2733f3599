#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace gm {

// The desktop's pointer settings as the Advanced page shows them: eleven levels per bar (the
// level is the bar segment and its label number), "Enhance pointer precision" and "Scroll one
// screen at a time". The stored values keep the units of the classic settings store (speed
// 1..20 with 10 unscaled, milliseconds, lines); each desktop store maps them to its own.

inline constexpr int kPointerLevelCount = 11;
using PointerLevelTable = std::array<int, kPointerLevelCount>;

// The stored value written for each level 1..11.
inline constexpr PointerLevelTable kSpeedValues{1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20};
inline constexpr PointerLevelTable kDoubleClickTimes{900, 830, 760, 690, 620, 550,
                                                     480, 410, 340, 270, 200};
inline constexpr PointerLevelTable kWheelLines{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// Wheel level and stored wheel lines for "one screen at a time".
inline constexpr int kWheelOneScreen = -1;

// What a missing or non-numeric stored value counts as.
inline constexpr int kMissingSpeedValue = 20;
inline constexpr int kMissingDoubleClickTime = 480;
inline constexpr int kMissingWheelLines = 2;

// Pointer acceleration as the classic store keeps it: MouseSpeed, MouseThreshold1,
// MouseThreshold2. Any non-zero member means "Enhance pointer precision" is on.
struct AccelerationTriple {
    int mouseSpeed = 0;
    int mouseThreshold1 = 0;
    int mouseThreshold2 = 0;

    [[nodiscard]] bool enhancesPrecision() const {
        return mouseSpeed != 0 || mouseThreshold1 != 0 || mouseThreshold2 != 0;
    }
    bool operator==(const AccelerationTriple&) const = default;
};
inline constexpr AccelerationTriple kPrecisionOn{1, 6, 10};
inline constexpr AccelerationTriple kPrecisionOff{0, 0, 0};

enum class PointerSetting { Speed, EnhancePrecision, DoubleClick, WheelLines, ScrollOneScreen };

// The order in which Apply hands the settings to the desktop. "Scroll one screen at a time"
// travels inside the wheel lines (as -1), so it has no step of its own.
inline constexpr std::array kPointerApplyOrder{
    PointerSetting::Speed, PointerSetting::EnhancePrecision, PointerSetting::DoubleClick,
    PointerSetting::WheelLines};

// The values as a store holds them, in the classic units; nullopt when missing or not a number.
// The acceleration members count as 0 when missing.
struct StoredPointerValues {
    std::optional<int> speedValue;
    AccelerationTriple acceleration;
    std::optional<int> doubleClickTime;
    std::optional<int> wheelLines;

    bool operator==(const StoredPointerValues&) const = default;
};

// A decimal integer with optional sign and surrounding blanks; nullopt for anything else
// (empty text, letters, a fraction, a number beyond int).
[[nodiscard]] std::optional<int> parseStoredNumber(std::string_view text);

// Stored value -> level. Speed: 0-1 -> 1, then bands of two up to 20 -> 11, where 10, 11 and
// anything outside 0..20 show 6. Double-click: 900 ms and slower -> 1, then bands of 70 ms,
// below 270 -> 11.
[[nodiscard]] int speedLevelOfValue(int speedValue);
[[nodiscard]] int doubleClickLevelOfTime(int milliseconds);

// Stored wheel lines -> the wheel level and the level to return to when "one screen at a
// time" is switched off: -1 is one screen (returning to 1), 0 shows 3, 1..10 as they are,
// anything else 11.
struct WheelLevels {
    int level = 0;
    int remembered = 0;
    bool operator==(const WheelLevels&) const = default;
};
[[nodiscard]] WheelLevels wheelLevelsOfLines(int lines);

// Level -> stored value; a level outside 1..11 is held at the nearest end.
[[nodiscard]] int clampPointerLevel(int level);
[[nodiscard]] int speedValueOfLevel(int level);
[[nodiscard]] int doubleClickTimeOfLevel(int level);
// kWheelOneScreen stays -1.
[[nodiscard]] int wheelLinesOfLevel(int level);

// The pointer sliders (slider_Spd, slider_DbSpd, slider_SrcSpd) run 0..1000; value / 100 is
// level - 1, and a value beyond 1000 is held at 1000.
inline constexpr int kPointerSliderMaximum = 1000;
[[nodiscard]] int sliderValueOfPointerLevel(int level);
[[nodiscard]] int pointerLevelOfSliderValue(int value);

// A mouse-up on a pointer slider at x snaps to the ruler of eleven stops from -7 in steps of
// 26 pixels; returns the level.
inline constexpr int kPointerSliderRulerCount = 11;
inline constexpr double kPointerSliderRulerStart = -7;
inline constexpr double kPointerSliderRulerStep = 26;
[[nodiscard]] int pointerLevelOfSliderX(double x);

// Which of a bar's eleven segments show the marked picture ("Bar1_E") at a level:
// DPILED_Status 1 marks the level's own segment, 0 every segment up to it.
using PointerBarMarks = std::array<bool, kPointerLevelCount>;
[[nodiscard]] PointerBarMarks pointerBarMarks(int level, int dpiLedStatus);

// What the page shows; every user action changes it, then Apply hands it to the store.
struct PointerLevels {
    int speedLevel = 1;
    AccelerationTriple acceleration;
    int doubleClickLevel = 1;
    int wheelLevel = 1; // 1..11, or kWheelOneScreen
    int rememberedWheelLevel = 1;

    [[nodiscard]] bool enhancePrecision() const { return acceleration.enhancesPrecision(); }
    [[nodiscard]] bool scrollOneScreen() const { return wheelLevel == kWheelOneScreen; }

    // A bar segment or slider chose a level (held to 1..11).
    void chooseSpeed(int level);
    void chooseDoubleClick(int level);
    // Sets the remembered wheel level too.
    void chooseWheel(int level);
    // lbl_IsControl: acceleration between kPrecisionOff and kPrecisionOn.
    void toggleEnhancePrecision();
    // lbl_IsScreen: on -> back to the remembered wheel level; off -> one screen.
    void toggleScrollOneScreen();

    bool operator==(const PointerLevels&) const = default;
};

// Reading: the stored values with their fallbacks, as levels.
[[nodiscard]] PointerLevels pointerLevelsOfStored(const StoredPointerValues& stored);
// Writing: the value of every level (the remembered wheel level is not stored).
[[nodiscard]] StoredPointerValues storedValuesOfLevels(const PointerLevels& levels);

// Whether a setting shows differently in `a` and `b`: levels for the bars, on/off for the two
// check marks. "Scroll one screen at a time" and the wheel lines compare the wheel level.
[[nodiscard]] bool pointerSettingDiffers(PointerSetting setting, const PointerLevels& a,
                                         const PointerLevels& b);

} // namespace gm
