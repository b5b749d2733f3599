#pragma once

#include "config/ChipVariant.h"
#include "config/ConfigImage.h"
#include "config/SectionTable.h"
#include "macros/PcMacroLibrary.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Builders of the files the program carries as resources: the six built-in configuration
// images (three per chip, restored by the reset buttons) and the default PC macro library.
// gm-default-images writes them; the tests check the embedded copies against them.
namespace gm::defaults {

// Built-in image `number` (1-3) of the chip, the one named builtInImageName(chip, number).
// Numbers outside 1-3 give image 1.
[[nodiscard]] ConfigImage buildBuiltInImage(ChipVariant chip, int number);

// The patch header in the first half of the PatchLedBlock, and the MCU LED section in its
// second half.
// The patch-code program of the built-in images; its header is a patch-LED block field.
namespace patch {
// The program length each chip's built-in images declare.
constexpr std::size_t programLength(ChipVariant chip) {
    return chip == ChipVariant::Chip7721B ? 736 : 512;
}

// The patch program of the built-in images: programLength(chip) bytes.
[[nodiscard]] std::vector<std::uint8_t> program(ChipVariant chip);
} // namespace patch

// The PC macro library file: 100 records of a 16-byte name and a 256-byte script (declared with
// the library itself).
namespace library = gm::pclibrary;

// The default library: every slot unused (zero name, zero script).
[[nodiscard]] std::vector<std::uint8_t> buildDefaultMacroLibrary();

struct GeneratedFile {
    std::string name; // resource name; the file is name + ".bin"
    std::vector<std::uint8_t> bytes;
};

// Every file gm-default-images writes, in a fixed order.
[[nodiscard]] std::vector<GeneratedFile> buildAllResources();

} // namespace gm::defaults
