/*
 * Exercises the conversion between four function-code bytes and their eight-digit hex text, and
 * StoreFunctionCode, which writes one slot's code into a MouseConfig. The store tests build a
 * config whose image, working copies and text table all differ, so a write that reached only one
 * of them would show. Each store is then checked three ways: against the image bytes, against a
 * table rebuilt by fillFunctionCodeTable, and against the untouched slots.
 */
#include "config/FunctionCode.h"

#include "config/MouseConfig.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// Across the loop each byte value appears in every position: byte 1 is its complement and byte 3
// repeats byte 0. A digit swap or a dropped high nibble therefore breaks the round trip for some
// value.
TEST(FunctionCodeParse, EveryByteValueSurvivesTextAndBack) {
    for (unsigned v = 0; v < 256; ++v) {
        const auto b = static_cast<std::uint8_t>(v);
        const FunctionCodeBytes code{b, static_cast<std::uint8_t>(~b), 0x5A, b};
        const std::string text = functionCodeText(code);
        ASSERT_EQ(text.size(), kFunctionCodeTextLength);
        EXPECT_EQ(parseFunctionCode(text), code) << text;
    }
}

TEST(FunctionCodeParse, ReadsBothCasesAndCanonicalisesToUpper) {
    // Mixed case parses. The canonical form only changes letters, so text that is already upper
    // case comes back unchanged.
    EXPECT_EQ(parseFunctionCode("0b8fA0ff"), (FunctionCodeBytes{0x0B, 0x8F, 0xA0, 0xFF}));
    EXPECT_EQ(canonicalFunctionCode("0b8fa0ff"), "0B8FA0FF");
    EXPECT_EQ(canonicalFunctionCode("0300E900"), "0300E900");
}

// Both parse and canonical must reject each text. The last entry keeps its length at eight, so
// only the embedded NUL, not the digit count, can reject it.
TEST(FunctionCodeParse, BadTextGivesNoCode) {
    const std::string_view bad[] = {
        "",
        "0102000",                          // seven digits
        "010200000",                        // nine digits
        "0102000G",                         // not a hex digit
        " 1020000",                         // blank
        "0x020000",                         // prefix
        "+1020000",                         // sign
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", // eight bytes of UTF-8 letters
        std::string_view("0102\0"
                         "000",
                         8), // embedded NUL
    };
    for (std::string_view text : bad) {
        EXPECT_FALSE(parseFunctionCode(text).has_value()) << '"' << text << '"';
        EXPECT_FALSE(canonicalFunctionCode(text).has_value()) << '"' << text << '"';
    }
}

// Only the low digits fit: 0x12345 asked for four digits loses its leading 1 rather than widening
// the text.
TEST(FunctionCodeParse, HexTextKeepsTheLowDigits) {
    EXPECT_EQ(hexText(0x3C, 4), "003C");
    EXPECT_EQ(hexText(0xAB, 2), "AB");
    EXPECT_EQ(hexText(0, 2), "00");
    EXPECT_EQ(hexText(0x12345, 4), "2345");
}

// Pairs a 1-based slot with the image offset its four bytes must occupy.
struct SlotCase {
    int slot;
    std::size_t imageOffset;
};

// A configuration whose image, working copies and table all hold distinct bytes.
class StoreFunctionCodeFixture : public ::testing::Test {
protected:
    // The image gets i*7, which is distinct within each 256-byte run because 7 is odd. The
    // profiles and vendor copies get 0x11 and 0x22, so image and copies disagree before any store.
    // The table is then built from the copies.
    StoreFunctionCodeFixture() {
        for (std::size_t i = 0; i < m_config.image.size(); ++i)
            m_config.image[i] = static_cast<std::uint8_t>(i * 7);
        for (auto& profile : m_config.copies.profiles)
            profile.fill(0x11);
        m_config.copies.vendor.fill(0x22);
        fillFunctionCodeTable(m_config);
    }
    MouseConfig m_config;
};

class StoreFunctionCodeSlots : public StoreFunctionCodeFixture,
                               public ::testing::WithParamInterface<SlotCase> {};
using StoreFunctionCodeRefusal = StoreFunctionCodeFixture;

TEST_P(StoreFunctionCodeSlots, WritesTableImageAndWorkingCopyAlike) {
    const SlotCase c = GetParam();
    const MouseConfig before = m_config;
    ASSERT_EQ(functionCodeSlotOffset(c.slot), c.imageOffset);
    // Storing lower-case text also checks that the table receives the canonical upper-case form.
    ASSERT_TRUE(StoreFunctionCode(m_config, c.slot, "0300e900"));

    const auto index = static_cast<std::size_t>(c.slot - 1);
    EXPECT_EQ(m_config.functionCodes[index], "0300E900");
    const std::array<std::uint8_t, 4> bytes{0x03, 0x00, 0xE9, 0x00};
    // Only the four bytes at the slot's offset may change; every other image byte must match the
    // snapshot taken before the store.
    for (std::size_t i = 0; i < m_config.image.size(); ++i) {
        const bool inSlot = i >= c.imageOffset && i < c.imageOffset + 4;
        EXPECT_EQ(m_config.image[i], inSlot ? bytes[i - c.imageOffset] : before.image[i]) << i;
    }
    // Rebuilding the texts from the working copies must give the same table.
    const FunctionCodeTable stored = m_config.functionCodes;
    // Rebuilding from the working copies proves the store reached them too, not just the image and
    // the table.
    fillFunctionCodeTable(m_config);
    EXPECT_EQ(m_config.functionCodes, stored);
    for (std::size_t s = 0; s < kFunctionCodeSlots; ++s) {
        if (s != index) {
            EXPECT_EQ(stored[s], before.functionCodes[s]) << "slot " << s + 1;
        }
    }
}

// The offsets show the layout. Slots 1–12 sit four bytes apart from 192 (slot 12 at 236), and slot
// 13 starts the next 49-byte profile at 241 (slot 15 at 249). Slot 36 ends the third profile at
// 334, and slots 37–45 run four apart from 127 (slot 45 at 159).
INSTANTIATE_TEST_SUITE_P(Slots, StoreFunctionCodeSlots,
                         ::testing::Values(SlotCase{1, 192}, SlotCase{12, 236}, SlotCase{13, 241},
                                           SlotCase{15, 249}, SlotCase{36, 334}, SlotCase{37, 127},
                                           SlotCase{45, 159}));

// Slots outside 1–45 and malformed texts must each fail before anything is written, so the image,
// the table and both kinds of working copy still equal the snapshot.
TEST_F(StoreFunctionCodeRefusal, BadSlotsAndTextsChangeNothing) {
    const MouseConfig before = m_config;
    for (int slot : {0, -1, 46, 1000})
        EXPECT_FALSE(StoreFunctionCode(m_config, slot, "01010000")) << slot;
    for (std::string_view text : {"", "0101000", "0101000Z"})
        EXPECT_FALSE(StoreFunctionCode(m_config, 5, text)) << text;
    EXPECT_FALSE(functionCodeSlotOffset(0).has_value());
    EXPECT_FALSE(functionCodeSlotOffset(46).has_value());
    EXPECT_EQ(m_config.image, before.image);
    EXPECT_EQ(m_config.functionCodes, before.functionCodes);
    EXPECT_EQ(m_config.copies.profiles, before.copies.profiles);
    EXPECT_EQ(m_config.copies.vendor, before.copies.vendor);
}

} // namespace
} // namespace gm
