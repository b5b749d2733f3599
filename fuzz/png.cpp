// PNG decoding of the skin's pictures, in both layouts the decoder writes.

#include "FuzzSupport.h"
#include "skin/PngImage.h"

namespace {

// A decoded picture must be non-empty and tightly packed: a 3×2 picture has stride 12 and 24
// bytes; a refusal needs a reason.
template <typename Picture> void checkDecoded(const gm::PictureResult<Picture>& result) {
    if (result.ok()) {
        const Picture& image = result.value();
        gm::fuzz::check(image.width > 0 && image.height > 0, "a decoded picture has pixels");
        gm::fuzz::check(image.stride == static_cast<std::size_t>(image.width) * 4 &&
                            image.bytes.size() ==
                                image.stride * static_cast<std::size_t>(image.height),
                        "the pixel buffer matches the size");
    } else {
        gm::fuzz::check(!result.error().empty(), "a failure says why");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto rgba = gm::decodePng(std::span(data, size));
    checkDecoded(rgba);
    const auto argb = gm::decodePngArgb32(std::span(data, size));
    checkDecoded(argb);
    // The two layouts must accept and refuse the same inputs.
    gm::fuzz::check(rgba.ok() == argb.ok(), "both layouts accept the same files");
    if (rgba.ok() && argb.ok()) {
        const gm::RgbaImage& a = rgba.value();
        const gm::Argb32Image& b = argb.value();
        gm::fuzz::check(a.width == b.width && a.height == b.height, "both layouts agree on size");
        // Every fourth byte from index 3 is the alpha of the RGBA layout; the scan stops at the
        // first that is not 0xFF.
        bool opaque = true;
        for (std::size_t i = 3; i < a.bytes.size() && opaque; i += 4)
            opaque = a.bytes[i] == 0xFF;
        // A picture the ARGB result calls opaque must have full alpha throughout; a fully opaque
        // picture not flagged opaque passes.
        gm::fuzz::check(!b.opaque || opaque, "a picture said to be opaque has no alpha");
    }
    return 0;
}
