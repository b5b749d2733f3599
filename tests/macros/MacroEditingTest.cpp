/*
 * Checks the editing helpers that act on a MacroWorkingList's selected row: deleting a line or a
 * press-and-release pair, inserting beside the selection, clamping dialog field text, building
 * lines from fields and editing a line in place. Rows count event lines from 0 and skip the
 * header, so row r is lines()[r + 1]. After each change the tests also check which row stays
 * selected.
 */
#include "macros/MacroEditing.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gm {
namespace {

using Lines = std::vector<std::string>;
using macroline::Kind;

// Selects the given row after appending; -1 leaves nothing selected.
MacroWorkingList listOf(const Lines& lines, int selected) {
    MacroWorkingList list;
    for (const std::string& line : lines)
        list.AppendLine(line);
    list.selectRow(selected);
    return list;
}

const Lines kMacro = {
    "10",                    // header
    "1 A CODE:8204",         // row 0
    "0 50",                  // row 1
    "1 Page Up CODE:824B",   // row 2
    "0 50",                  // row 3
    "2 Page Down CODE:024E", // row 4: another key whose name starts alike
    "2 A CODE:0204",         // row 5
    "0 50",                  // row 6
    "2 Page Up CODE:024B",   // row 7
    "3 04FF7F",              // row 8
    "7 FD05",                // row 9
    "8 FC",                  // row 10
};

TEST(MacroEditing, DeleteLinesAndPairs) {
    struct Case {
        const char* what;
        Lines lines;
        int row;
        DeleteOutcome outcome;
        std::vector<int> deletedRows; // rows gone afterwards, in the original numbering
        int selection;
    };
    // A press is paired with the first later release of the same whole key name, and a release
    // with the nearest press above it; delays between them stay. Afterwards the row above the
    // deleted line is selected, counted after removal. Deleting rows 5 and 0 from row 5 gives 5 -
    // 1 - 1 = 3; anything below 0 becomes 0 while rows remain, and -1 once the list is empty.
    const Case cases[] = {
        {"press with its later release; delays stay", kMacro, 0, DeleteOutcome::Deleted, {0, 5}, 0},
        {"press matched by its whole name", kMacro, 2, DeleteOutcome::Deleted, {2, 7}, 1},
        {"release with the press in the first event line",
         kMacro,
         5,
         DeleteOutcome::Deleted,
         {0, 5},
         3},
        {"release nearest press",
         {"00", "1 A CODE:8204", "2 A CODE:0204", "1 A CODE:8204", "2 A CODE:0204"},
         3,
         DeleteOutcome::Deleted,
         {2, 3},
         1},
        {"release at row 1 selects row 0",
         {"00", "1 A CODE:8204", "2 A CODE:0204", "0 5"},
         1,
         DeleteOutcome::Deleted,
         {0, 1},
         0},
        {"press finds the first later release",
         {"00", "1 A CODE:8204", "2 A CODE:0204", "1 A CODE:8204", "2 A CODE:0204"},
         0,
         DeleteOutcome::Deleted,
         {0, 1},
         0},
        {"release without a press above", kMacro, 4, DeleteOutcome::PartnerMissing, {}, 4},
        {"press without a release below",
         {"00", "0 5", "2 A CODE:0204", "1 A CODE:8204"},
         2,
         DeleteOutcome::PartnerMissing,
         {},
         2},
        {"delay line", kMacro, 3, DeleteOutcome::Deleted, {3}, 2},
        {"move line", kMacro, 8, DeleteOutcome::Deleted, {8}, 7},
        {"repeat end", kMacro, 10, DeleteOutcome::Deleted, {10}, 9},
        {"delay in row 0", {"00", "0 5", "0 6"}, 0, DeleteOutcome::Deleted, {0}, 0},
        {"the last line", {"00", "0 5"}, 0, DeleteOutcome::Deleted, {0}, -1},
        {"the last pair",
         {"00", "1 A CODE:8204", "2 A CODE:0204"},
         1,
         DeleteOutcome::Deleted,
         {0, 1},
         -1},
        {"repeat start", kMacro, 9, DeleteOutcome::NotDeletable, {}, 9},
        {"no selection", kMacro, -1, DeleteOutcome::NoSelection, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MacroWorkingList list = listOf(c.lines, c.row);
        // A refused delete (missing partner, repeat start or no selection) leaves both the lines
        // and the selection untouched.
        EXPECT_EQ(deleteSelectedLine(list), c.outcome);
        // Rebuilds the expected lines from the header plus every row not listed as deleted,
        // shifting by one for the header.
        Lines expected = {c.lines.front()};
        for (std::size_t row = 0; row + 1 < c.lines.size(); ++row) {
            if (std::find(c.deletedRows.begin(), c.deletedRows.end(), static_cast<int>(row)) ==
                c.deletedRows.end())
                expected.push_back(c.lines[row + 1]);
        }
        EXPECT_EQ(list.lines(), expected);
        EXPECT_EQ(list.selectedRow(), c.selection);
    }
}

TEST(MacroEditing, InsertBesideTheSelection) {
    struct Case {
        int row;
        InsertSide side;
        std::size_t line; // where the new line lands
        int selection;
    };
    const Lines lines = {"00", "0 1", "0 2", "0 3"};
    // Before puts the new line at the selected row's own position and After puts it just below, so
    // insertLinePosition is row + 1 or row + 2. In every case the new line becomes the selected
    // row.
    const Case cases[] = {
        {0, InsertSide::Before, 1, 0},
        {1, InsertSide::Before, 2, 1},
        {1, InsertSide::After, 3, 2},
        {2, InsertSide::After, 4, 3}, // behind the last line: appended and selected
    };
    for (const Case& c : cases) {
        MacroWorkingList list = listOf(lines, c.row);
        EXPECT_EQ(insertLinePosition(c.row, c.side), c.line);
        ASSERT_TRUE(insertBesideSelection(list, c.side, "0 99"));
        ASSERT_EQ(list.lines().size(), lines.size() + 1);
        EXPECT_EQ(list.lines()[c.line], "0 99");
        EXPECT_EQ(list.selectedRow(), c.selection);
    }
    MacroWorkingList unselected = listOf(lines, -1);
    EXPECT_FALSE(insertBesideSelection(unselected, InsertSide::After, "0 99"));
    EXPECT_EQ(unselected.lines(), lines);

    // Menu items alternate front and back in both editors.
    for (int item = 0; item < 6; ++item)
        EXPECT_EQ(insertSideForItem(item), item % 2 == 0 ? InsertSide::Before : InsertSide::After);
}

TEST(MacroEditing, FieldRules) {
    struct Case {
        std::string (*rule)(std::string_view);
        const char* typed;
        const char* shown;
    };
    // Delay text is held to 1..65535, with empty meaning 1, and a run of digits far past that
    // range still gives 65535. Axis text is held to -128..127: a lone minus is kept as typed,
    // while empty text or a minus inside the digits gives 0. Repeat text is held to 0..255 and may
    // stay empty; stop-count text is held to 1..254, with empty meaning 1.
    const Case cases[] = {
        {limitDelayText, "", "1"},
        {limitDelayText, "0", "1"},
        {limitDelayText, "65535", "65535"},
        {limitDelayText, "65536", "65535"},
        {limitDelayText, "99999999999999999999", "65535"},
        {limitDelayText, "250", "250"},
        {limitAxisText, "-", "-"},
        {limitAxisText, "", "0"},
        {limitAxisText, "128", "127"},
        {limitAxisText, "127", "127"},
        {limitAxisText, "-128", "-128"},
        {limitAxisText, "-129", "-128"},
        {limitAxisText, "1-2", "0"},
        {limitAxisText, "-5", "-5"},
        {limitRepeatText, "256", "255"},
        {limitRepeatText, "255", "255"},
        {limitRepeatText, "", ""},
        {limitRepeatText, "-1", "0"},
        {limitStopCountText, "", "1"},
        {limitStopCountText, "0", "1"},
        {limitStopCountText, "255", "254"},
        {limitStopCountText, "254", "254"},
        {limitStopCountText, "7", "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.rule(c.typed), c.shown) << '"' << c.typed << '"';
}

TEST(MacroEditing, LinesFromFields) {
    // Field text passes through the same limits, so 0 becomes 1 and 70000 becomes 65535. Moves
    // write X and Y as signed bytes, so -1 is FF, and -300 and 200 clamp to 80 and 7F. An empty
    // field or a lone minus gives no line, and repeat starts clamp to FF.
    EXPECT_EQ(delayEditLine("0"), "0 1");
    EXPECT_EQ(delayEditLine("70000"), "0 65535");
    EXPECT_EQ(delayEditLine("120"), "0 120");
    EXPECT_EQ(delayEditLine(""), std::nullopt);
    EXPECT_EQ(moveEditLine("-1", "127"), "3 04FF7F");
    EXPECT_EQ(moveEditLine("-300", "200"), "3 04807F");
    EXPECT_EQ(moveEditLine("5", ""), std::nullopt);
    EXPECT_EQ(moveEditLine("-", "1"), std::nullopt);
    EXPECT_EQ(repeatStartEditLine("10"), "7 FD0A");
    EXPECT_EQ(repeatStartEditLine("300"), "7 FDFF");
    EXPECT_EQ(repeatStartEditLine(""), std::nullopt);
}

TEST(MacroEditing, EditDialogsReplaceTheLineInPlace) {
    const Lines lines = {"00", "1 A CODE:8204", "0 50", "2 A CODE:0204", "3 0405FB", "8 FC"};
    struct Case {
        int row;
        std::optional<Kind> kind; // the dialog the row opens, if any
    };
    const Case cases[] = {
        {0, Kind::Press}, {1, Kind::Delay}, {2, Kind::Release}, {3, Kind::Move}, {4, std::nullopt}};
    for (const Case& c : cases) {
        // The dialog kind follows the row's line: press, delay, release and move rows each open
        // one, while the repeat end on row 4 opens none, and neither does an empty selection.
        const auto target = beginEdit(listOf(lines, c.row));
        ASSERT_EQ(target.has_value(), c.kind.has_value()) << c.row;
        if (target) {
            EXPECT_EQ(target->EditedLine, c.row);
            EXPECT_EQ(target->EditedKind, *c.kind);
        }
    }
    EXPECT_FALSE(beginEdit(listOf(lines, -1)));

    // Key code 17 is captured as Ctrl. Both edits write its second byte E0, with 82 on the press
    // and 02 on the release.
    const auto ctrl = captureKey(17);
    ASSERT_TRUE(ctrl);
    MacroWorkingList list = listOf(lines, 3);
    // The one-key dialog writes key codes, also for a modifier key.
    EXPECT_TRUE(applyKeyEdit(list, {2, Kind::Release}, *ctrl));
    EXPECT_TRUE(applyKeyEdit(list, {0, Kind::Press}, *ctrl));
    EXPECT_TRUE(applyDelayEdit(list, {1, Kind::Delay}, "0"));
    EXPECT_TRUE(applyMoveEdit(list, {3, Kind::Move}, "-1", "127"));
    EXPECT_EQ(list.lines(),
              (Lines{"00", "1 Ctrl CODE:82E0", "0 1", "2 Ctrl CODE:02E0", "3 04FF7F", "8 FC"}));
    // Edits replace lines in place and leave the selection where it was.
    EXPECT_EQ(list.selectedRow(), 3);

    // An empty field or a row that is gone changes nothing.
    EXPECT_FALSE(applyDelayEdit(list, {1, Kind::Delay}, ""));
    EXPECT_FALSE(applyMoveEdit(list, {3, Kind::Move}, "", "4"));
    // Row 9 is past the list's five rows, so this edit is refused too.
    EXPECT_FALSE(applyDelayEdit(list, {9, Kind::Delay}, "5"));
    EXPECT_EQ(list.lines()[2], "0 1");
    EXPECT_EQ(list.selectedRow(), 3);
}

} // namespace
} // namespace gm
