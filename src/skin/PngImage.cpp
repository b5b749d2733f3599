#include "skin/PngImage.h"

#include "skin/EmbeddedResources.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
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

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Each chunk: a 4-byte big-endian data length (at most 2^31 - 1), the 4-byte type, the data,
// a 4-byte CRC.
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kChunkCrc = 4;
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;
constexpr std::array<std::uint8_t, 4> kEndChunk = {'I', 'E', 'N', 'D'};

std::uint32_t bigEndian32(std::span<const std::uint8_t> bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | std::uint32_t{bytes[3]};
}

// libpng allocates a chunk's declared length before it reads the data, and its simplified API
// offers no chunk limits, so a chunk that claims more bytes than the file holds (a few bytes
// saying 2 GB) is refused here. Every chunk libpng then meets fits in the data; what it inflates
// from compressed chunks stays under its own limit. Returns the reason, empty when the chunks
// fit. Data without the PNG signature is left to libpng to refuse.
std::string checkChunkLengths(std::span<const std::uint8_t> data) {
    if (data.size() < kSignature.size() ||
        !std::equal(kSignature.begin(), kSignature.end(), data.begin()))
        return {};
    std::size_t at = kSignature.size();
    while (data.size() - at >= kChunkHeader) {
        const std::span<const std::uint8_t> header = data.subspan(at, kChunkHeader);
        const std::uint32_t length = bigEndian32(header.first(4));
        const std::size_t room = data.size() - at - kChunkHeader;
        if (length > kMaxChunkLength || room < kChunkCrc || length > room - kChunkCrc)
            return "PNG: the chunk at offset " + std::to_string(at) + " declares " +
                   std::to_string(length) + " bytes, more than the data holds";
        if (std::equal(kEndChunk.begin(), kEndChunk.end(), header.begin() + 4))
            break;
        at += kChunkHeader + length + kChunkCrc;
    }
    return {};
}

std::string libpngReason(const png_image& image) {
    // The message buffer is zero-filled and libpng keeps it terminated.
    return std::string("PNG: ") + (image.message[0] != '\0' ? image.message : "invalid data");
}

// The decoding both layouts share: libpng converts the file to `format` straight into the
// picture's rows; `prepare` sizes the picture once the header is known.
template <typename Picture, typename Prepare>
PictureResult<Picture> decodeInto(std::span<const std::uint8_t> data, png_uint_32 format,
                                  Prepare prepare) {
    using Result = PictureResult<Picture>;
    if (data.empty())
        return Result::failure("PNG: no data");
    if (std::string chunkError = checkChunkLengths(data); !chunkError.empty())
        return Result::failure(std::move(chunkError));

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

    const bool fileHasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = format;
    Picture decoded =
        prepare(static_cast<int>(image.width), static_cast<int>(image.height), fileHasAlpha);
    if (png_image_finish_read(&image, nullptr, decoded.bytes.data(),
                              static_cast<png_int_32>(decoded.stride), nullptr) == 0)
        return Result::failure(libpngReason(image));
    return Result::success(std::move(decoded));
}

std::optional<std::span<const std::uint8_t>> pictureResource(std::string_view name,
                                                             std::string& error) {
    const auto bytes = findResource(name);
    if (!bytes)
        error = "no picture resource named '" + std::string(name) + "'";
    return bytes;
}

} // namespace

PictureResult<RgbaImage> decodePng(std::span<const std::uint8_t> data) {
    return decodeInto<RgbaImage>(data, PNG_FORMAT_RGBA, [](int width, int height, bool) {
        return RgbaImage::blank(width, height);
    });
}

PictureResult<Argb32Image> decodePngArgb32(std::span<const std::uint8_t> data) {
    // 0xAARRGGBB in memory: B, G, R, A on a little-endian machine.
    constexpr png_uint_32 kNativeArgb =
        std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    return decodeInto<Argb32Image>(data, kNativeArgb, [](int width, int height, bool alpha) {
        Argb32Image image;
        image.width = width;
        image.height = height;
        image.stride = static_cast<std::size_t>(width) * Argb32Image::kBytesPerPixel;
        image.bytes.resize(image.stride * static_cast<std::size_t>(height));
        image.opaque = !alpha;
        return image;
    });
}

PictureResult<RgbaImage> decodePngResource(std::string_view name) {
    std::string error;
    const auto bytes = pictureResource(name, error);
    return bytes ? decodePng(*bytes) : PictureResult<RgbaImage>::failure(error);
}

PictureResult<Argb32Image> decodePngResourceArgb32(std::string_view name) {
    std::string error;
    const auto bytes = pictureResource(name, error);
    return bytes ? decodePngArgb32(*bytes) : PictureResult<Argb32Image>::failure(error);
}

} // namespace gm
