/*
 * Checks the single-line helpers of macroline and the row bookkeeping of MacroWorkingList. A line
 * is a kind digit, a blank and a payload. DrawLine turns a line into an icon and display text, the
 * builder functions write lines, and the parse functions read them back and refuse malformed
 * payloads.
 */
#include "macros/MacroLine.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

using namespace macroline;

TEST(MacroLine, DrawnText) {
    struct Case {
        const char* line;
        int icon;
        const char* text;
    };
    // Move payloads read as signed bytes (FF is -1, 80 is -128), and key lines show the name
    // before CODE. An unknown first character draws as icon 0, with the text after the blank.
    const Case cases[] = {
        {"3 04FF80", 3, "X: -1  Y: -128"},
        {"3 047F00", 3, "X: 127  Y: 0"},
        {"1 Page Up CODE:824B", 1, "Page Up"},
        {"2 LeftKey CODE:0021", 2, "LeftKey"},
        {"0 0", 0, "0 ms"},
        {"0 50", 0, "50 ms"},
        {"7 FD0A", 7, "Rep-Start  10"},
        {"7 FD00", 7, "Rep-Start  0"},
        {"8 FC", 8, "Rep-Stop"},
        {"X something", 0, "something"},
        {"5 five", 5, "five"},
        {"", 0, ""},
        {"1", 1, ""},
    };
    for (const Case& c : cases) {
        const DrawnLine drawn = DrawLine(c.line);
        EXPECT_EQ(drawn.icon, c.icon) << c.line;
        EXPECT_EQ(drawn.text, c.text) << c.line;
    }
}

TEST(MacroLine, BuildAndParseRoundTrip) {
    EXPECT_EQ(delayLine(50), "0 50");
    EXPECT_EQ(delayLine(70000), "0 65535");
    EXPECT_EQ(moveLine(5, -5), "3 0405FB");
    EXPECT_EQ(moveLine(-200, 300), "3 04807F");
    EXPECT_EQ(repeatStartLine(10), "7 FD0A");
    EXPECT_EQ(repeatEndLine(), "8 FC");
    EXPECT_EQ(keyLine(Kind::Press, "0 (numeric pad)", 0x82, 0x62), "1 0 (numeric pad) CODE:8262");
    EXPECT_EQ(fixedDelayHeader("20"), "0120");

    // A press sets the top bit of the button code (21 becomes A1) behind a 00 first byte. 23 is
    // not one of the five buttons, so it builds an empty line.
    const char* buttons[][2] = {{"1 LeftKey CODE:00A1", "2 LeftKey CODE:0021"},
                                {"1 RightKey CODE:00A2", "2 RightKey CODE:0022"},
                                {"1 MiddleKey CODE:00A4", "2 MiddleKey CODE:0024"},
                                {"1 Forward CODE:00A8", "2 Forward CODE:0028"},
                                {"1 Backward CODE:00B0", "2 Backward CODE:0030"}};
    const std::uint8_t codes[] = {0x21, 0x22, 0x24, 0x28, 0x30};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(buttonLine(Kind::Press, codes[i]), buttons[i][0]);
        EXPECT_EQ(buttonLine(Kind::Release, codes[i]), buttons[i][1]);
    }
    EXPECT_EQ(buttonLine(Kind::Press, 0x23), "");

    const auto key = parseKeyLine("1 Page Up CODE:824B");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->name, "Page Up");
    EXPECT_EQ(key->first, 0x82);
    EXPECT_EQ(key->second, 0x4B);
    EXPECT_EQ(parseMove("3 04FF80")->y, -128);
    EXPECT_EQ(parseRepeatCount("7 FDFF"), 255);
    EXPECT_EQ(parseDelay("0 65535"), 65535u);
}

TEST(MacroLine, MalformedLinesAreRefused) {
    // The key name needs a blank before CODE, moves must start with 04, repeats with FD, and
    // delays must be digits no greater than 65535.
    EXPECT_FALSE(parseKeyLine("1 Name CODE:82G1"));
    EXPECT_FALSE(parseKeyLine("1 CODE:8261")); // 11 characters: no room for a name blank
    EXPECT_FALSE(parseMove("3 05FF80"));
    EXPECT_FALSE(parseRepeatCount("7 FE0A"));
    EXPECT_FALSE(parseDelay("0 65536"));
    EXPECT_FALSE(parseDelay("0 5x"));
    EXPECT_EQ(keyName("1 x"), "");
}

// The first appended line is the header, not a row. InsertLine(1) counts positions in lines() with
// the header included. DeleteLine(2), by contrast, removes row 2, the press in lines()[3], which
// leaves the delay last.
TEST(MacroWorkingList, RowsFollowTheEventLines) {
    MacroWorkingList list;
    list.AppendLine("10");
    list.AppendLine("0 50");
    list.AppendLine("1 A CODE:8204");
    EXPECT_EQ(list.eventCount(), 2u);
    EXPECT_EQ(list.selectedRow(), 1); // the second row

    list.InsertLine(1, "0 20");
    EXPECT_EQ(list.lines()[1], "0 20");
    EXPECT_EQ(list.eventCount(), 3u);

    list.DeleteLine(2);
    EXPECT_EQ(list.lines().back(), "0 50");
    EXPECT_EQ(list.eventCount(), 2u);
    list.DeleteLine(7); // no such row: nothing happens
    EXPECT_EQ(list.eventCount(), 2u);

    list.setScriptTrace("00");
    // ClearList also drops the selection and the script trace.
    list.ClearList();
    EXPECT_EQ(list.eventCount(), 0u);
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(list.scriptTrace(), "");
}

} // namespace
} // namespace gm
