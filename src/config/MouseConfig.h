#pragma once

#include "config/ChipVariant.h"
#include "config/CodedDefaults.h"
#include "config/ConfigImage.h"
#include "config/SectionTable.h"
#include "config/WorkingCopies.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace gm {

// The 45 function codes of the image as 8 upper-case hex digits: slots 1-12 profile 1,
// 13-24 profile 2, 25-36 profile 3, 37-45 the combo keys (index 0 is slot 1).
inline constexpr std::size_t kFunctionCodeSlots = 45;
using FunctionCodeTable = std::array<std::string, kFunctionCodeSlots>;

// Which checked sections failed their checksum and were replaced by defaults.
struct ExtractReport {
    bool vendorRepaired = false;
    bool userRepaired = false;
    std::array<bool, layout::kProfileCount> profileRepaired{};
    bool anyRepaired() const;
};

// The program's copy of the mouse's configuration: the raw image, the working copies the pages
// edit, and the layout of the identified chip.
struct MouseConfig {
    std::optional<ChipVariant> chip; // empty while no mouse is identified
    SectionTable table;
    ConfigImage image{};
    WorkingCopies copies;
    FunctionCodeTable functionCodes;
    DefaultsContext defaults;

    // Sets the chip's layout and sizes the chip-dependent buffers.
    void identify(ChipVariant variant);
    // "7721B", "7723B", or "" while no mouse is identified.
    std::string ChipModel() const;
};

// Each check verifies one working copy and, on mismatch, fills it with the coded defaults and
// a fresh checksum. True when the copy was repaired.
bool CheckVendorSection(VendorSection& section, const DefaultsContext& context);
bool CheckUserSection(UserSection& section, const DefaultsContext& context);
bool CheckProfileSection(ProfileSection& section, const DefaultsContext& context);

// Takes the image apart into the working copies, repairing checked sections with the defaults
// of the LED type and package known before the call; then takes the type and package for the
// next repair or coded reset from the sections (takeDefaultsFromSections). The image keeps its
// bytes. Requires an identified chip; returns an empty report and does nothing otherwise.
ExtractReport ExtractSections(MouseConfig& config);

// The LED type as the user section's LEDTypeMode gives it, and the package the engineer page
// shows for that type ("RGB LED" for RGB, "V-Ezod LED" for the others), into config.defaults.
void takeDefaultsFromSections(MouseConfig& config);

// Four code bytes as eight upper-case hex digits, byte 0 first.
std::string functionCodeText(std::span<const std::uint8_t, 4> code);
// Refills the function-code texts from the working copies.
void fillFunctionCodeTable(MouseConfig& config);

} // namespace gm
