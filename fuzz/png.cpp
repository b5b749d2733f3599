// PNG decoding of the skin's pictures.

#include "FuzzSupport.h"
#include "skin/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto result = gm::decodePng(std::span(data, size));
    if (result.ok()) {
        const gm::RgbaImage& image = result.value();
        gm::fuzz::check(image.width > 0 && image.height > 0, "a decoded picture has pixels");
        gm::fuzz::check(image.stride == static_cast<std::size_t>(image.width) * 4 &&
                            image.bytes.size() ==
                                image.stride * static_cast<std::size_t>(image.height),
                        "the pixel buffer matches the size");
    } else {
        gm::fuzz::check(!result.error().empty(), "a failure says why");
    }
    return 0;
}
