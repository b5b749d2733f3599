#pragma once

#include <string>

namespace gm {

// The rolling caption of a hovered button (timer LabelRun, every 200 ms, while TR_Enable is 1):
// each tick moves the first character to the end; on the first tick four blanks go in before
// the moved character, so the running text shows a gap between its end and its start.
class TextRoll {
public:
    // The counter runs 1..20, then starts again at 2: the gap goes in only once.
    static constexpr int kCounterWrap = 20;
    static constexpr int kCounterRestart = 2;
    static constexpr std::u32string_view kGap = U"    ";

    // A button was entered: roll its caption from the start.
    void start(std::u32string caption);
    // One tick; returns the text to show.
    const std::u32string& tick();

    [[nodiscard]] const std::u32string& text() const { return m_text; }
    [[nodiscard]] int counter() const { return m_counter; }

private:
    std::u32string m_text;
    int m_counter = 0;
};

} // namespace gm
