/*
 * Reads the gun page's values out of a fire-macro record and writes edits back in place.
 * scanFireRecord walks the record once and notes where the shot count, movement and delay bytes
 * sit; loadGunColumn pairs that scan with the record's X and Y offsets from the user section.
 * editGunField parses the typed text, clamps it, keeps each axis and its offset summing inside a
 * signed byte, and patches the positions the scan found. The column's positions come from a scan
 * and are written to without a new one, so the column should be loaded from the record it edits.
 */
#include "macros/FireMacroAreaRecord.h"

#include "config/SectionField.h"
#include "config/UserSectionFields.h"
#include "macros/ScriptScan.h"

#include <algorithm>

namespace gm {

namespace {

constexpr std::size_t kShotCountLength = 2; // FD n
constexpr std::size_t kMoveLength = 3;      // 04 x y
constexpr std::size_t kDelayLength = 3;     // FE h l

constexpr long long kSignedByteMin = -128;
constexpr long long kSignedByteMax = 127;
constexpr long long kShotCountMax = 255;
constexpr long long kDelayMax = 65535;

// Reads the byte as two's complement: 0xFF gives −1 and 0x80 gives −128.
int signedByte(std::uint8_t value) {
    return static_cast<std::int8_t>(value);
}

// An optional '-' and decimal digits; values far outside every field's range saturate.
std::optional<long long> parseNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // Capping each step at a billion keeps the product from overflowing: "99999999999" becomes
    // 1'000'000'000, which the field's clamp then brings into range. A lone "-" leaves the text
    // empty and gives no number.
    constexpr long long kCeiling = 1'000'000'000;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min(kCeiling, value * 10 + (c - '0'));
    }
    return negative ? -value : value;
}

// Keeps value + partner inside a signed byte by moving value.
long long keepSumInByte(long long value, long long partner) {
    // Value 100 with partner 50 sums to 150, so value becomes 127 − 50 = 77; value −100 with
    // partner −40 becomes −128 + 40 = −88.
    if (value + partner > kSignedByteMax)
        return kSignedByteMax - partner;
    if (value + partner < kSignedByteMin)
        return kSignedByteMin - partner;
    return value;
}

bool isAxisField(GunField field) {
    return field == GunField::X || field == GunField::Y || field == GunField::XOffset ||
           field == GunField::YOffset;
}

// Writes bytes at `at` when the record holds them all.
bool patch(std::vector<std::uint8_t>& record, std::optional<std::size_t> at,
           std::initializer_list<std::uint8_t> bytes) {
    // A missing position, a position past the end or too few bytes after it leaves the record
    // untouched; testing the position first keeps the subtraction from wrapping.
    if (!at || *at > record.size() || record.size() - *at < bytes.size())
        return false;
    std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(*at));
    return true;
}

std::uint8_t byteOf(long long value) {
    // Keeps the low 8 bits, so −5 gives 0xFB, which signedByte reads back as −5.
    return static_cast<std::uint8_t>(value & 0xFF);
}

} // namespace

FireRecordItems scanFireRecord(std::span<const std::uint8_t> record) {
    FireRecordItems items;
    // Callers pass positions below record.size(), so the subtraction cannot wrap.
    const auto fits = [&record](std::size_t position, std::size_t length) {
        return record.size() - position >= length;
    };
    bool afterMove = false;
    std::size_t position = 0;
    // The loop stops one byte short of the end since every item is at least two bytes; a lone last
    // byte is never looked at.
    while (position + 1 < record.size()) {
        const std::uint8_t code = record[position];
        // A matched code whose item would run past the end falls to the last branch and advances
        // by one.
        if (code == script::kRepeatStart && fits(position, kShotCountLength)) {
            items.shotCountAt = position + 1;
            items.shotCount = record[position + 1];
            position += kShotCountLength;
            afterMove = false;
        } else if (code == script::kMove && fits(position, kMoveLength)) {
            items.moveAt = position + 1;
            items.x = signedByte(record[position + 1]);
            items.y = signedByte(record[position + 2]);
            position += kMoveLength;
            afterMove = true;
        } else if (code == script::kWait && fits(position, kDelayLength)) {
            // Every other branch clears afterMove, so in 04 x y FE h l the delay is taken, but in
            // 04 x y 81 k FE h l it is not.
            if (afterMove) {
                items.delayAt = position + 1;
                // FE 01 F4 gives 1·256 + 244 = 500 ms.
                items.delay = record[position + 1] << 8 | record[position + 2];
            }
            position += kDelayLength;
            afterMove = false;
        } else {
            // Advancing one byte means an operand of an unknown event can itself be read as an FD,
            // 04 or FE code.
            position += 1;
            afterMove = false;
        }
    }
    return items;
}

std::optional<GunColumn> loadGunColumn(const WorkingCopies& copies, std::size_t record) {
    if (record >= layout::kFireMacroCount)
        return std::nullopt;
    GunColumn column;
    column.record = record;
    column.items = scanFireRecord(copies.fireMacros[record]);
    column.xOffset = gunOffsetValue(fieldValue(copies.user, user::kXOffset[record]));
    column.yOffset = gunOffsetValue(fieldValue(copies.user, user::kYOffset[record]));
    return column;
}

GunFieldEdit editGunField(WorkingCopies& copies, GunColumn& column, GunField field,
                          std::string_view text) {
    GunFieldEdit edit{std::string(text), false};
    if (column.record >= layout::kFireMacroCount)
        return edit;
    // A lone "-" on an axis field is a sign before its digits: the field keeps it and nothing
    // changes.
    if (text == "-" && isAxisField(field))
        return edit;
    // Empty text counts as 0 and is shown as "0" at the end.
    const std::optional<long long> typed = text.empty() ? 0 : parseNumber(text);
    if (!typed)
        return edit;

    long long value = *typed;
    std::vector<std::uint8_t>& record = copies.fireMacros[column.record];
    FireRecordItems& items = column.items;
    switch (field) {
    case GunField::ShotCount:
        value = std::clamp(value, 0LL, kShotCountMax);
        items.shotCount = static_cast<int>(value);
        edit.patched = patch(record, items.shotCountAt, {byteOf(value)});
        break;
    case GunField::X:
    case GunField::Y: {
        const bool isX = field == GunField::X;
        // X is clamped first and then moved so X plus its offset stays in −128..127: X typed 200
        // with offset 30 clamps to 127 and becomes 97.
        value = keepSumInByte(std::clamp(value, kSignedByteMin, kSignedByteMax),
                              isX ? column.xOffset : column.yOffset);
        (isX ? items.x : items.y) = static_cast<int>(value);
        std::optional<std::size_t> at;
        // Y is the byte after X in 04 x y; with no movement item the position stays empty and
        // patch refuses, while the column still takes the value.
        if (items.moveAt)
            at = *items.moveAt + (isX ? 0u : 1u);
        edit.patched = patch(record, at, {byteOf(value)});
        break;
    }
    case GunField::XOffset:
    case GunField::YOffset: {
        const bool isX = field == GunField::XOffset;
        value = keepSumInByte(std::clamp(value, kSignedByteMin, kSignedByteMax),
                              isX ? items.x : items.y);
        (isX ? column.xOffset : column.yOffset) = static_cast<int>(value);
        const auto& offsets = isX ? user::kXOffset : user::kYOffset;
        // The offset goes to the user section whether or not the record has a movement item, so
        // this case always reports a patch.
        storeField(copies.user, offsets[column.record], byteOf(value));
        edit.patched = true;
        break;
    }
    case GunField::Delay:
        value = std::clamp(value, 0LL, kDelayMax);
        items.delay = static_cast<int>(value);
        // High byte first: 500 writes 01 F4.
        edit.patched = patch(record, items.delayAt, {byteOf(value >> 8), byteOf(value)});
        break;
    }
    // The shown text is replaced only when empty input or a clamp changed the value, so "007"
    // stays as typed since its value 7 is unchanged.
    if (text.empty() || value != *typed)
        edit.shown = std::to_string(value);
    return edit;
}

} // namespace gm
