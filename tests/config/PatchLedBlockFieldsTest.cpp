/*
 * Tests the helpers that read and rebuild a 16-byte LED block. The upper eight bytes hold an MCU
 * LED section that ends in its own checksum byte. The lower eight bytes form a patch header
 * carrying a big-endian length and a checksum of the patch code. Each test builds a block, calls
 * one helper, and then compares the whole block, so bytes the helper must not touch are checked
 * along with the ones it writes.
 */
#include "config/PatchLedBlockFields.h"

#include <gtest/gtest.h>
#include <vector>

namespace gm {
namespace {

// Copies the list to offset 8, where the MCU LED section starts, and leaves the header half zero;
// callers pass eight bytes so that the last one lands in byte 15.
PatchLedBlock blockWithMCULed(std::initializer_list<std::uint8_t> section) {
    PatchLedBlock block{};
    std::copy(section.begin(), section.end(), block.begin() + 8);
    return block;
}

// --- MCULedSection ------------------------------------------------------------------------------

TEST(AuxBlocksMCULed, ChecksumOfTheWorkedExampleIs0xDE) {
    PatchLedBlock block = blockWithMCULed({0x01, 0x83, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
    block[0] = 0x04; // the header half is not summed
    // Byte 15 is still zero here, so 0xDE is fixed by bytes 8-14 (0x01, 0x83) alone, and the
    // non-zero byte 0 must not change it.
    EXPECT_EQ(MCULedSectionChecksum(block), 0xDE);
    // The copy taken before the call lets the test show that only byte 15 is written.
    const PatchLedBlock before = block;
    TLCheckMCULEDSection(block);
    EXPECT_EQ(block[15], 0xDE);
    block[15] = before[15];
    EXPECT_EQ(block, before); // nothing else changes
}

TEST(AuxBlocksMCULed, SettingsRebuildStepAndControlBytes) {
    struct Case {
        MCULedSettings settings;
        std::uint8_t step;
        std::uint8_t control;
    };
    // The expected bytes fit step = 7 - stepItem and control = lightItem in bit 7 plus (9 -
    // countItem) in the low nibble; for example, light 1 with count 2 gives 0x80 | 7 = 0x87.
    const Case cases[] = {
        {{.stepItem = 0, .lightItem = 0, .countItem = 0}, 7, 0x09}, // item "0", half, 4 LEDs
        {{.stepItem = 7, .lightItem = 1, .countItem = 9}, 0, 0x80}, // item "7", full, 13 LEDs
        {{.stepItem = 3, .lightItem = 1, .countItem = 2}, 4, 0x87},
    };
    for (const Case& c : cases) {
        // Bits 6-4 and the old count are not carried over; bytes 10-14 are.
        PatchLedBlock block = blockWithMCULed({0x05, 0x7F, 0x11, 0x22, 0x33, 0x44, 0x55, 0x00});
        // Every case is in range, so the call must succeed, refresh byte 15, and let the three
        // getters read back the items that were set.
        ASSERT_TRUE(applyMCULedSettings(block, c.settings));
        EXPECT_EQ(block[8], c.step);
        EXPECT_EQ(block[9], c.control);
        EXPECT_EQ(block[10], 0x11);
        EXPECT_EQ(block[15], MCULedSectionChecksum(block));
        EXPECT_EQ(mcuLedStepItem(block[8]), c.settings.stepItem);
        EXPECT_EQ(mcuLedLightItem(block[9]), c.settings.lightItem);
        EXPECT_EQ(mcuLedCountItem(block[9]), c.settings.countItem);
    }
}

TEST(AuxBlocksMCULed, OutOfRangeItemsAndBytes) {
    // These entries mark the accepted ranges: stepItem 0-7, lightItem 0-1, countItem 0-9, with
    // kNoItem refused.
    const MCULedSettings invalid[] = {{.stepItem = 8},
                                      {.stepItem = -1},
                                      {.lightItem = 2},
                                      {.countItem = 10},
                                      {.countItem = kNoItem}};
    for (const MCULedSettings& settings : invalid) {
        PatchLedBlock block = blockWithMCULed({0x03, 0x85, 0, 0, 0, 0, 0, 0x12});
        const PatchLedBlock before = block;
        EXPECT_FALSE(applyMCULedSettings(block, settings));
        // A refused setting must leave the block unchanged byte for byte, including its existing
        // checksum byte 0x12.
        EXPECT_EQ(block, before);
    }
    // Step bytes above 7 and count nibbles above 9 have no item, matching the ranges the setter
    // accepts.
    EXPECT_EQ(mcuLedStepItem(8), kNoItem);
    EXPECT_EQ(mcuLedStepItem(0xFF), kNoItem); // the 7723B images hold 0xFF
    EXPECT_EQ(mcuLedCountItem(0x0A), kNoItem);
    EXPECT_EQ(mcuLedCountItem(0xFF), kNoItem);
}

// --- PatchHeader --------------------------------------------------------------------------------

TEST(AuxBlocksPatchHeader, CompletesFixedBytesAndSumsTheFirstLengthBytes) {
    // Bytes 2-3 (0x02E0 = 736) are the length; bytes 0-1 and 4-5 hold values that the call must
    // overwrite, and bytes 6-7 receive the checksum.
    PatchLedBlock block = {0xAA, 0xBB, 0x02, 0xE0, 0xCC, 0xDD, 0x00, 0x00,
                           0x01, 0x83, 0x00, 0x00, 0x00, 0x00, 0x00, 0x99};
    std::vector<std::uint8_t> patchCode(784, 0x00);
    for (std::size_t i = 0; i < 736; ++i)
        patchCode[i] = static_cast<std::uint8_t>(i);
    std::fill(patchCode.begin() + 736, patchCode.end(), 0x77); // beyond the length: not summed
    // sum of (i mod 256) for i < 736 = 2 * 32640 + (0 + ... + 223) = 90,256 -> 0x6090 in 16 bits
    const std::uint16_t expected = 0x6090 ^ 0x015A;
    // 0x6090 ^ 0x015A = 0x61CA, which the header later shows as "61CA".
    ASSERT_EQ(patchCodeChecksum(patchCode, 736), expected);

    CheckEEPatchCodeSection(block, patchCode);
    // Only the header half changes: 0x04 0x00 and 0x00 0x1A are written, the length is kept, and
    // the checksum is stored high byte first; the MCU LED half, including 0x99, stays as it was.
    EXPECT_EQ(block, (PatchLedBlock{0x04, 0x00, 0x02, 0xE0, 0x00, 0x1A,
                                    static_cast<std::uint8_t>(expected >> 8),
                                    static_cast<std::uint8_t>(expected & 0xFF), 0x01, 0x83, 0x00,
                                    0x00, 0x00, 0x00, 0x00, 0x99}));
    EXPECT_EQ(patchChecksumText(block), "61CA");
}

TEST(AuxBlocksPatchHeader, ALengthBeyondTheCodeSumsWhatThereIs) {
    PatchLedBlock block{};
    block.fill(0xFF); // as on a 7723B whose header was never programmed
    // The length read from the header is 0xFFFF, far past the 512 bytes given, so all 512 bytes
    // are summed.
    const std::vector<std::uint8_t> patchCode(512, 0xFF);
    CheckEEPatchCodeSection(block, patchCode);
    // 512 * 255 = 0x1FE00, kept to 16 bits: 0xFE00, XOR 0x015A.
    EXPECT_EQ(patchChecksumText(block), "FF5A");
    EXPECT_EQ(block[2], 0xFF); // the length stays as read
    // With no code the sum is zero, leaving only the XOR constant.
    EXPECT_EQ(patchCodeChecksum({}, 10), 0x015A);
}

} // namespace
} // namespace gm
