// GIF decoding of the busy animation.

#include "FuzzSupport.h"
#include "skin/GifAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = gm::decodeGif(std::span(data, size));
    // A refused input must come with a non-empty reason; nothing else is checked on failure.
    if (!result.ok()) {
        gm::fuzz::check(!result.error().empty(), "a failure says why");
        return 0;
    }
    const gm::GifAnimation& animation = result.value();
    // Success needs at least one frame and no more than kMaxGifFrames.
    gm::fuzz::check(!animation.frames.empty() && animation.frames.size() <= gm::kMaxGifFrames,
                    "an animation has frames, within the limit");
    for (const gm::GifFrame& frame : animation.frames) {
        // Each frame is the whole logical screen at four bytes a pixel: a 20×10 GIF gives 800
        // bytes a frame; the sizes are widened to size_t before multiplying.
        gm::fuzz::check(
            frame.image.width == animation.width && frame.image.height == animation.height &&
                frame.image.bytes.size() == static_cast<std::size_t>(animation.width) *
                                                static_cast<std::size_t>(animation.height) * 4,
            "every frame is the whole logical screen");
    }
    return 0;
}
