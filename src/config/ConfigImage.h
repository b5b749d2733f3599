#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace gm {

inline constexpr std::size_t kConfigImageSize = 2048;

// A byte-for-byte copy of the mouse's 2048-byte configuration memory. Only a transfer buffer:
// the pages edit the working copies, never the image.
using ConfigImage = std::array<std::uint8_t, kConfigImageSize>;

} // namespace gm
