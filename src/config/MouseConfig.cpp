/*
 * Splits the raw configuration image into the working copies and rebuilds the function-code texts
 * from them. identify must run first: it sets the chip and layout table and sizes the
 * chip-dependent copies; ExtractSections does nothing without a chip. Extraction copies each
 * region and passes each checksummed section through checkSection, which refills it with defaults
 * from config.defaults on mismatch. It then cuts the fire-macro area into records and headers.
 * Last, it refreshes config.defaults from the user section for later repairs.
 * fillFunctionCodeTable reads the working copies, so calling it after extraction shows repaired
 * bytes.
 */
#include "config/MouseConfig.h"

#include "config/SectionChecksum.h"
#include "config/UserSectionFields.h"

#include <algorithm>

namespace gm {

namespace {

// The byte count comes from the section's own size, starting at region.offset in the image.
template <typename Section>
void copyFromImage(const ConfigImage& image, const Region& region, Section& section) {
    std::copy_n(image.begin() + static_cast<long>(region.offset), section.size(), section.begin());
}

// A valid section is left untouched and gives false. On a mismatch the checksum is rewritten after
// the fill, so it covers the default bytes.
template <typename Section, typename Fill> bool checkSection(Section& section, Fill fill) {
    if (hasValidChecksum(section))
        return false;
    fill(section);
    updateChecksum(section);
    return true;
}

} // namespace

bool ExtractReport::anyRepaired() const {
    return vendorRepaired || userRepaired ||
           std::any_of(profileRepaired.begin(), profileRepaired.end(), [](bool b) { return b; });
}

// The table must be set before sizeFor, which sizes the copies from it.
void MouseConfig::identify(ChipVariant variant) {
    chip = variant;
    table = SectionTable::forChip(variant);
    copies.sizeFor(table);
}

std::string MouseConfig::ChipModel() const {
    return chip ? std::string(chipModelName(*chip)) : std::string();
}

bool CheckVendorSection(VendorSection& section, const DefaultsContext& context) {
    return checkSection(section, [&](VendorSection& s) { fillVendorDefaults(s, context); });
}

bool CheckUserSection(UserSection& section, const DefaultsContext& context) {
    return checkSection(section, [&](UserSection& s) { fillUserDefaults(s, context); });
}

bool CheckProfileSection(ProfileSection& section, const DefaultsContext& context) {
    return checkSection(section, [&](ProfileSection& s) { fillProfileDefaults(s, context); });
}

// All report flags start false, so an early return reports no repair.
ExtractReport ExtractSections(MouseConfig& config) {
    ExtractReport report;
    if (!config.chip)
        return report;
    const ConfigImage& image = config.image;
    WorkingCopies& copies = config.copies;
    const SectionTable& table = config.table;

    copyFromImage(image, layout::kVendorSection, copies.vendor);
    // Repairs use the defaults as they stood before this call. takeDefaultsFromSections updates
    // them only at the end.
    report.vendorRepaired = CheckVendorSection(copies.vendor, config.defaults);
    copyFromImage(image, layout::kUserSection, copies.user);
    report.userRepaired = CheckUserSection(copies.user, config.defaults);
    // Each profile is checked and repaired on its own, and has its own flag.
    for (std::size_t p = 0; p < layout::kProfileCount; ++p) {
        copyFromImage(image, layout::kProfileSections[p], copies.profiles[p]);
        report.profileRepaired[p] = CheckProfileSection(copies.profiles[p], config.defaults);
    }
    copyFromImage(image, layout::kReservedBlock, copies.reserved);
    copyFromImage(image, layout::kFireKeyBlock, copies.fireKeys);
    copyFromImage(image, layout::kMacro7790Block, copies.macro7790);
    copyFromImage(image, layout::kPatchLedBlock, copies.patchLed);
    copyFromImage(image, table.patchCodeArea, copies.patchCode);
    copyFromImage(image, table.fireMacroArea, copies.fireArea);

    // Records are cut from the extracted copy of the fire area, not from the image. Record i
    // starts at fireMacroRecordsStart + i x record length.
    for (std::size_t i = 0; i < layout::kFireMacroCount; ++i) {
        const std::size_t start = table.fireMacroRecordsStart + i * table.fireMacroRecordLength;
        std::copy_n(copies.fireArea.begin() + static_cast<long>(start), table.fireMacroRecordLength,
                    copies.fireMacros[i].begin());
        if (table.hasFireMacroHeaders) {
            // Header i sits at i x header length from the start of the area. It is copied only for
            // chips whose table has headers.
            const std::size_t header = i * layout::kFireMacroHeaderLength;
            std::copy_n(copies.fireArea.begin() + static_cast<long>(header),
                        layout::kFireMacroHeaderLength, copies.fireMacroHeaders[i].begin());
        }
    }
    // Runs after the repairs, so a repaired user section also feeds the new defaults.
    takeDefaultsFromSections(config);
    return report;
}

void takeDefaultsFromSections(MouseConfig& config) {
    const LedType type = decodeLEDTypeMode(fieldValue(config.copies.user, user::kLEDTypeMode)).type;
    config.defaults.ledType = type;
    // The package choice follows the type shown, whatever the stored Package bit says: that
    // choice is what the coded defaults read.
    config.defaults.package =
        type == LedType::RGB ? PackageSelection::RgbLed : PackageSelection::VEzodLed;
}

// High nibble first: bytes {0x07, 0x81, 0x00, 0x0A} give "0781000A".
std::string functionCodeText(std::span<const std::uint8_t, 4> code) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : code) {
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
    }
    return text;
}

// Every slot is cleared first. Each code is the first four bytes of its kFunctionCodeLength-sized
// entry, taken from the working copies rather than the image.
void fillFunctionCodeTable(MouseConfig& config) {
    constexpr std::size_t kCode = layout::kFunctionCodeLength;
    for (auto& slot : config.functionCodes)
        slot.clear();
    for (std::size_t p = 0; p < layout::kProfileCount; ++p) {
        for (std::size_t k = 0; k < layout::kKeysPerProfile; ++k) {
            const auto code = std::span(config.copies.profiles[p]).subspan(k * kCode).first<4>();
            // Key k of profile p lands in slot p x keysPerProfile + k.
            config.functionCodes[p * layout::kKeysPerProfile + k] = functionCodeText(code);
        }
    }
    // The combo keys follow the profile slots; by the header's numbering the first one is index 36
    // (slot 37). Their codes are read from the vendor copy at kComboKeysOffset.
    constexpr std::size_t kFirstComboSlot = layout::kProfileCount * layout::kKeysPerProfile;
    for (std::size_t c = 0; c < layout::kComboKeyCount; ++c) {
        const auto code = std::span(config.copies.vendor)
                              .subspan(layout::kComboKeysOffset + c * kCode)
                              .first<4>();
        config.functionCodes[kFirstComboSlot + c] = functionCodeText(code);
    }
}

} // namespace gm
