#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gm {

// A decoded picture: rows of 8-bit red, green, blue, alpha (not premultiplied), top row first.
struct RgbaImage {
    static constexpr std::size_t kBytesPerPixel = 4;

    int width = 0;
    int height = 0;
    std::size_t stride = 0; // bytes from one row to the next: width * 4
    std::vector<std::uint8_t> bytes;

    [[nodiscard]] static RgbaImage blank(int width, int height) {
        RgbaImage image;
        image.width = width;
        image.height = height;
        image.stride = static_cast<std::size_t>(width) * kBytesPerPixel;
        image.bytes.assign(image.stride * static_cast<std::size_t>(height), 0);
        return image;
    }

    [[nodiscard]] bool contains(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height;
    }

    // The pixel at (x, y) as {r, g, b, a}; all zero outside the picture.
    [[nodiscard]] std::array<std::uint8_t, 4> pixel(int x, int y) const {
        if (!contains(x, y))
            return {};
        const std::size_t at = offset(x, y);
        return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
    }

    // Byte offset of pixel (x, y); the caller keeps (x, y) inside the picture.
    [[nodiscard]] std::size_t offset(int x, int y) const {
        return static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * kBytesPerPixel;
    }

    bool operator==(const RgbaImage&) const = default;
};

// The largest picture the decoders accept, in pixels (64 MiB of RGBA). The skin's pictures are
// far smaller; the limit keeps a forged header from asking for gigabytes.
inline constexpr std::size_t kMaxDecodedPixels = std::size_t{1} << 24;

// The outcome of decoding: the value, or the reason there is none.
template <typename T> class [[nodiscard]] PictureResult {
public:
    static PictureResult success(T value) { return PictureResult(std::move(value), {}); }
    // An empty reason still makes a failure.
    static PictureResult failure(std::string error) {
        return PictureResult(T{},
                             error.empty() ? std::string("decoding failed") : std::move(error));
    }

    [[nodiscard]] bool ok() const { return m_error.empty(); }
    // The decoded value when ok(); an empty value otherwise.
    [[nodiscard]] const T& value() const& { return m_value; }
    [[nodiscard]] T value() && { return std::move(m_value); }
    // Why decoding failed; empty when ok().
    [[nodiscard]] const std::string& error() const { return m_error; }

private:
    PictureResult(T value, std::string error)
        : m_value(std::move(value)), m_error(std::move(error)) {}

    T m_value;
    std::string m_error;
};

} // namespace gm
