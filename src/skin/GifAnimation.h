#pragma once

#include "skin/RgbaImage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace gm {

// What happens to a frame's rectangle before the next frame is drawn (the GIF89a disposal
// method of its graphic control extension; the reserved values 4-7 count as Unspecified).
enum class GifDisposal : std::uint8_t {
    Unspecified = 0,       // like Keep
    Keep = 1,              // leave the frame in place
    RestoreBackground = 2, // clear the rectangle to transparent
    RestorePrevious = 3,   // put back what was there before the frame
};

struct GifFrame {
    // The whole logical screen as it shows while this frame is on: earlier frames composed
    // under it according to their disposal. Pixels nothing has drawn are transparent.
    RgbaImage image;
    int delayMs = 0; // as stored (hundredths of a second, times 10); players may raise small ones
    GifDisposal disposal = GifDisposal::Unspecified;
    int transparentIndex = -1; // palette index left undrawn, -1 for none
    // The rectangle the frame's own pixels cover, as declared (it may reach past the screen).
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct GifAnimation {
    int width = 0; // logical screen
    int height = 0;
    std::vector<GifFrame> frames; // at least one
    // The NETSCAPE2.0 loop count: 0 repeats forever; std::nullopt when the file has none, which
    // plays the animation once.
    std::optional<int> loopCount;

    [[nodiscard]] bool loopsForever() const { return loopCount == 0; }
};

// The largest number of frames accepted, and the most bytes all composed frames may take.
inline constexpr std::size_t kMaxGifFrames = 4096;
inline constexpr std::size_t kMaxGifDecodedBytes = std::size_t{1} << 28;

// Decodes a GIF file held in memory: every frame composed onto the logical screen, with its
// delay, disposal and transparency, and the loop count. Interlaced frames are put in row order.
// Truncated or corrupt data (a missing trailer included), a frame without a colour table and
// sizes above the limits give a failure with the reason.
[[nodiscard]] PictureResult<GifAnimation> decodeGif(std::span<const std::uint8_t> data);

// Decodes the embedded animation of that name; a missing resource is a failure.
[[nodiscard]] PictureResult<GifAnimation> decodeGifResource(std::string_view name);

} // namespace gm
