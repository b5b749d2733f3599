#pragma once

#include "config/ConfigImage.h"
#include "config/DeviceIds.h"
#include "config/WorkingCopies.h"

#include <cstdint>
#include <string_view>

namespace gm {

// The LED hardware the mouse drives; Unknown until the user section has been decoded.
enum class LedType { Unknown, RGB, Sync, NT, MCULED };

LedType ledTypeFromText(std::string_view text); // "RGB", "Sync", "NT", "MCULED"; else Unknown
std::string_view ledTypeText(LedType type);     // "" for Unknown

// The engineer page's package choice: item 0 "V-Ezod LED", item 1 "RGB LED", or none.
enum class PackageSelection { None = -1, VEzodLed = 0, RgbLed = 1 };

// What the coded defaults depend on: the LED type and package known at the moment they are
// applied, and the USB identity to put in bytes 0-3.
struct DefaultsContext {
    LedType ledType = LedType::Unknown;
    PackageSelection package = PackageSelection::VEzodLed;
    std::uint16_t vendorId = kDefaultVendorId;
    std::uint16_t productId = kDefaultProductId;
};

// Each routine fills one working copy with its defaults and leaves the checksum to the
// caller (a region without checksum has none).
void fillVendorDefaults(VendorSection& section, const DefaultsContext& context);
void fillUserDefaults(UserSection& section, const DefaultsContext& context);
// Leaves the section untouched when no package is selected.
void fillProfileDefaults(ProfileSection& section, const DefaultsContext& context);
void fillFireKeyDefaults(FireKeyBlock& block);
// Zeroes the first 24 bytes of every fire-macro record.
void clearFireMacroTable(std::array<std::vector<std::uint8_t>, layout::kFireMacroCount>& records);

// A whole image made of the coded defaults, with valid checksums, an empty macro directory,
// 0xFF in every region without defaults, and the FireKeyBlock's image marker.
ConfigImage buildCodedDefaultImage(const DefaultsContext& context);

} // namespace gm
