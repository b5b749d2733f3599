/*
 * Tests the conversion between the desktop's stored pointer values and the 1..11 levels shown on
 * the bars and the slider. Stored text is parsed by parseStoredNumber into StoredPointerValues,
 * pointerLevelsOfStored turns them into a PointerLevels, the choose and toggle methods change that
 * state, and storedValuesOfLevels gives the values to write back. PointerLevels also remembers the
 * last wheel level so that scrolling one screen can be switched off again. pointerSettingDiffers,
 * taken in kPointerApplyOrder, decides which settings changed between what was read and what is
 * shown.
 */
#include "shell/PointerLevels.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

namespace gm {
namespace {

// Whitespace may surround the number and one sign may lead it; decimals, hex, trailing letters, a
// second sign, a space after the sign and values too large for an int all read as nothing.
TEST(PointerLevels, StoredNumbers) {
    const struct {
        const char* text;
        std::optional<int> number;
    } cases[] = {
        {"10", 10},
        {" 42\t", 42},
        {"\t3\r\n", 3},
        {"+7", 7},
        {"-1", -1},
        {"0", 0},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseStoredNumber(c.text), c.number) << '"' << c.text << '"';
}

// Values 0..19 come in pairs, level = value / 2 + 1 (for example 9 gives 5), and 20 gives 11;
// every other value, negative or above 20, falls back to level 6.
TEST(PointerLevels, SpeedValueBands) {
    const struct {
        int value;
        int level;
    } cases[] = {{0, 1},  {1, 1},  {2, 2},    {3, 2},       {4, 3},      {5, 3},   {6, 4},
                 {7, 4},  {8, 5},  {9, 5},    {10, 6},      {11, 6},     {12, 7},  {13, 7},
                 {14, 8}, {15, 8}, {16, 9},   {17, 9},      {18, 10},    {19, 10}, {20, 11},
                 {21, 6}, {-1, 6}, {1000, 6}, {INT_MIN, 6}, {INT_MAX, 6}};
    for (const auto& c : cases)
        EXPECT_EQ(speedLevelOfValue(c.value), c.level) << c.value;
}

// Bands are 70 ms wide going down from 900: 900 or more is level 1, 899..830 is 2, and so on; 500
// lies in 549..480 and gives 7, and anything at or below 269 gives 11.
TEST(PointerLevels, DoubleClickBands) {
    const struct {
        int milliseconds;
        int level;
    } cases[] = {{5000, 1}, {900, 1}, {899, 2}, {830, 2},      {829, 3},    {760, 3},  {759, 4},
                 {690, 4},  {620, 5}, {619, 6}, {550, 6},      {549, 7},    {500, 7},  {480, 7},
                 {479, 8},  {410, 8}, {400, 9}, {340, 9},      {339, 10},   {270, 10}, {269, 11},
                 {200, 11}, {0, 11},  {-5, 11}, {INT_MIN, 11}, {INT_MAX, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(doubleClickLevelOfTime(c.milliseconds), c.level) << c.milliseconds;
}

// -1 means one screen, kept with level 1 to return to; 0 counts as 3 lines; 1..11 map to
// themselves, and any larger count or other negative value gives 11 for both members.
TEST(PointerLevels, WheelLines) {
    const struct {
        int lines;
        WheelLevels levels;
    } cases[] = {{-1, {kWheelOneScreen, 1}},
                 {0, {3, 3}},
                 {1, {1, 1}},
                 {5, {5, 5}},
                 {10, {10, 10}},
                 {11, {11, 11}},
                 {12, {11, 11}},
                 {-2, {11, 11}},
                 {INT_MAX, {11, 11}},
                 {INT_MIN, {11, 11}}};
    for (const auto& c : cases)
        EXPECT_EQ(wheelLevelsOfLines(c.lines), c.levels) << c.lines;
}

// Each level's own value reads back as that level, for every table.
TEST(PointerLevels, EveryLevelRoundTrips) {
    // Reading back each level's own written value must give that level again, for speed,
    // double-click time and wheel lines.
    for (int level = 1; level <= kPointerLevelCount; ++level) {
        EXPECT_EQ(speedLevelOfValue(speedValueOfLevel(level)), level);
        EXPECT_EQ(doubleClickLevelOfTime(doubleClickTimeOfLevel(level)), level);
        EXPECT_EQ(wheelLevelsOfLines(wheelLinesOfLevel(level)).level, level);
    }
    // The one-screen level writes -1, which reads back as one screen again.
    EXPECT_EQ(wheelLinesOfLevel(kWheelOneScreen), -1);
    EXPECT_EQ(wheelLevelsOfLines(wheelLinesOfLevel(kWheelOneScreen)).level, kWheelOneScreen);
}

// Levels below 1 or above 11 are clamped to the nearest end, both by the value functions and by
// the choose methods.
TEST(PointerLevels, LevelsOutsideTheBarsAreHeldAtTheEnds) {
    EXPECT_EQ(speedValueOfLevel(0), 1);
    EXPECT_EQ(speedValueOfLevel(12), 20);
    EXPECT_EQ(doubleClickTimeOfLevel(-3), 900);
    EXPECT_EQ(doubleClickTimeOfLevel(99), 200);
    EXPECT_EQ(wheelLinesOfLevel(0), 1);
    PointerLevels levels;
    levels.chooseSpeed(0);
    levels.chooseDoubleClick(12);
    levels.chooseWheel(-5);
    EXPECT_EQ(levels.speedLevel, 1);
    EXPECT_EQ(levels.doubleClickLevel, 11);
    // A negative wheel choice clamps to 1 and never reaches the one-screen level.
    EXPECT_EQ(levels.wheelLevel, 1); // never one screen through a bar
}

// With nothing stored, each missing value takes its fallback, and the remembered wheel level
// equals the wheel level.
TEST(PointerLevels, NothingStoredGivesTheFallbacks) {
    const PointerLevels levels = pointerLevelsOfStored({});
    EXPECT_EQ(levels.speedLevel, 11);      // counts as 20
    EXPECT_EQ(levels.doubleClickLevel, 7); // counts as 480 ms
    EXPECT_EQ(levels.wheelLevel, 2);       // counts as 2 lines
    EXPECT_EQ(levels.rememberedWheelLevel, 2);
    EXPECT_FALSE(levels.enhancePrecision());
}

// The desktop's usual values that sit between two levels, and what choosing the level writes.
TEST(PointerLevels, ReadingThenChoosingTheSameLevel) {
    // Each stored value lies between two levels' own values or on one: 10 reads as level 6, 0
    // lines as level 3, and 500 ms as level 7 (549..480).
    StoredPointerValues stored;
    stored.speedValue = *parseStoredNumber("10");
    stored.wheelLines = *parseStoredNumber("0");
    stored.doubleClickTime = *parseStoredNumber("500");
    stored.acceleration = {0, 0, 4};
    // The acceleration {0, 0, 4} reads as precision on and is kept as read rather than replaced.
    const PointerLevels levels = pointerLevelsOfStored(stored);
    EXPECT_EQ(levels.speedLevel, 6);
    EXPECT_EQ(levels.wheelLevel, 3);
    EXPECT_EQ(levels.doubleClickLevel, 7);
    EXPECT_TRUE(levels.enhancePrecision());
    EXPECT_EQ(levels.acceleration, (AccelerationTriple{0, 0, 4}));

    // Writing gives each level's own value: level 3 writes 3 lines and level 7 writes 480 ms, not
    // the 0 and 500 that were read.
    const StoredPointerValues written = storedValuesOfLevels(levels);
    EXPECT_EQ(written.speedValue, 10);
    EXPECT_EQ(written.wheelLines, 3);
    EXPECT_EQ(written.doubleClickTime, 480);
    EXPECT_EQ(written.acceleration, (AccelerationTriple{0, 0, 4}));
}

TEST(PointerLevels, ScrollOneScreenReadAtStartReturnsToLevelOne) {
    StoredPointerValues stored;
    stored.wheelLines = -1;
    // Reading -1 stores level 1 as the one to return to, so switching one screen off goes to level
    // 1 and writes 1 line.
    PointerLevels levels = pointerLevelsOfStored(stored);
    EXPECT_TRUE(levels.scrollOneScreen());
    EXPECT_EQ(storedValuesOfLevels(levels).wheelLines, -1);
    levels.toggleScrollOneScreen();
    EXPECT_EQ(levels.wheelLevel, 1);
    EXPECT_EQ(storedValuesOfLevels(levels).wheelLines, 1);
}

TEST(PointerLevels, ScrollOneScreenReturnsToTheLastChosenWheelLevel) {
    PointerLevels levels;
    // Choosing 5 records it as the remembered level, and toggling one screen on keeps it so
    // toggling off can return there.
    levels.chooseWheel(5);
    levels.toggleScrollOneScreen();
    EXPECT_EQ(levels.wheelLevel, kWheelOneScreen);
    EXPECT_EQ(levels.rememberedWheelLevel, 5);
    levels.toggleScrollOneScreen();
    EXPECT_EQ(levels.wheelLevel, 5);
}

TEST(PointerLevels, EnhancePrecisionTogglesBetweenTheTwoTriples) {
    PointerLevels levels;
    // Any triple that counts as on toggles to kPrecisionOff, and off toggles to the fixed
    // on-triple {1, 6, 10}, not back to the triple that was read.
    levels.acceleration = {2, 4, 0}; // as read: on
    levels.toggleEnhancePrecision();
    EXPECT_EQ(levels.acceleration, kPrecisionOff);
    levels.toggleEnhancePrecision();
    EXPECT_EQ(levels.acceleration, (AccelerationTriple{1, 6, 10}));
}

TEST(PointerLevels, SliderValues) {
    const struct {
        int value;
        int level;
    } cases[] = {{0, 1}, {99, 1}, {100, 2}, {550, 6}, {1000, 11}, {1100, 11}, {-50, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(pointerLevelOfSliderValue(c.value), c.level) << c.value;
    for (int level = 1; level <= kPointerLevelCount; ++level)
        EXPECT_EQ(pointerLevelOfSliderValue(sliderValueOfPointerLevel(level)), level);
    EXPECT_EQ(sliderValueOfPointerLevel(11), 1000);
}

// Stop i owns -7 + 26i < x <= -7 + 26(i + 1); the stop beyond the last level is held at 11.
TEST(PointerLevels, SliderMouseUpSnapsToTheRuler) {
    const struct {
        double x;
        int level;
    } cases[] = {{-20, 1},  {-7, 1},   {19, 1},   {19.5, 2}, {45, 2},   {46, 3},
                 {253, 10}, {254, 11}, {279, 11}, {280, 11}, {5000, 11}};
    for (const auto& c : cases)
        EXPECT_EQ(pointerLevelOfSliderX(c.x), c.level) << c.x;
}

TEST(PointerLevels, BarMarks) {
    // With 1 only the segment of the level (index level - 1) is marked; with 0 every segment up to
    // and including it is filled.
    const PointerBarMarks marker = pointerBarMarks(3, 1);
    const PointerBarMarks filled = pointerBarMarks(3, 0);
    for (std::size_t segment = 0; segment < marker.size(); ++segment) {
        EXPECT_EQ(marker[segment], segment == 2) << segment;
        EXPECT_EQ(filled[segment], segment <= 2) << segment;
    }
    // The one-screen level has no segment on the bar, so nothing is marked.
    const PointerBarMarks none = pointerBarMarks(kWheelOneScreen, 0);
    EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);
}

TEST(PointerLevels, WhatCountsAsAChange) {
    PointerLevels read;
    // {0, 0, 4} counts as precision on, so setting kPrecisionOn changes the triple but not the
    // setting.
    read.acceleration = {0, 0, 4};
    const struct {
        const char* what;
        void (*change)(PointerLevels&);
        std::optional<PointerSetting> differs;
    } cases[] = {
        {"speed", [](PointerLevels& l) { l.chooseSpeed(2); }, PointerSetting::Speed},
        {"other on-triple", [](PointerLevels& l) { l.acceleration = kPrecisionOn; }, std::nullopt},
        {"precision off", [](PointerLevels& l) { l.toggleEnhancePrecision(); },
         PointerSetting::EnhancePrecision},
        {"double-click", [](PointerLevels& l) { l.chooseDoubleClick(4); },
         PointerSetting::DoubleClick},
        {"one screen", [](PointerLevels& l) { l.toggleScrollOneScreen(); },
         PointerSetting::WheelLines},
        {"remembered only", [](PointerLevels& l) { l.rememberedWheelLevel = 9; }, std::nullopt},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy of what was read, so only that case's change is
        // compared.
        PointerLevels changed = read;
        c.change(changed);
        // Exactly the expected setting must differ and every other setting in kPointerApplyOrder
        // must not; with no expected setting, none may differ.
        for (PointerSetting setting : kPointerApplyOrder)
            EXPECT_EQ(pointerSettingDiffers(setting, read, changed), c.differs == setting)
                << c.what << " / " << static_cast<int>(setting);
    }
}

} // namespace
} // namespace gm
