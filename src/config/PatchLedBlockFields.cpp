/*
 * Computes and stores the PatchLedBlock's two checksums and maps MCU LED bytes to and from the
 * items of their controls. The header checksum sums the patch-code bytes up to the length already
 * stored in the block. applyMCULedSettings checks all three items before writing anything, then
 * rewrites step and control and refreshes the section checksum last.
 */
#include "config/PatchLedBlockFields.h"

#include "config/SectionChecksum.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace gm {

namespace {

// Step and count codes are stored in reverse order to the items shown, hence the subtractions from
// these maxima.
constexpr std::uint8_t kMaxMCULedStep = 7;
constexpr std::uint8_t kMaxMCULedCountCode = 9; // 13 - 4 LEDs

std::span<const std::uint8_t> mcuLedSection(const PatchLedBlock& block) {
    return std::span(block).subspan(patchled::kMCULedSection.offset,
                                    patchled::kMCULedSection.length);
}

} // namespace

std::uint16_t patchCodeChecksum(std::span<const std::uint8_t> patchCode, std::size_t length) {
    // The length is clipped to the bytes actually supplied.
    const auto summed = patchCode.first(std::min(length, patchCode.size()));
    const unsigned sum = std::accumulate(summed.begin(), summed.end(), 0u);
    // A byte sum of 0x12345 keeps 0x2345, and 0x2345 XOR 0x015A = 0x221F.
    return static_cast<std::uint16_t>((sum & 0xFFFFu) ^ patchled::kPatchChecksumXor);
}

// The length is read from the block as it already stands, after the fixed bytes are stored.
void CheckEEPatchCodeSection(PatchLedBlock& block, std::span<const std::uint8_t> patchCode) {
    for (const patchled::FixedHeaderByte& fixed : patchled::kFixedHeaderBytes)
        storeField(block, fixed.field, fixed.value);
    const std::uint16_t length = fieldValue(block, patchled::kPatchLength);
    storeField(block, patchled::kPatchChecksum, patchCodeChecksum(patchCode, length));
}

std::string patchChecksumText(const PatchLedBlock& block) {
    // Four digits plus the terminator; a 16-bit value never needs more.
    char text[5];
    std::snprintf(text, sizeof text, "%04X", fieldValue(block, patchled::kPatchChecksum));
    return text;
}

std::uint8_t MCULedSectionChecksum(const PatchLedBlock& block) {
    return SectionChecksum(mcuLedSection(block));
}

void TLCheckMCULEDSection(PatchLedBlock& block) {
    storeField(block, patchled::kMCULedChecksum, MCULedSectionChecksum(block));
}

// Step 2 shows item 5; step 8 gives kNoItem.
int mcuLedStepItem(std::uint8_t step) {
    return step <= kMaxMCULedStep ? kMaxMCULedStep - step : kNoItem;
}

int mcuLedCountItem(std::uint8_t control) {
    // The mask drops the light-mode bit. Control 0x85 gives code 5, which is item 4.
    const std::uint8_t code = control & patchled::kMCULedCountCode.maxValue();
    return code <= kMaxMCULedCountCode ? kMaxMCULedCountCode - code : kNoItem;
}

bool applyMCULedSettings(PatchLedBlock& block, const MCULedSettings& settings) {
    if (settings.stepItem < 0 || settings.stepItem >= patchled::kMCULedStepItems ||
        settings.lightItem < 0 || settings.lightItem >= patchled::kMCULedLightItems ||
        settings.countItem < 0 || settings.countItem >= patchled::kMCULedCountItems)
        return false;
    storeField(block, patchled::kMCULedStep,
               static_cast<std::uint8_t>(kMaxMCULedStep - settings.stepItem));
    // Zeroing the whole byte first clears bits 6-4 before the two bit fields are stored.
    storeField(block, patchled::kMCULedControl, std::uint8_t{0});
    storeField(block, patchled::kMCULedLightMode, static_cast<std::uint8_t>(settings.lightItem));
    storeField(block, patchled::kMCULedCountCode,
               static_cast<std::uint8_t>(kMaxMCULedCountCode - settings.countItem));
    // Refreshed after every write, so the checksum covers the new bytes.
    TLCheckMCULEDSection(block);
    return true;
}

} // namespace gm
