#pragma once

#include "skin/RgbaImage.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace gm {

// Decodes a PNG file held in memory into RGBA, whatever its colour type and bit depth (palette,
// grey and 16-bit pictures are converted; a tRNS chunk becomes alpha). Truncated or corrupt data,
// and pictures above kMaxDecodedPixels, give a failure with libpng's reason.
[[nodiscard]] PictureResult<RgbaImage> decodePng(std::span<const std::uint8_t> data);

// Decodes the embedded picture of that name ("SetS_01"); a missing resource is a failure.
[[nodiscard]] PictureResult<RgbaImage> decodePngResource(std::string_view name);

} // namespace gm
