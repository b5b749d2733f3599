#pragma once

#include <array>
#include <cstddef>

namespace gm {

// Every value slider of the window (CPI levels, AIM level, lighting speed, pointer settings)
// has the stops 0..count, and its value is the stop x 100.
inline constexpr int kSliderStopScale = 100;

// The ruler of a slider: stop i owns the positions start + step*i < x <= start + step*(i + 1).
// With start = -step / 2 each stop owns the half steps around it, and a point exactly half-way
// between two stops goes to the lower one. x at or below start gives stop 0, x beyond the last
// stop's span gives stop `count`. Returns the stop x 100. A count below 0 counts as 0.
[[nodiscard]] int GetSliderRulerByX(double x, int count, double start, double step);

// The stop of a slider value while it is dragged: the ruler of step maximum / count over the
// values 0..maximum. Returns the stop (not x 100).
[[nodiscard]] int sliderStopOfValue(int value, int maximum, int count);

// The stop under a click at x on a track `width` pixels wide (ruler of step width / count).
[[nodiscard]] int sliderStopOfClick(int x, int width, int count);

// The drag-then-release gesture every value slider shares. While the thumb is dragged the shown
// value follows the snapped stop; on release a dragged slider settles on its snapped stop, and a
// click without drag settles on the stop under the mouse, to which the thumb is then moved.
class SliderGesture {
public:
    // The slider's value changed (a drag). Returns the stop to show; marks the gesture as a drag
    // when that stop differs from `shownStop`.
    int drag(int value, int maximum, int count, int shownStop);

    struct Release {
        int stop = 0;
        bool clicked = false; // no drag: the thumb must be moved to stop x 100
    };
    // The mouse was released over the slider at x; clears the drag mark.
    Release release(int value, int maximum, int count, int x, int width);

    bool dragged() const { return m_dragged; }

private:
    bool m_dragged = false;
};

// A row of twelve value steps (CPI level bars, the AIM row): which steps show the marked
// picture ("Bar2_E") for value index 0..11. DPILED_Status 1 marks only the value's own step,
// 0 marks every step up to it. An index outside 0..11 marks nothing.
inline constexpr std::size_t kValueSteps = 12;
using StepMarks = std::array<bool, kValueSteps>;
[[nodiscard]] StepMarks markedSteps(int index, int dpiLedStatus);

// Bar_Config_Type: 0 shows value rows as step pictures, 1 as sliders.
struct ValueRowVisibility {
    bool steps = true;
    bool slider = false;
};
[[nodiscard]] ValueRowVisibility valueRowVisibility(int barConfigType);

} // namespace gm
