#pragma once

#include "config/SectionField.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace gm {

// The PatchLedBlock: 16 bytes at image offset 1008. Bytes 0-7 are the PatchHeader that
// describes the patch code at 1024, bytes 8-15 the MCULedSection with its own checksum.
namespace patchled {

// PatchHeader. Bytes 0, 1, 4 and 5 are fixed whenever a header is programmed; the length
// comes unchanged from the patch-code file.
struct FixedHeaderByte {
    ByteField<PatchLedBlock> field;
    std::uint8_t value = 0;
};
inline constexpr std::array<FixedHeaderByte, 4> kFixedHeaderBytes{
    {{{0}, 0x04}, {{1}, 0x00}, {{4}, 0x00}, {{5}, 0x1A}}};
inline constexpr WordField<PatchLedBlock> kPatchLength{2};
// (16-bit sum of the patch-code bytes) XOR 0x015A.
inline constexpr WordField<PatchLedBlock> kPatchChecksum{6};
inline constexpr std::uint16_t kPatchChecksumXor = 0x015A;

// MCULedSection.
inline constexpr Region kMCULedSection{8, 8};
// Step (speed) 0-7; the step combo shows item 7 - step.
inline constexpr ByteField<PatchLedBlock> kMCULedStep{8};
// Bit 7 light mode (0 half, 1 full), bits 6-4 zero, bits 3-0 = 13 - LED count (count 4-13).
inline constexpr ByteField<PatchLedBlock> kMCULedControl{9};
inline constexpr BitField<PatchLedBlock> kMCULedLightMode{9, 7, 7};
inline constexpr BitField<PatchLedBlock> kMCULedCountCode{9, 3, 0};
// Bytes 10-14 are not interpreted.
inline constexpr ByteField<PatchLedBlock> kMCULedChecksum{15};

inline constexpr int kMCULedStepItems = 8;   // "0".."7"
inline constexpr int kMCULedCountItems = 10; // "4".."13"
inline constexpr int kMCULedLightItems = 2;  // half light, full light

} // namespace patchled

// --- PatchHeader -----------------------------------------------------------------------------

// (16-bit sum of the first `length` bytes of the patch code, or of all of them when it is
// shorter) XOR 0x015A.
std::uint16_t patchCodeChecksum(std::span<const std::uint8_t> patchCode, std::size_t length);

// Completes the header before the patch code is sent: the fixed bytes, and the checksum over
// the number of patch-code bytes the header's length gives. The length itself and the
// MCULedSection are left as they are.
void CheckEEPatchCodeSection(PatchLedBlock& block, std::span<const std::uint8_t> patchCode);

// The patch checksum as the engineer page shows it: four upper-case hex digits, byte 6 first.
std::string patchChecksumText(const PatchLedBlock& block);

// --- MCULedSection ---------------------------------------------------------------------------

// (sum of MCULedSection bytes 0-6) XOR 0x5A, low 8 bits.
std::uint8_t MCULedSectionChecksum(const PatchLedBlock& block);
// Stores that checksum in MCULedSection byte 7.
void TLCheckMCULEDSection(PatchLedBlock& block);

// The items of the MCU LED controls: step ("0".."7"), light mode (half, full), LED count
// ("4".."13").
struct MCULedSettings {
    int stepItem = 0;
    int lightItem = 0;
    int countItem = 0;
    bool operator==(const MCULedSettings&) const = default;
};

// The step item shown for a stored step: 7 - step, kNoItem above 7.
int mcuLedStepItem(std::uint8_t step);
// The count item shown for the control byte: 9 - code, kNoItem for codes above 9.
int mcuLedCountItem(std::uint8_t control);
constexpr int mcuLedLightItem(std::uint8_t control) {
    return control >> 7;
}

// Rebuilds step and control bytes from the items (the control byte from scratch, so bits 6-4
// are 0) and refreshes the checksum. False, and the block unchanged, when an item is out of
// range.
bool applyMCULedSettings(PatchLedBlock& block, const MCULedSettings& settings);

static_assert(imageOffset(patchled::kPatchChecksum) == 1014);
static_assert(imageOffset(patchled::kMCULedStep) == 1016);
static_assert(imageOffset(patchled::kMCULedChecksum) == layout::kPatchLedBlock.end() - 1);
static_assert(patchled::kMCULedSection.end() == layout::kPatchLedBlock.length);
static_assert(isValidBitField(patchled::kMCULedLightMode) &&
              isValidBitField(patchled::kMCULedCountCode));

} // namespace gm
