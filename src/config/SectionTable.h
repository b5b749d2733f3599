#pragma once

#include "config/ChipVariant.h"

#include <cstddef>
#include <cstdint>

namespace gm {

// A run of image bytes.
struct Region {
    std::size_t offset = 0;
    std::size_t length = 0;
    constexpr std::size_t end() const { return offset + length; }
};

// The image's memory map. Everything below 1024 is common to both chips.
namespace layout {
inline constexpr Region kVendorSection{0, 164}; // 163 data bytes + checksum
inline constexpr Region kUserSection{164, 28};  // 27 data bytes + checksum
inline constexpr std::size_t kProfileCount = 3;
inline constexpr std::size_t kProfileSectionLength = 49; // 12 function codes + checksum
inline constexpr Region kProfileSections[kProfileCount] = {{192, 49}, {241, 49}, {290, 49}};
inline constexpr Region kAllProfiles{192, 147};  // the three profiles, written as one run
inline constexpr Region kReservedBlock{339, 41}; // never interpreted
inline constexpr Region kUnmapped{380, 104};     // travels only inside the whole image
inline constexpr Region kFireKeyBlock{484, 12};
inline constexpr Region kMacro7790Block{496, 512};
inline constexpr Region kPatchLedBlock{1008, 16}; // patch header (0-7) + MCU LED section (8-15)
inline constexpr std::size_t kPatchCodeOffset = 1024;
inline constexpr std::size_t kFireMacroCount = 10;
inline constexpr std::size_t kFireMacroHeaderLength = 16; // 7723B only
inline constexpr std::size_t kFunctionCodeLength = 4;
inline constexpr std::size_t kKeysPerProfile = 12;
inline constexpr std::size_t kComboKeyCount = 9;
inline constexpr std::size_t kComboKeysOffset = 127; // in the vendor section
// The last FireKeyBlock byte; every image the program builds carries 0xE0 here, and a
// configuration file is accepted only when it does.
inline constexpr std::size_t kImageMarkerOffset = 495;
inline constexpr std::uint8_t kImageMarker = 0xE0;
} // namespace layout

// The regions that depend on the chip, set when the mouse is identified.
struct SectionTable {
    ChipVariant chip = ChipVariant::Chip7721B;
    Region patchCodeArea;
    Region fireMacroArea;
    std::size_t fireMacroRecordLength = 0;
    std::size_t fireMacroRecordsStart = 0; // inside the fire-macro area
    std::size_t fireMacroSlotSize = 0;
    bool hasFireMacroHeaders = false; // ten 16-byte records at the start of the area

    static constexpr SectionTable forChip(ChipVariant chip) {
        SectionTable table;
        table.chip = chip;
        if (chip == ChipVariant::Chip7721B) {
            table.patchCodeArea = {layout::kPatchCodeOffset, 784};
            table.fireMacroArea = {1808, 240};
            table.fireMacroRecordLength = 24;
            table.fireMacroRecordsStart = 0;
            table.fireMacroSlotSize = 24;
        } else {
            table.patchCodeArea = {layout::kPatchCodeOffset, 512};
            table.fireMacroArea = {1536, 512};
            table.fireMacroRecordLength = 32;
            table.fireMacroRecordsStart = 160;
            table.fireMacroSlotSize = 32;
            table.hasFireMacroHeaders = true;
        }
        return table;
    }
};

static_assert(SectionTable::forChip(ChipVariant::Chip7721B).fireMacroArea.end() == 2048);
static_assert(SectionTable::forChip(ChipVariant::Chip7723B).fireMacroArea.end() == 2048);
static_assert(SectionTable::forChip(ChipVariant::Chip7721B).patchCodeArea.end() == 1808);
static_assert(SectionTable::forChip(ChipVariant::Chip7723B).patchCodeArea.end() == 1536);
static_assert(layout::kProfileSections[2].end() == layout::kReservedBlock.offset);
static_assert(layout::kFireKeyBlock.end() == layout::kMacro7790Block.offset);
static_assert(layout::kMacro7790Block.end() == layout::kPatchLedBlock.offset);

} // namespace gm
