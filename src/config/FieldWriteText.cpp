/*
 * Parses and range-limits the text of numeric field edits, and formats decoded values as hex. Each
 * clamp function turns the typed text into an EditValue. Text that is not a number gives no value.
 * A number that is too large gives the maximum with its text. Anything else gives the parsed value
 * with the text unchanged. All of them rest on one digit parser that saturates.
 */
#include "config/FieldWriteText.h"

#include <algorithm>
#include <cstdio>

namespace gm {

namespace {

// Parsing stops growing a number here, so any run of digits compares as "too big" without
// overflowing.
constexpr std::int64_t kSaturation = 1'000'000'000;

// Hex letters of either case are accepted only in base 16.
int digitValue(char c, int base) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Digits only, at least one; saturates instead of overflowing.
std::optional<std::int64_t> parseUnsigned(std::string_view text, int base) {
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        const int digit = digitValue(c, base);
        if (digit < 0)
            return std::nullopt;
        // Capping at each step keeps value * base + digit within int64, at most 1e9 * 16 + 15.
        // Eleven nines stay at 1e9 and still compare as above any maximum used here.
        value = std::min(value * base + digit, kSaturation);
    }
    return value;
}

template <typename T>
EditValue<T> clampUnsigned(std::string_view text, int base, std::int64_t max,
                           std::string_view maxText) {
    const std::optional<std::int64_t> parsed = parseUnsigned(text, base);
    if (!parsed)
        return {std::nullopt, std::string(text)};
    // Decimal "300" against 255 gives value 255 and text "255"; hex "1FF" gives 0xFF and "FF".
    if (*parsed > max)
        return {static_cast<T>(max), std::string(maxText)};
    return {static_cast<T>(*parsed), std::string(text)};
}

} // namespace

EditValue<std::uint8_t> clampHexByteEdit(std::string_view text) {
    return clampUnsigned<std::uint8_t>(text, 16, 0xFF, "FF");
}

EditValue<std::uint8_t> clampDecimalByteEdit(std::string_view text) {
    return clampUnsigned<std::uint8_t>(text, 10, 255, "255");
}

EditValue<std::uint16_t> clampDecimalWordEdit(std::string_view text) {
    return clampUnsigned<std::uint16_t>(text, 10, 65535, "65535");
}

EditValue<std::int8_t> clampGunOffsetEdit(std::string_view text) {
    if (text == "-")
        return {std::nullopt, std::string(text)};
    if (text.empty())
        return {std::int8_t{0}, "0"};
    // Only one leading minus is taken. "--5" fails because "-5" is not all digits, and "-200"
    // falls below -128 and becomes -128.
    const bool negative = text.front() == '-';
    const std::optional<std::int64_t> magnitude =
        parseUnsigned(negative ? text.substr(1) : text, 10);
    if (!magnitude)
        return {std::nullopt, std::string(text)};
    const std::int64_t value = negative ? -*magnitude : *magnitude;
    if (value > 127)
        return {std::int8_t{127}, "127"};
    if (value < -128)
        return {std::int8_t{-128}, "-128"};
    return {static_cast<std::int8_t>(value), std::string(text)};
}

std::optional<std::uint16_t> parseUsbIdEdit(std::string_view text) {
    // Exactly four digits keep the value within 16 bits, so the cast loses nothing; "123" or
    // "12G9" give no ID.
    if (text.size() != 4)
        return std::nullopt;
    const std::optional<std::int64_t> value = parseUnsigned(text, 16);
    if (!value)
        return std::nullopt;
    return static_cast<std::uint16_t>(*value);
}

std::string hexByteText(std::uint8_t value) {
    // The buffer holds two digits plus the terminator.
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

std::string hexWordText(std::uint16_t value) {
    char text[5];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

} // namespace gm
