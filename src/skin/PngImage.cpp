#include "skin/PngImage.h"

#include "skin/EmbeddedResources.h"

#include <png.h>
#include <string>

namespace gm {
namespace {

// Frees libpng's state on every way out, including the failures after begin_read succeeded.
class PngImageGuard {
public:
    explicit PngImageGuard(png_image& image) : m_image(image) {}
    ~PngImageGuard() { png_image_free(&m_image); }
    PngImageGuard(const PngImageGuard&) = delete;
    PngImageGuard& operator=(const PngImageGuard&) = delete;

private:
    png_image& m_image;
};

std::string libpngReason(const png_image& image) {
    // The message buffer is zero-filled and libpng keeps it terminated.
    return std::string("PNG: ") + (image.message[0] != '\0' ? image.message : "invalid data");
}

} // namespace

PictureResult<RgbaImage> decodePng(std::span<const std::uint8_t> data) {
    using Result = PictureResult<RgbaImage>;
    if (data.empty())
        return Result::failure("PNG: no data");

    // The simplified API runs libpng under its own setjmp and reports errors in image.message,
    // so no longjmp crosses our frames.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    PngImageGuard guard(image);
    if (png_image_begin_read_from_memory(&image, data.data(), data.size()) == 0)
        return Result::failure(libpngReason(image));

    if (image.width == 0 || image.height == 0)
        return Result::failure("PNG: empty picture");
    const std::size_t pixels = std::size_t{image.width} * std::size_t{image.height};
    if (image.width > kMaxDecodedPixels || image.height > kMaxDecodedPixels ||
        pixels > kMaxDecodedPixels)
        return Result::failure("PNG: picture of " + std::to_string(image.width) + " x " +
                               std::to_string(image.height) + " pixels is too large");

    image.format = PNG_FORMAT_RGBA;
    RgbaImage decoded =
        RgbaImage::blank(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, decoded.bytes.data(),
                              static_cast<png_int_32>(decoded.stride), nullptr) == 0)
        return Result::failure(libpngReason(image));
    return Result::success(std::move(decoded));
}

PictureResult<RgbaImage> decodePngResource(std::string_view name) {
    const auto bytes = findResource(name);
    if (!bytes)
        return PictureResult<RgbaImage>::failure("no picture resource named '" + std::string(name) +
                                                 "'");
    return decodePng(*bytes);
}

} // namespace gm
