#pragma once

#include "config/MouseConfig.h"

#include <string>

namespace gm {

// The product string of the vendor section: up to 16 single-byte characters, 0x00 after the
// last one, no terminator when all 16 are used.
std::string productString(const VendorSection& vendor);

// A readable multi-line summary of the working copies: report rate, CPI levels, current
// profile and CPI level, LED type, the key codes of the three profiles and the combo keys.
std::string describeConfig(const MouseConfig& config);

} // namespace gm
