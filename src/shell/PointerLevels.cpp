/*
 * Converts between the values a settings store keeps and the eleven-step levels the Advanced page
 * shows, and holds the page's editable state in PointerLevels. Reading maps each stored value to a
 * level (speedLevelOfValue, doubleClickLevelOfTime, wheelLevelsOfLines), with the kMissing
 * constants standing in for absent values. User actions change the struct through its choose and
 * toggle methods, and writing maps each level back through the level tables. Every table lookup
 * clamps first, and a level in 1..11, or one screen, written and read back gives the same level.
 */
#include "shell/PointerLevels.h"

#include "config/SliderRuler.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace gm {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// Returns the text between the first and last non-blank characters. An empty or all-blank text
// gives an empty view, which parseStoredNumber then rejects.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

int tableValue(const PointerLevelTable& table, int level) {
    // Clamping first keeps the index in 0..10 for any int, so level 0 reads the level-1 entry and
    // level 99 the level-11 entry.
    return table[static_cast<std::size_t>(clampPointerLevel(level) - 1)];
}

} // namespace

std::optional<int> parseStoredNumber(std::string_view text) {
    text = trimmed(text);
    // std::from_chars accepts a leading minus but not a plus, so the plus is stripped here, and
    // "+-5" is refused so the two signs never stack. For example, " +12 " gives 12, while "12ms"
    // fails the end check below.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-'))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

int speedLevelOfValue(int speedValue) {
    // Bands of two from 0 (0-1 -> 1 ... 20 -> 11); 10 and 11 land on 6 like anything unknown.
    if (speedValue < 0 || speedValue > 20)
        return 6;
    // For example, 7 gives 7 / 2 + 1 = 4, and each kSpeedValues entry reads back as its own level
    // (level 1 writes 1, and 1 / 2 + 1 = 1).
    return speedValue / 2 + 1;
}

int doubleClickLevelOfTime(int milliseconds) {
    // Each level owns the times from its own table time up to the next slower level's.
    for (int level = 1; level < kPointerLevelCount; ++level) {
        // The table times fall as the level rises, so the first level whose time is not above the
        // input wins. For example, 700 ms passes 900, 830 and 760 and stops at 690, giving level
        // 4; anything under 270, negatives included, ends at 11.
        if (milliseconds >= tableValue(kDoubleClickTimes, level))
            return level;
    }
    return kPointerLevelCount;
}

WheelLevels wheelLevelsOfLines(int lines) {
    if (lines == kWheelOneScreen)
        return {kWheelOneScreen, 1};
    if (lines == 0)
        return {3, 3};
    // Negative counts other than -1, and counts above 10, both fall to 11.
    const int level = lines >= 1 && lines <= 10 ? lines : kPointerLevelCount;
    return {level, level};
}

int clampPointerLevel(int level) {
    return std::clamp(level, 1, kPointerLevelCount);
}

int speedValueOfLevel(int level) {
    return tableValue(kSpeedValues, level);
}

int doubleClickTimeOfLevel(int level) {
    return tableValue(kDoubleClickTimes, level);
}

int wheelLinesOfLevel(int level) {
    return level == kWheelOneScreen ? kWheelOneScreen : tableValue(kWheelLines, level);
}

int sliderValueOfPointerLevel(int level) {
    return (clampPointerLevel(level) - 1) * kSliderStopScale;
}

int pointerLevelOfSliderValue(int value) {
    return std::clamp(value, 0, kPointerSliderMaximum) / kSliderStopScale + 1;
}

int pointerLevelOfSliderX(double x) {
    return pointerLevelOfSliderValue(GetSliderRulerByX(
        x, kPointerSliderRulerCount, kPointerSliderRulerStart, kPointerSliderRulerStep));
}

PointerBarMarks pointerBarMarks(int level, int dpiLedStatus) {
    PointerBarMarks marks{};
    for (int segment = 1; segment <= kPointerLevelCount; ++segment) {
        // Any status other than 1 behaves like 0, and level kWheelOneScreen matches no segment, so
        // no segment is marked.
        marks[static_cast<std::size_t>(segment - 1)] =
            dpiLedStatus == 1 ? segment == level : segment <= level;
    }
    return marks;
}

void PointerLevels::chooseSpeed(int level) {
    speedLevel = clampPointerLevel(level);
}

void PointerLevels::chooseDoubleClick(int level) {
    doubleClickLevel = clampPointerLevel(level);
}

void PointerLevels::chooseWheel(int level) {
    wheelLevel = clampPointerLevel(level);
    // This copy lets toggleScrollOneScreen return to the last chosen level.
    rememberedWheelLevel = wheelLevel;
}

void PointerLevels::toggleEnhancePrecision() {
    // Any non-zero triple counts as on, so a custom stored triple switched off and on again comes
    // back as kPrecisionOn.
    acceleration = enhancePrecision() ? kPrecisionOff : kPrecisionOn;
}

void PointerLevels::toggleScrollOneScreen() {
    wheelLevel = scrollOneScreen() ? rememberedWheelLevel : kWheelOneScreen;
}

PointerLevels pointerLevelsOfStored(const StoredPointerValues& stored) {
    PointerLevels levels;
    // With every value missing, the page shows speed 11 (from 20), double click 7 (from 480 ms)
    // and wheel 2.
    levels.speedLevel = speedLevelOfValue(stored.speedValue.value_or(kMissingSpeedValue));
    levels.acceleration = stored.acceleration;
    levels.doubleClickLevel =
        doubleClickLevelOfTime(stored.doubleClickTime.value_or(kMissingDoubleClickTime));
    const WheelLevels wheel = wheelLevelsOfLines(stored.wheelLines.value_or(kMissingWheelLines));
    levels.wheelLevel = wheel.level;
    levels.rememberedWheelLevel = wheel.remembered;
    return levels;
}

StoredPointerValues storedValuesOfLevels(const PointerLevels& levels) {
    StoredPointerValues stored;
    stored.speedValue = speedValueOfLevel(levels.speedLevel);
    stored.acceleration = levels.acceleration;
    stored.doubleClickTime = doubleClickTimeOfLevel(levels.doubleClickLevel);
    stored.wheelLines = wheelLinesOfLevel(levels.wheelLevel);
    return stored;
}

bool pointerSettingDiffers(PointerSetting setting, const PointerLevels& a, const PointerLevels& b) {
    switch (setting) {
    case PointerSetting::Speed:
        return a.speedLevel != b.speedLevel;
    case PointerSetting::EnhancePrecision:
        return a.enhancePrecision() != b.enhancePrecision();
    case PointerSetting::DoubleClick:
        return a.doubleClickLevel != b.doubleClickLevel;
    case PointerSetting::WheelLines:
    case PointerSetting::ScrollOneScreen:
        return a.wheelLevel != b.wheelLevel;
    }
    // Reached only for a value outside the enumerators, which counts as unchanged.
    return false;
}

} // namespace gm
