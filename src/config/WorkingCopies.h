#pragma once

#include "config/SectionTable.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gm {

using VendorSection = std::array<std::uint8_t, layout::kVendorSection.length>;
using UserSection = std::array<std::uint8_t, layout::kUserSection.length>;
using ProfileSection = std::array<std::uint8_t, layout::kProfileSectionLength>;
using FireKeyBlock = std::array<std::uint8_t, layout::kFireKeyBlock.length>;
using ReservedBlock = std::array<std::uint8_t, layout::kReservedBlock.length>;
using Macro7790Block = std::array<std::uint8_t, layout::kMacro7790Block.length>;
using PatchLedBlock = std::array<std::uint8_t, layout::kPatchLedBlock.length>;
using FireMacroHeader = std::array<std::uint8_t, layout::kFireMacroHeaderLength>;

// The copies of the image that the pages edit; every write to the mouse is built from them.
// The chip-sized buffers are sized when the mouse is identified (see sizeFor).
struct WorkingCopies {
    VendorSection vendor{};
    UserSection user{};
    std::array<ProfileSection, layout::kProfileCount> profiles{};
    FireKeyBlock fireKeys{};
    ReservedBlock reserved{};
    Macro7790Block macro7790{};
    PatchLedBlock patchLed{};
    std::vector<std::uint8_t> patchCode;
    std::vector<std::uint8_t> fireArea;
    std::array<std::vector<std::uint8_t>, layout::kFireMacroCount> fireMacros;
    std::array<FireMacroHeader, layout::kFireMacroCount> fireMacroHeaders{}; // 7723B only

    void sizeFor(const SectionTable& table) {
        patchCode.assign(table.patchCodeArea.length, 0);
        fireArea.assign(table.fireMacroArea.length, 0);
        for (auto& record : fireMacros)
            record.assign(table.fireMacroRecordLength, 0);
    }
};

} // namespace gm
