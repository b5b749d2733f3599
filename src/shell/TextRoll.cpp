/*
 * Rolls a caption one character per tick, adding the gap only on the first tick after start.
 */
#include "shell/TextRoll.h"

#include <utility>

namespace gm {

void TextRoll::start(std::u32string caption) {
    m_text = std::move(caption);
    m_counter = 0;
}

const std::u32string& TextRoll::tick() {
    ++m_counter;
    if (m_counter > kCounterWrap)
        m_counter = kCounterRestart;
    // An empty caption still advances the counter but stays empty.
    if (m_text.empty())
        return m_text;
    const char32_t moved = m_text.front();
    m_text.erase(0, 1);
    if (m_counter == 1)
        m_text += kGap;
    m_text += moved;
    return m_text;
}

} // namespace gm
