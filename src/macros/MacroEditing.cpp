#include "macros/MacroEditing.h"

#include <algorithm>

namespace gm {

namespace {

using macroline::Kind;

// Limits are long long so they compare directly with readFieldNumber's results and std::clamp gets
// one argument type.
constexpr long long kMinDelay = 1;
constexpr long long kMaxDelay = 65535;
constexpr long long kMinAxis = -128;
constexpr long long kMaxAxis = 127;
constexpr long long kMinRepeat = 0;
constexpr long long kMaxRepeat = 255;
constexpr long long kMinStopCount = 1;
constexpr long long kMaxStopCount = 254;

// Typed numbers may be longer than any range; they saturate far outside every field's range.
constexpr long long kSaturation = 1'000'000'000'000LL;

// The first code byte the one-key dialog writes for a press or a release line.
constexpr std::uint8_t kKeyPressCode = 0x82;
constexpr std::uint8_t kKeyReleaseCode = 0x02;

// An optional "-" and digits; nothing for any other text, the empty one included.
std::optional<long long> readFieldNumber(std::string_view text) {
    // A lone "-" leaves no digits and so reads as nothing, like the empty text.
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty())
        return std::nullopt;
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Saturating keeps value * 10 + 9 far below the long long limit however many digits are
        // typed; e.g. "99999999999999" reads as 1000000000000, which any field then clamps to its
        // high bound.
        value = std::min(value * 10 + (c - '0'), kSaturation);
    }
    return negative ? -value : value;
}

// In range, the typed text comes back unchanged, so "007" or "-0" stay as typed; only an
// out-of-range value is replaced by the bound it passed.
std::string withinRange(std::string_view text, long long value, long long low, long long high) {
    if (value < low)
        return std::to_string(low);
    if (value > high)
        return std::to_string(high);
    return std::string(text);
}

int clampedInt(long long value, long long low, long long high) {
    return static_cast<int>(std::clamp(value, low, high));
}

bool validRow(const MacroWorkingList& list, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < list.eventCount();
}

// Removing line row + 1 and inserting at that same line position keeps every other row where it
// was. DeleteLine may drop the selection when this was the last row, so the row is selected again
// afterwards.
bool replaceRow(MacroWorkingList& list, int row, std::string line) {
    if (!validRow(list, row))
        return false;
    const auto index = static_cast<std::size_t>(row);
    list.DeleteLine(index);
    list.InsertLine(index + 1, std::move(line));
    list.selectRow(row);
    return true;
}

void selectAfterDelete(MacroWorkingList& list, int row) {
    // Falls back to row 0 when the row above was negative (the top row went) and to no selection
    // when no row is left.
    list.selectRow(list.eventCount() == 0 ? -1 : std::max(row, 0));
}

bool isKeyLine(const std::string& line, Kind kind, const std::string& name) {
    return macroline::kindOf(line) == kind && macroline::keyName(line) == name;
}

} // namespace

InsertSide insertSideForItem(int item) {
    // Even item indexes are the "Front" choices: item 0 inserts before, item 1 after, item 2
    // before again.
    return item % 2 == 0 ? InsertSide::Before : InsertSide::After;
}

std::size_t insertLinePosition(int row, InsertSide side) {
    const auto position = static_cast<std::size_t>(std::max(row, 0)) + 1;
    return side == InsertSide::Before ? position : position + 1;
}

bool insertBesideSelection(MacroWorkingList& list, InsertSide side, std::string line) {
    const int row = list.selectedRow();
    if (!validRow(list, row))
        return false;
    list.InsertLine(insertLinePosition(row, side), std::move(line));
    // Before, the new line now sits at the old row's index; after, one below it.
    list.selectRow(side == InsertSide::Before ? row : row + 1);
    return true;
}

std::string limitDelayText(std::string_view text) {
    const auto value = readFieldNumber(text);
    // Unreadable text, the empty one and a lone "-" included, resets to the minimum instead of
    // keeping what was typed.
    return value ? withinRange(text, *value, kMinDelay, kMaxDelay) : std::to_string(kMinDelay);
}

std::string limitAxisText(std::string_view text) {
    // Kept so a negative number can be typed one character at a time; any other unreadable text
    // falls back to "0".
    if (text == "-")
        return "-";
    const auto value = readFieldNumber(text);
    return value ? withinRange(text, *value, kMinAxis, kMaxAxis) : "0";
}

std::string limitRepeatText(std::string_view text) {
    // Only this field may be left empty; a lone "-" still gives "0".
    if (text.empty())
        return {};
    const auto value = readFieldNumber(text);
    return value ? withinRange(text, *value, kMinRepeat, kMaxRepeat) : std::to_string(kMinRepeat);
}

std::string limitStopCountText(std::string_view text) {
    const auto value = readFieldNumber(text);
    return value ? withinRange(text, *value, kMinStopCount, kMaxStopCount)
                 : std::to_string(kMinStopCount);
}

std::optional<std::string> delayEditLine(std::string_view delayText) {
    // Unlike the limit functions this gives nothing for unreadable text, so there is no line to
    // apply; a readable value is clamped before the unsigned cast, so "70000" gives a 65535 ms
    // line and "-3" a 1 ms line.
    const auto value = readFieldNumber(delayText);
    if (!value)
        return std::nullopt;
    return macroline::delayLine(static_cast<unsigned>(std::clamp(*value, kMinDelay, kMaxDelay)));
}

std::optional<std::string> moveEditLine(std::string_view xText, std::string_view yText) {
    // Both fields must read; e.g. "-5" and "300" give a move of -5, 127.
    const auto x = readFieldNumber(xText);
    const auto y = readFieldNumber(yText);
    if (!x || !y)
        return std::nullopt;
    return macroline::moveLine(clampedInt(*x, kMinAxis, kMaxAxis),
                               clampedInt(*y, kMinAxis, kMaxAxis));
}

std::optional<std::string> repeatStartEditLine(std::string_view countText) {
    const auto count = readFieldNumber(countText);
    if (!count)
        return std::nullopt;
    return macroline::repeatStartLine(clampedInt(*count, kMinRepeat, kMaxRepeat));
}

std::string keyEditLine(Kind kind, const CapturedKey& key) {
    // The second code byte is the captured key's usage.
    return macroline::keyLine(kind, key.name, kind == Kind::Press ? kKeyPressCode : kKeyReleaseCode,
                              key.usage);
}

std::optional<EditTarget> beginEdit(const MacroWorkingList& list) {
    const int row = list.selectedRow();
    if (!validRow(list, row))
        return std::nullopt;
    // The row's line sits one past the header. An unknown first character gives no kind, which
    // differs from all four kinds checked below, so the dereference is only reached for one of
    // them.
    const auto kind = macroline::kindOf(list.lines()[static_cast<std::size_t>(row) + 1]);
    if (kind != Kind::Delay && kind != Kind::Press && kind != Kind::Release && kind != Kind::Move)
        return std::nullopt;
    return EditTarget{row, *kind};
}

bool applyDelayEdit(MacroWorkingList& list, const EditTarget& target, std::string_view delayText) {
    auto line = delayEditLine(delayText);
    return line && replaceRow(list, target.EditedLine, std::move(*line));
}

bool applyKeyEdit(MacroWorkingList& list, const EditTarget& target, const CapturedKey& key) {
    if (key.name.empty())
        return false;
    // A release stays a release; every other edited kind is written as a press line.
    const Kind kind = target.EditedKind == Kind::Release ? Kind::Release : Kind::Press;
    return replaceRow(list, target.EditedLine, keyEditLine(kind, key));
}

bool applyMoveEdit(MacroWorkingList& list, const EditTarget& target, std::string_view xText,
                   std::string_view yText) {
    auto line = moveEditLine(xText, yText);
    return line && replaceRow(list, target.EditedLine, std::move(*line));
}

DeleteOutcome deleteSelectedLine(MacroWorkingList& list) {
    const int row = list.selectedRow();
    if (!validRow(list, row))
        return DeleteOutcome::NoSelection;
    const auto& lines = list.lines();
    const auto rowIndex = static_cast<std::size_t>(row);
    const std::size_t lineIndex = rowIndex + 1;
    const auto kind = macroline::kindOf(lines[lineIndex]);

    // These kinds stand alone, so only their own line goes.
    if (kind == Kind::Delay || kind == Kind::Move || kind == Kind::RepeatEnd) {
        list.DeleteLine(rowIndex);
        selectAfterDelete(list, row - 1);
        return DeleteOutcome::Deleted;
    }
    if (kind == Kind::Press) {
        const std::string name = macroline::keyName(lines[lineIndex]);
        // Searches forward for the first later release of the same name, skipping lines of other
        // keys.
        for (std::size_t j = lineIndex + 1; j < lines.size(); ++j) {
            if (!isKeyLine(lines[j], Kind::Release, name))
                continue;
            // Line j is row j - 1; the release, lower in the list, is removed first so rowIndex
            // still names the press for the second delete.
            list.DeleteLine(j - 1);
            list.DeleteLine(rowIndex);
            selectAfterDelete(list, row - 1);
            return DeleteOutcome::Deleted;
        }
        // Nothing is deleted when no release follows.
        return DeleteOutcome::PartnerMissing;
    }
    if (kind == Kind::Release) {
        const std::string name = macroline::keyName(lines[lineIndex]);
        // Line 0 is the header: the search ends below it.
        for (std::size_t j = lineIndex - 1; j >= 1; --j) {
            if (!isKeyLine(lines[j], Kind::Press, name))
                continue;
            // The release, the later line, goes first so the press keeps its index j - 1.
            // Selecting row - 2 accounts for both removed rows; e.g. press at row 0 and release at
            // row 2 of three rows leave one row, selected as row 0.
            list.DeleteLine(rowIndex);
            list.DeleteLine(j - 1);
            selectAfterDelete(list, row - 2);
            return DeleteOutcome::Deleted;
        }
        return DeleteOutcome::PartnerMissing;
    }
    return DeleteOutcome::NotDeletable;
}

} // namespace gm
