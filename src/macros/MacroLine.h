#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// The text form of one macro event ("MacroLine"): the kind digit, a blank, then the event.
// Every macro the program shows, records or edits passes through a list of these lines.
namespace macroline {

enum class Kind : char {
    Delay = '0',       // "0 50": wait 0..65535 ms
    Press = '1',       // "1 LeftKey CODE:00A1": press a key or mouse button
    Release = '2',     // "2 LeftKey CODE:0021"
    Move = '3',        // "3 0405FB": move by X, Y (signed bytes)
    RepeatStart = '7', // "7 FD0A": start of a block repeated N times
    RepeatEnd = '8',   // "8 FC"
};

// The line's kind, or nothing when its first character is no kind.
[[nodiscard]] std::optional<Kind> kindOf(std::string_view line);

// --- header (line 0 of a working list) ---------------------------------------------------------
inline constexpr std::string_view kHeaderRecordedDelays = "10";
inline constexpr std::string_view kHeaderNoDelays = "00";
inline constexpr std::string_view kHeaderFixedDelayPrefix = "01";
// "01" followed by the fixed delay's text.
std::string fixedDelayHeader(std::string_view delayText);

// --- building lines ----------------------------------------------------------------------------
std::string delayLine(unsigned milliseconds); // clamped to 65535
// A press or release: the name, then " CODE:" and the two device bytes as 4 hex digits.
std::string keyLine(Kind kind, std::string_view name, std::uint8_t first, std::uint8_t second);
std::string moveLine(int x, int y);     // each clamped to -128..127
std::string repeatStartLine(int count); // clamped to 0..255
std::string repeatEndLine();

// The fixed texts of the ten mouse-button lines; button is the release code (0x21 left, 0x22
// right, 0x24 middle, 0x28 forward, 0x30 backward). Empty for any other code.
std::string buttonLine(Kind kind, std::uint8_t button);

// --- reading lines -----------------------------------------------------------------------------
// "CODE:" suffix of press and release lines: " CODE:" + 4 hex digits, always the last 10
// characters, so names may contain blanks.
inline constexpr std::size_t kCodeSuffixLength = 10;

struct KeyEvent {
    std::string name;
    std::uint8_t first = 0;  // 81/01 modifier, 82/02 key, 00 mouse button
    std::uint8_t second = 0; // modifier bit, HID usage or button code
};
// A press or release line's parts; nothing when the line is too short or its code is not hex.
[[nodiscard]] std::optional<KeyEvent> parseKeyLine(std::string_view line);

// The name a press or release is paired by: the text from character 3 up to the code suffix.
[[nodiscard]] std::string keyName(std::string_view line);

[[nodiscard]] std::optional<unsigned> parseDelay(std::string_view line);
struct Move {
    int x = 0;
    int y = 0;
};
[[nodiscard]] std::optional<Move> parseMove(std::string_view line);
[[nodiscard]] std::optional<int> parseRepeatCount(std::string_view line);

// How a list row shows the line: the icon index (the kind digit, 0 for anything else) and the
// text drawn beside it.
struct DrawnLine {
    int icon = 0;
    std::string text;
};
[[nodiscard]] DrawnLine DrawLine(std::string_view line);

} // namespace macroline

// The open macro: line 0 is the delay-mode header (present whenever the list is not empty),
// lines 1..n the events. The list boxes that show it hold n rows and a selection.
class MacroWorkingList {
public:
    const std::vector<std::string>& lines() const { return m_lines; }
    // Number of event lines (rows of the list box).
    std::size_t eventCount() const { return m_lines.empty() ? 0 : m_lines.size() - 1; }
    // The selected row, or -1.
    int selectedRow() const { return m_selected; }
    void selectRow(int row);

    // Adds a line at the end and selects the last row.
    void AppendLine(std::string line);
    // Inserts a line as line `position` (0 = header); out-of-range positions append.
    void InsertLine(std::size_t position, std::string line);
    // Removes event row i (line i + 1).
    void DeleteLine(std::size_t row);
    void ClearList();

    // The byte script of the open macro as upper-case hex pairs, kept as a trace.
    const std::string& scriptTrace() const { return m_scriptTrace; }
    void setScriptTrace(std::string trace) { m_scriptTrace = std::move(trace); }

private:
    std::vector<std::string> m_lines;
    std::string m_scriptTrace;
    int m_selected = -1;
};

} // namespace gm
