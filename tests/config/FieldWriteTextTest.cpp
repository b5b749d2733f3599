/*
 * Tests the text helpers behind the editable fields. Each clamp function turns typed text into an
 * optional value plus the text to show, and a number past the type's range is pulled to its limit,
 * with the shown text rewritten to match. The USB-id parser accepts only exact four-digit hex, and
 * the formatters print fixed-width upper-case hex.
 */
#include "config/FieldWriteText.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

template <typename T> struct EditCase {
    std::string_view typed;
    std::optional<T> value;
    std::string shown;
};

// Compares the value and the shown text together as one EditValue, so a correct value with the
// wrong echo still fails. N is deduced from the array.
template <typename T, typename Clamp, std::size_t N>
void expectEdits(Clamp clamp, const EditCase<T> (&cases)[N]) {
    for (const EditCase<T>& c : cases)
        EXPECT_EQ(clamp(c.typed), (EditValue<T>{c.value, c.shown})) << '"' << c.typed << '"';
}

TEST(FieldEditClamp, HexRegisterAboveFFBecomesFF) {
    // Text that is not hex keeps its text but gives no value, so nothing is written. An
    // overflowing string like "FFFFFFFFFFFF" still clamps to FF.
    const EditCase<std::uint8_t> cases[] = {
        {"00", 0x00, "00"},         {"1a", 0x1A, "1a"},           {"FF", 0xFF, "FF"},
        {"100", 0xFF, "FF"},        {"FFFFFFFFFFFF", 0xFF, "FF"}, {"", std::nullopt, ""},
        {"G1", std::nullopt, "G1"}, {"-1", std::nullopt, "-1"},
    };
    expectEdits(clampHexByteEdit, cases);
}

TEST(FieldEditClamp, DecimalByteAbove255Becomes255) {
    // Colour channels, StepTime, and the vendor and product codes.
    const EditCase<std::uint8_t> cases[] = {
        {"0", 0, "0"},
        {"255", 255, "255"},
        {"256", 255, "255"},
        {"300", 255, "255"},
        {"99999999999999999999", 255, "255"},
        {"", std::nullopt, ""},
        {"12a", std::nullopt, "12a"},
    };
    expectEdits(clampDecimalByteEdit, cases);
}

TEST(FieldEditClamp, DecimalWordAbove65535Becomes65535) {
    const EditCase<std::uint16_t> cases[] = {
        {"65535", 65535, "65535"},
        {"65536", 65535, "65535"},
        {"100", 100, "100"},
        {"", std::nullopt, ""},
    };
    expectEdits(clampDecimalWordEdit, cases);
}

// Unlike the other clamps, empty text here means 0 and shows "0". A lone "-" gives no value, and a
// minus anywhere but first is invalid.
TEST(FieldEditClamp, GunOffsetStaysWithinASignedByte) {
    const EditCase<std::int8_t> cases[] = {
        {"-", std::nullopt, "-"}, // still typing: nothing sent
        {"", 0, "0"},
        {"-129", -128, "-128"},
        {"200", 127, "127"},
        {"128", 127, "127"},
        {"-128", -128, "-128"},
        {"127", 127, "127"},
        {"-5", -5, "-5"},
        {"-99999999999999", -128, "-128"},
        {"5-", std::nullopt, "5-"},
        {"--1", std::nullopt, "--1"},
    };
    expectEdits(clampGunOffsetEdit, cases);
}

// Hex of either case is accepted, but a partial, five-digit, non-hex or space-padded entry gives
// no id.
TEST(FieldEditUsbId, OnlyExactlyFourHexDigitsMakeAnId) {
    EXPECT_EQ(parseUsbIdEdit("04D9"), 0x04D9);
    EXPECT_EQ(parseUsbIdEdit("abcd"), 0xABCD);
    for (const std::string_view partial : {"", "0", "04D", "04D90", "04DG", " 4D9"})
        EXPECT_FALSE(parseUsbIdEdit(partial)) << '"' << partial << '"';
}

TEST(FieldEditText, HexTextsAreUpperCaseAndFixedWidth) {
    EXPECT_EQ(hexByteText(0x0A), "0A");
    EXPECT_EQ(hexByteText(0xFF), "FF");
    EXPECT_EQ(hexWordText(0x04D9), "04D9");
    EXPECT_EQ(hexWordText(0xABCD), "ABCD");
}

} // namespace
} // namespace gm
