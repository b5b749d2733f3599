#pragma once

#include "skin/RgbaImage.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gm {

// Decodes a PNG file held in memory into RGBA, whatever its colour type and bit depth (palette,
// grey and 16-bit pictures are converted; a tRNS chunk becomes alpha). Truncated or corrupt data,
// and pictures above kMaxDecodedPixels, give a failure with libpng's reason.
[[nodiscard]] PictureResult<RgbaImage> decodePng(std::span<const std::uint8_t> data);

// Decodes the embedded picture of that name ("SetS_01"); a missing resource is a failure.
[[nodiscard]] PictureResult<RgbaImage> decodePngResource(std::string_view name);

// A decoded picture in the layout Qt keeps 32-bit pictures in: each pixel one native-endian
// word 0xAARRGGBB, not premultiplied, top row first. Decoding straight into it spares the
// window a conversion of every picture it shows.
struct Argb32Image {
    static constexpr std::size_t kBytesPerPixel = 4;

    int width = 0;
    int height = 0;
    std::size_t stride = 0; // width * 4
    std::vector<std::uint8_t> bytes;
    // The file carries no alpha (no alpha channel, no tRNS chunk): every A is 0xFF.
    bool opaque = false;
};

// As decodePng, into the 32-bit layout.
[[nodiscard]] PictureResult<Argb32Image> decodePngArgb32(std::span<const std::uint8_t> data);
[[nodiscard]] PictureResult<Argb32Image> decodePngResourceArgb32(std::string_view name);

} // namespace gm
