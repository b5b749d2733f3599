#include "macros/MacroLine.h"

#include <algorithm>
#include <charconv>

namespace gm {
namespace macroline {

namespace {

constexpr std::string_view kCodeMarker = " CODE:";
constexpr std::size_t kKindPrefix = 2; // the kind digit and its blank
constexpr std::string_view kMoveMarker = "04";
constexpr std::string_view kRepeatStartMarker = "FD";
constexpr std::string_view kRepeatEndMarker = "FC";
// The largest delay a line holds: delayLine caps to it and parseDelay rejects anything above.
constexpr unsigned kMaxDelay = 65535;

std::string hexByte(std::uint8_t value) {
    // Upper-case and always two digits: 0x0A gives "0A".
    static constexpr char kHex[] = "0123456789ABCDEF";
    return {kHex[value >> 4], kHex[value & 0x0F]};
}

std::optional<std::uint8_t> readHexByte(std::string_view text) {
    // Exactly two characters, both hex digits; from_chars takes no sign or "0x" prefix, so "0x"
    // stops at 'x' and fails the end check, while lower-case digits are accepted.
    if (text.size() != 2)
        return std::nullopt;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + 2, value, 16);
    if (error != std::errc() || end != text.data() + 2)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// A signed byte written as its two's-complement byte.
int signedByte(std::uint8_t value) {
    // e.g. 0xFF reads as -1 and 0x80 as -128.
    return value >= 128 ? value - 256 : value;
}

std::uint8_t twosComplement(int value) {
    // Values are clamped before masking, so 200 is written as 0x7F and -1 as 0xFF.
    return static_cast<std::uint8_t>(std::clamp(value, -128, 127) & 0xFF);
}

struct ButtonName {
    std::uint8_t code;
    std::string_view name;
};
constexpr ButtonName kButtonNames[] = {
    {0x21, "LeftKey"}, {0x22, "RightKey"}, {0x24, "MiddleKey"},
    {0x28, "Forward"}, {0x30, "Backward"},
};
// OR-ed into a button's code on its press line; a release carries the plain code.
constexpr std::uint8_t kButtonPressFlag = 0x80;

} // namespace

std::optional<Kind> kindOf(std::string_view line) {
    if (line.empty())
        return std::nullopt;
    // Only these six digits name a kind; the Kind value is the digit character itself.
    switch (line[0]) {
    case '0':
    case '1':
    case '2':
    case '3':
    case '7':
    case '8':
        return static_cast<Kind>(line[0]);
    default:
        return std::nullopt;
    }
}

std::string fixedDelayHeader(std::string_view delayText) {
    // The delay text is appended as given, unchecked.
    return std::string(kHeaderFixedDelayPrefix) + std::string(delayText);
}

std::string delayLine(unsigned milliseconds) {
    // Values above 65535 are capped, so 70000 gives "0 65535".
    return "0 " + std::to_string(std::min(milliseconds, kMaxDelay));
}

std::string keyLine(Kind kind, std::string_view name, std::uint8_t first, std::uint8_t second) {
    // The kind's character starts the line; e.g. name "A" with bytes 0x82 and 0x04 gives that
    // character, a blank and "A CODE:8204".
    std::string line{static_cast<char>(kind), ' '};
    line += name;
    line += kCodeMarker;
    line += hexByte(first);
    line += hexByte(second);
    return line;
}

std::string moveLine(int x, int y) {
    // e.g. moveLine(-1, 5) gives "3 04FF05".
    return "3 " + std::string(kMoveMarker) + hexByte(twosComplement(x)) +
           hexByte(twosComplement(y));
}

std::string repeatStartLine(int count) {
    // The count is clamped into a byte; e.g. 10 gives "7 FD0A".
    return "7 " + std::string(kRepeatStartMarker) +
           hexByte(static_cast<std::uint8_t>(std::clamp(count, 0, 255)));
}

std::string repeatEndLine() {
    return "8 " + std::string(kRepeatEndMarker);
}

std::string buttonLine(Kind kind, std::uint8_t button) {
    // The first code byte is always 00; LeftKey 0x21 presses as 0xA1 and releases as 0x21. An
    // unknown button code gives an empty line.
    for (const ButtonName& entry : kButtonNames) {
        if (entry.code != button)
            continue;
        const auto code =
            kind == Kind::Press ? static_cast<std::uint8_t>(button | kButtonPressFlag) : button;
        return keyLine(kind, entry.name, 0x00, code);
    }
    return {};
}

std::string keyName(std::string_view line) {
    // Takes whatever lies between the kind prefix and the fixed-length suffix without checking
    // that the suffix is a code marker; a too-short line gives an empty name.
    if (line.size() < kKindPrefix + kCodeSuffixLength)
        return {};
    return std::string(line.substr(kKindPrefix, line.size() - kKindPrefix - kCodeSuffixLength));
}

std::optional<KeyEvent> parseKeyLine(std::string_view line) {
    const auto kind = kindOf(line);
    if (kind != Kind::Press && kind != Kind::Release)
        return std::nullopt;
    if (line.size() < kKindPrefix + kCodeSuffixLength)
        return std::nullopt;
    const std::string_view suffix = line.substr(line.size() - kCodeSuffixLength);
    // Unlike keyName, this checks the marker, and both hex pairs must read.
    if (!suffix.starts_with(kCodeMarker))
        return std::nullopt;
    const auto first = readHexByte(suffix.substr(kCodeMarker.size(), 2));
    const auto second = readHexByte(suffix.substr(kCodeMarker.size() + 2, 2));
    if (!first || !second)
        return std::nullopt;
    return KeyEvent{keyName(line), *first, *second};
}

std::optional<unsigned> parseDelay(std::string_view line) {
    if (kindOf(line) != Kind::Delay || line.size() <= kKindPrefix)
        return std::nullopt;
    const std::string_view digits = line.substr(kKindPrefix);
    unsigned value = 0;
    // Decimal digits only, up to the end of the line: a sign, a blank, trailing text, overflow or
    // a value above 65535 give nothing.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || value > kMaxDelay)
        return std::nullopt;
    return value;
}

std::optional<Move> parseMove(std::string_view line) {
    // Exactly 8 characters: prefix, "04", then the X and Y pairs at offsets 4 and 6.
    if (kindOf(line) != Kind::Move || line.size() != 8 ||
        line.substr(kKindPrefix, 2) != kMoveMarker)
        return std::nullopt;
    const auto x = readHexByte(line.substr(4, 2));
    const auto y = readHexByte(line.substr(6, 2));
    if (!x || !y)
        return std::nullopt;
    return Move{signedByte(*x), signedByte(*y)};
}

std::optional<int> parseRepeatCount(std::string_view line) {
    // Exactly 6 characters: prefix, "FD", then the count pair at offset 4, so the count is 0..255.
    if (kindOf(line) != Kind::RepeatStart || line.size() != 6 ||
        line.substr(kKindPrefix, 2) != kRepeatStartMarker)
        return std::nullopt;
    const auto count = readHexByte(line.substr(4, 2));
    if (!count)
        return std::nullopt;
    return *count;
}

DrawnLine DrawLine(std::string_view line) {
    DrawnLine drawn;
    const bool digit = !line.empty() && line[0] >= '0' && line[0] <= '9';
    // The icon is the first character's digit value for any digit, those kindOf rejects included,
    // else 0.
    drawn.icon = digit ? line[0] - '0' : 0;
    const std::string_view rest = line.size() > kKindPrefix ? line.substr(kKindPrefix) : "";
    // A line with no known kind goes through the value 0, which matches no case, and shows its
    // text after the prefix.
    switch (kindOf(line).value_or(static_cast<Kind>(0))) {
    case Kind::Press:
    case Kind::Release:
        drawn.text = keyName(line);
        break;
    case Kind::Delay:
        // The delay text is shown as stored, without parsing it.
        drawn.text = std::string(rest) + " ms";
        break;
    case Kind::Move:
        // A malformed move or repeat start shows its raw text instead of nothing.
        if (const auto move = parseMove(line))
            drawn.text = "X: " + std::to_string(move->x) + "  Y: " + std::to_string(move->y);
        else
            drawn.text = rest;
        break;
    case Kind::RepeatStart:
        if (const auto count = parseRepeatCount(line))
            drawn.text = "Rep-Start  " + std::to_string(*count);
        else
            drawn.text = rest;
        break;
    case Kind::RepeatEnd:
        drawn.text = "Rep-Stop";
        break;
    default:
        drawn.text = rest;
        break;
    }
    return drawn;
}

} // namespace macroline

void MacroWorkingList::selectRow(int row) {
    // Any out-of-range row, negative ones included, clears the selection.
    m_selected = row >= 0 && static_cast<std::size_t>(row) < eventCount() ? row : -1;
}

void MacroWorkingList::AppendLine(std::string line) {
    m_lines.push_back(std::move(line));
    // The appended line's row becomes the selection.
    m_selected = static_cast<int>(eventCount()) - 1;
}

void MacroWorkingList::InsertLine(std::size_t position, std::string line) {
    // A position past the end appends. The selection index is left as it was, so it may now name a
    // different line.
    position = std::min(position, m_lines.size());
    m_lines.insert(m_lines.begin() + static_cast<long>(position), std::move(line));
}

void MacroWorkingList::DeleteLine(std::size_t row) {
    if (row + 1 >= m_lines.size())
        return;
    m_lines.erase(m_lines.begin() + static_cast<long>(row + 1));
    // Re-checking the selection clears it when it now lies past the last row; it is not shifted to
    // follow the removed line.
    selectRow(m_selected);
}

void MacroWorkingList::ClearList() {
    // The header line goes too, along with the trace and the selection.
    m_lines.clear();
    m_scriptTrace.clear();
    m_selected = -1;
}

} // namespace gm
