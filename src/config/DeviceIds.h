#pragma once

#include <cstdint>

namespace gm {

// The USB identity the mouse ships with (and the simulated mouse uses): the pid.codes
// vendor ID with a product ID from its test range. The first IdTable slot holds these; the
// second comes from the built-in default image. udev/70-gaming-mouse.rules repeats them.
inline constexpr std::uint16_t kDefaultVendorId = 0x1209;
inline constexpr std::uint16_t kDefaultProductId = 0x0001;

} // namespace gm
