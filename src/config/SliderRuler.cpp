/*
 * Snaps slider values and click positions to the stops of an evenly divided ruler, and tells a
 * drag from a click. SliderGesture's one flag is set by drag and read and cleared by release, so a
 * gesture is a run of drag calls followed by one release.
 */
#include "config/SliderRuler.h"

#include <algorithm>

namespace gm {

int GetSliderRulerByX(double x, int count, double start, double step) {
    int stop = 0;
    while (stop < count && start < x) {
        if (start + stop * step < x && x <= start + (stop + 1) * step)
            break;
        ++stop;
    }
    return stop * kSliderStopScale;
}

namespace {

int stopOnRuler(double x, double span, int count) {
    if (count <= 0)
        return 0;
    const double step = span / count;
    // Starting half a step below 0 centres each stop's span on it: value 250, maximum 1200, count
    // 12 gives step 100, start -50, and stop 2, which owns 150 < x <= 250.
    return GetSliderRulerByX(x, count, -step / 2, step) / kSliderStopScale;
}

} // namespace

int sliderStopOfValue(int value, int maximum, int count) {
    return stopOnRuler(value, maximum, count);
}

int sliderStopOfClick(int x, int width, int count) {
    return stopOnRuler(x, width, count);
}

int SliderGesture::drag(int value, int maximum, int count, int shownStop) {
    const int stop = sliderStopOfValue(value, maximum, count);
    if (stop != shownStop)
        m_dragged = true;
    return stop;
}

SliderGesture::Release SliderGesture::release(int value, int maximum, int count, int x, int width) {
    // Clearing the flag here makes the next gesture count as a click until a drag changes the
    // shown stop.
    if (m_dragged) {
        m_dragged = false;
        return {sliderStopOfValue(value, maximum, count), false};
    }
    return {sliderStopOfClick(x, width, count), true};
}

StepMarks markedSteps(int index, int dpiLedStatus) {
    StepMarks marks{};
    if (index < 0 || index >= static_cast<int>(kValueSteps))
        return marks;
    const auto own = static_cast<std::size_t>(index);
    // Any other status fills steps 0 through index.
    if (dpiLedStatus == 1)
        marks[own] = true;
    else
        std::fill(marks.begin(), marks.begin() + index + 1, true);
    return marks;
}

ValueRowVisibility valueRowVisibility(int barConfigType) {
    const bool sliders = barConfigType == 1;
    return {!sliders, sliders};
}

} // namespace gm
