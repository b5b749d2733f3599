/*
 * Tests the slider arithmetic: mapping a pixel or value position to a stop, following a
 * press-drag-release gesture, and marking which of twelve step indicators are lit. Stops run from
 * 0 to the step count, positions outside the range clamp to an end, and a gesture remembers
 * whether a drag moved the stop until the next release.
 */
#include "config/SliderRuler.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// A slider of maximum 1100 with eleven steps: step 100, start -50.
TEST(SliderRuler, SnapsToTheNearestStopHalfWayDown) {
    // Stops lie every 100 from 0 to 1100. A position exactly half way between two stops (1050, 50)
    // takes the lower stop, anything past it takes the upper one, and positions outside clamp to 0
    // or 1100.
    const std::pair<double, int> cases[] = {
        {1049, 1000}, {1050, 1000}, {1051, 1100}, {5000, 1100}, {-50, 0},     {-1000, 0},
        {0, 0},       {50, 0},      {51, 100},    {149.5, 100}, {150.5, 200},
    };
    for (const auto& [x, value] : cases)
        EXPECT_EQ(GetSliderRulerByX(x, 11, -50, 100), value) << x;
    // A negative step count yields 0 instead of a stop.
    EXPECT_EQ(GetSliderRulerByX(10, -3, -50, 100), 0);
}

TEST(SliderRuler, ValuesAndClicksUseTheirOwnRuler) {
    // 1100 over 11 steps puts stops 100 apart, so 1049 rounds to stop 10 and 1051 to stop 11.
    EXPECT_EQ(sliderStopOfValue(1049, 1100, 11), 10);
    EXPECT_EQ(sliderStopOfValue(1051, 1100, 11), 11);
    // 300 pixels for eleven steps: 27.27 each, stop 1 from 13.6 to 40.9.
    EXPECT_EQ(sliderStopOfClick(13, 300, 11), 0);
    EXPECT_EQ(sliderStopOfClick(14, 300, 11), 1);
    EXPECT_EQ(sliderStopOfClick(300, 300, 11), 11);
    EXPECT_EQ(sliderStopOfClick(5, 300, 0), 0);
}

TEST(SliderRuler, GestureSettlesOnDragOrClick) {
    SliderGesture gesture;
    // Landing on stop 4, the same as the last argument, leaves dragged() false; 660 lands on stop
    // 7 and sets it.
    EXPECT_EQ(gesture.drag(420, 1100, 11, 4), 4);
    EXPECT_FALSE(gesture.dragged());
    EXPECT_EQ(gesture.drag(660, 1100, 11, 4), 7);
    EXPECT_TRUE(gesture.dragged());
    // Release after a drag keeps the dragged stop, reports no click, and clears the drag flag.
    SliderGesture::Release release = gesture.release(660, 1100, 11, 0, 300);
    EXPECT_EQ(release.stop, 7);
    EXPECT_FALSE(release.clicked);
    EXPECT_FALSE(gesture.dragged());
    // Nothing was dragged since the last release, so this one counts as a click and no longer
    // returns 7.
    release = gesture.release(660, 1100, 11, 0, 300);
    EXPECT_EQ(release.stop, 0);
    EXPECT_TRUE(release.clicked);
}

TEST(SliderRuler, StepRowMarksTheValueOrEverythingUpToIt) {
    struct Case {
        int index, dpiLedStatus;
        const char* marks; // '1' marked, '0' not, step 1 first
    };
    const Case cases[] = {
        {11, 0, "111111111111"}, {0, 0, "100000000000"},  {7, 1, "000000010000"},
        {0, 1, "100000000000"},  {12, 0, "000000000000"}, {-1, 1, "000000000000"},
    };
    // Status 0 marks steps 1 through index+1, status 1 marks only step index+1, and indexes
    // outside 0-11 mark nothing.
    for (const Case& c : cases) {
        const StepMarks marks = markedSteps(c.index, c.dpiLedStatus);
        std::string shown;
        for (const bool marked : marks)
            shown += marked ? '1' : '0';
        EXPECT_EQ(shown, c.marks) << c.index << "/" << c.dpiLedStatus;
    }
}

} // namespace
} // namespace gm
