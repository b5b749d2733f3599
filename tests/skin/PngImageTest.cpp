/*
 * Tests the PNG decoder by encoding small pictures with libpng's simplified writer and decoding
 * them back, either to RGBA bytes or to native ARGB32 words. The damage tests find chunks by their
 * four-letter type, then read or write the big-endian length and size fields. Where a forged
 * header must still pass its checksum, they recompute the chunk CRC, so only the decoder's own
 * size or length check can refuse it. Each failed decode must carry an error text, and some tests
 * look for particular words in it.
 */
#include "skin/PngImage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <vector>

namespace gm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes pixels in the given libpng simplified format (a colour map for the colour-mapped
// formats).
Bytes encodePng(int width, int height, png_uint_32 format, const Bytes& pixels,
                const Bytes& colourMap = {}) {
    // The struct is zeroed first because the simplified API reads every field, and version must be
    // PNG_IMAGE_VERSION for the write to be accepted.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // Colour map entries are four RGBA bytes each, so 8 bytes give 2 entries; with no map this is
    // 0.
    image.colormap_entries = static_cast<png_uint_32>(colourMap.size() / 4);
    const void* map = colourMap.empty() ? nullptr : colourMap.data();
    png_alloc_size_t size = 0;
    // The first call, with a null buffer, only reports the needed size in `size`. A row stride of
    // 0 lets libpng use the tightly packed stride for the format.
    EXPECT_NE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, map), 0);
    Bytes png(size);
    EXPECT_NE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, map), 0);
    // The second call sets `size` to the bytes actually written, and the vector is trimmed to
    // that.
    png.resize(size);
    return png;
}

// Bit-by-bit CRC of the kind PNG chunks carry: it starts from all ones and is inverted at the end.
// Callers run it over a chunk's type and data, not over its length field.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// PNG stores lengths and sizes big-endian; this reads the four bytes from `at` on, with no bounds
// check.
std::uint32_t readBigEndian(const Bytes& bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Offset of a chunk's type field ("IHDR") in a PNG.
std::size_t chunkOffset(const Bytes& png, const std::string& type) {
    // Finds the first occurrence of the four letters; when they are absent the result is
    // png.size(). A chunk has a 4-byte length before its type, then its data, then a 4-byte CRC.
    const auto found = std::search(png.begin(), png.end(), type.begin(), type.end());
    return static_cast<std::size_t>(found - png.begin());
}

// One pixel-format case: input pixels in `format`, plus a colour map for colour-mapped formats,
// and the RGBA bytes the decoder must give, 4 a pixel, row by row.
struct FormatCase {
    const char* name;
    int width;
    int height;
    png_uint_32 format;
    Bytes pixels;
    Bytes colourMap;
    Bytes expectedRgba;
};

class PngFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PngFormats, DecodeToRgba) {
    const FormatCase& c = GetParam();
    const auto result = decodePng(encodePng(c.width, c.height, c.format, c.pixels, c.colourMap));
    ASSERT_TRUE(result.ok()) << result.error();
    const RgbaImage& image = result.value();
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    // Rows are packed with no padding, e.g. 8 bytes a row for the 2-pixel-wide cases.
    EXPECT_EQ(image.stride, static_cast<std::size_t>(c.width) * 4);
    EXPECT_EQ(image.bytes, c.expectedRgba);
}

// The same pixels as 0xAARRGGBB words, and the file's lack of alpha as `opaque`.
TEST_P(PngFormats, DecodeToNativeArgb32Words) {
    const FormatCase& c = GetParam();
    const auto result =
        decodePngArgb32(encodePng(c.width, c.height, c.format, c.pixels, c.colourMap));
    ASSERT_TRUE(result.ok()) << result.error();
    const Argb32Image& image = result.value();
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    ASSERT_EQ(image.bytes.size(), c.expectedRgba.size());
    bool everyPixelOpaque = true;
    for (std::size_t i = 0; i < c.expectedRgba.size(); i += 4) {
        const auto* rgba = &c.expectedRgba[i];
        // Alpha goes in the top byte, then red, green and blue. For example, the "Rgba" case's
        // second pixel (0, 255, 0, 128) becomes 0x8000FF00.
        const std::uint32_t expected = std::uint32_t{rgba[3]} << 24 | std::uint32_t{rgba[0]} << 16 |
                                       std::uint32_t{rgba[1]} << 8 | rgba[2];
        std::uint32_t word = 0;
        // memcpy reads the four bytes in the machine's own byte order, so this checks that the
        // decoder stored native words rather than a fixed byte sequence.
        std::memcpy(&word, &image.bytes[i], sizeof word);
        EXPECT_EQ(word, expected) << "pixel " << i / 4;
        everyPixelOpaque = everyPixelOpaque && rgba[3] == 0xFF;
    }
    // The flag must be set exactly when every expected alpha is 255: true for the RGB and grey
    // cases, false for the RGBA and palette cases.
    EXPECT_EQ(image.opaque, everyPixelOpaque);
}

// Rgba passes through unchanged, including the colour under zero alpha (0, 0, 255, 0), so the
// output is not premultiplied. RGB gains alpha 255 and grey is copied into all three channels.
// Palette indices 1 and 0 pick the map's second entry, then its first, transparency included.
INSTANTIATE_TEST_SUITE_P(
    Png, PngFormats,
    ::testing::Values(FormatCase{"Rgba",
                                 2,
                                 2,
                                 PNG_FORMAT_RGBA,
                                 {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40},
                                 {},
                                 {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40}},
                      FormatCase{"RgbGetsOpaqueAlpha",
                                 2,
                                 1,
                                 PNG_FORMAT_RGB,
                                 {1, 2, 3, 250, 251, 252},
                                 {},
                                 {1, 2, 3, 255, 250, 251, 252, 255}},
                      FormatCase{"Grey",
                                 3,
                                 1,
                                 PNG_FORMAT_GRAY,
                                 {0, 128, 255},
                                 {},
                                 {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255}},
                      FormatCase{"PaletteWithTransparency",
                                 2,
                                 1,
                                 PNG_FORMAT_RGBA_COLORMAP,
                                 {1, 0},
                                 {10, 20, 30, 255, 40, 50, 60, 0},
                                 {40, 50, 60, 0, 10, 20, 30, 255}}),
    [](const auto& param) { return std::string(param.param.name); });

class PngDamage : public ::testing::Test {
protected:
    // A 3 x 3 picture with every pixel different.
    const Bytes m_png = [] {
        // The bytes are i * 7 for i below 36, all distinct, so any misplaced byte changes the
        // decoded image.
        Bytes pixels(3 * 3 * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>(i * 7);
        return encodePng(3, 3, PNG_FORMAT_RGBA, pixels);
    }();
};

TEST_F(PngDamage, EveryPrefixIsRefusedOrDecodesCompletely) {
    const RgbaImage whole = decodePng(m_png).value();
    ASSERT_EQ(whole.width, 3);
    // Up to the end of the image data nothing can be decoded; after it (the IEND chunk) libpng
    // may stop early, but whatever it decodes must be the whole picture.
    const std::size_t idat = chunkOffset(m_png, "IDAT");
    // idat - 4 is the IDAT length field, so this is the offset just past the image data, before
    // its CRC.
    const std::size_t imageDataEnd = idat + 4 + readBigEndian(m_png, idat - 4);
    // Every strict prefix, from empty up to one byte short of the whole file.
    for (std::size_t size = 0; size < m_png.size(); ++size) {
        const auto result = decodePng(std::span(m_png).first(size));
        if (size < imageDataEnd) {
            EXPECT_FALSE(result.ok()) << "prefix of " << size << " bytes";
        }
        if (result.ok()) {
            EXPECT_EQ(result.value(), whole) << "prefix of " << size << " bytes";
        } else {
            // A refusal must explain itself with a non-empty message.
            EXPECT_FALSE(result.error().empty());
        }
    }
}

TEST_F(PngDamage, CorruptBytesAreRefused) {
    struct Case {
        const char* what;
        std::size_t offset;
    };
    const std::size_t ihdr = chunkOffset(m_png, "IHDR");
    const std::size_t idat = chunkOffset(m_png, "IDAT");
    for (const Case& c :
         {Case{"signature", 1}, Case{"header field", ihdr + 6}, Case{"image data", idat + 6}}) {
        Bytes damaged = m_png;
        damaged[c.offset] ^= 0x5A;
        const auto result = decodePng(damaged);
        EXPECT_FALSE(result.ok()) << c.what;
        // A refused result still hands out an image, and it must be empty rather than partly
        // decoded.
        EXPECT_TRUE(result.value().bytes.empty()) << c.what;
    }
}

TEST_F(PngDamage, HugeDeclaredSizeIsRefusedBeforeDecoding) {
    Bytes forged = m_png;
    const std::size_t ihdr = chunkOffset(forged, "IHDR");
    // 5000 x 5000 at 4 bytes a pixel is 100,000,000 bytes.
    putBigEndian(forged, ihdr + 4, 5000); // width
    putBigEndian(forged, ihdr + 8, 5000); // height
    // ihdr + 17 is IHDR's CRC, taken over the type and the 13 data bytes. Rewriting it leaves a
    // header that passes its checksum, so only the size check can refuse it.
    putBigEndian(forged, ihdr + 4 + 13, crc32(&forged[ihdr], 4 + 13));
    const auto result = decodePng(forged);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find("too large"), std::string::npos) << result.error();
}

// A chunk whose declared length runs past the data is refused before libpng sees it: libpng
// allocates the declared length first, so 44 bytes claiming a 2 GB zTXt chunk made it reserve
// 2 GB before it found the data missing.
TEST_F(PngDamage, ChunkLongerThanTheDataIsRefusedBeforeLibpngAllocatesIt) {
    // The type sits at ihdr (12, after the 8-byte signature and 4-byte length), followed by 4 type
    // bytes, 13 data bytes and a 4-byte CRC, so IHDR ends at 33.
    const std::size_t ihdrEnd = chunkOffset(m_png, "IHDR") + 4 + 13 + 4;
    // Builds a file cut after IHDR, followed by one chunk with the given length, type and trailing
    // bytes and no CRC of its own.
    const auto forge = [&](std::uint32_t length, const std::string& type, const Bytes& data) {
        Bytes forged(m_png.begin(), m_png.begin() + static_cast<std::ptrdiff_t>(ihdrEnd));
        forged.resize(ihdrEnd + 4);
        putBigEndian(forged, ihdrEnd, length);
        forged.insert(forged.end(), type.begin(), type.end());
        forged.insert(forged.end(), data.begin(), data.end());
        return forged;
    };
    struct Case {
        const char* what;
        Bytes png;
    };
    // Each chunk falls short of what its length needs: 3 bytes against 2^31 - 1, 3 against nearly
    // 2^32, 11 against IDAT's 8 data and 4 CRC bytes, and 5 against 3 data and 4 CRC bytes.
    const Case cases[] = {
        {"zTXt claiming 2 GB", forge(0x7FFFFFFF, "zTXt", {'a', 0, 0})},
        {"length above 2^31 - 1", forge(0xFFFFFFF0, "tEXt", {'a', 0, 'b'})},
        {"IDAT one byte longer than the rest", forge(8, "IDAT", Bytes(8 + 4 - 1, 0))},
        {"CRC cut off", forge(3, "tEXt", {'a', 0, 'b', 0, 0})},
    };
    // 33 bytes up to the end of IHDR, plus 4 length, 4 type and 3 data bytes, make 44.
    EXPECT_EQ(cases[0].png.size(), 44u);
    for (const Case& c : cases) {
        const auto result = decodePng(c.png);
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_NE(result.error().find("more than the data holds"), std::string::npos)
            << c.what << ": " << result.error();
    }
}

TEST_F(PngDamage, ChunksThatFitStillDecode) {
    const RgbaImage whole = decodePng(m_png).value();
    // A text chunk before the image data, and bytes after the end chunk that are no chunk.
    Bytes withText(m_png.begin(),
                   m_png.begin() + static_cast<std::ptrdiff_t>(chunkOffset(m_png, "IDAT") - 4));
    // A 3-byte tEXt chunk: keyword "a", a zero separator and text "b".
    const Bytes text = {0, 0, 0, 3, 't', 'E', 'X', 't', 'a', 0, 'b'};
    withText.insert(withText.end(), text.begin(), text.end());
    withText.resize(withText.size() + 4);
    // The CRC covers the type and data only, so it starts at text[4], past the length's four
    // bytes.
    putBigEndian(withText, withText.size() - 4, crc32(&text[4], text.size() - 4));
    withText.insert(withText.end(),
                    m_png.begin() + static_cast<std::ptrdiff_t>(chunkOffset(m_png, "IDAT") - 4),
                    m_png.end());
    Bytes trailing = m_png;
    // These bytes look like the start of a chunk claiming 0xFFFFFFFF bytes; accepting them shows
    // the length check stops at the end chunk.
    trailing.insert(trailing.end(), {0xFF, 0xFF, 0xFF, 0xFF, 'z', 'T'});
    for (const Bytes& png : {withText, trailing}) {
        const auto result = decodePng(png);
        ASSERT_TRUE(result.ok()) << result.error();
        EXPECT_EQ(result.value(), whole);
    }
}

TEST(PngInput, GarbageEmptyAndMissingResourcesAreRefused) {
    Bytes garbage(300);
    std::uint32_t seed = 12345;
    for (auto& byte : garbage) {
        // Pseudo-random bytes from a fixed seed give the same garbage every run; each byte is
        // taken from the higher bits of the state.
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(seed >> 16);
    }
    EXPECT_FALSE(decodePng(garbage).ok());
    EXPECT_FALSE(decodePng({}).ok());
    EXPECT_FALSE(decodePngResource("NoSuchPicture").ok());
}

} // namespace
} // namespace gm
