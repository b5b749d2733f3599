/*
 * Tests decodeGif on GIF89a files built with giflib's encoder. encodeGif writes the screen, an
 * optional loop block, and for each FrameSpec a graphics-control extension plus an image. picture
 * turns each decoded frame into letter rows for comparison. Other cases feed hand-written bytes:
 * every truncation, bit flips at every byte, a frame with no colour table, and headers claiming
 * sizes beyond kMaxDecodedPixels.
 */
#include "skin/GifAnimation.h"

#include <cstdint>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace gm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One frame's rectangle on the screen, its palette indices and its graphics-control fields. By
// default disposal is unspecified, there is no delay and no transparent index, and the frame is
// not interlaced.
struct FrameSpec {
    int left;
    int top;
    int width;
    int height;
    Bytes indices; // in the order they are stored (interlaced frames: pass order)
    int disposal = DISPOSAL_UNSPECIFIED;
    int delayCs = 0;
    int transparent = NO_TRANSPARENT_COLOR;
    bool interlace = false;
};

// giflib's write callback appends each chunk to the Bytes passed as user data to EGifOpen. It
// reports the full length as written, so encoding goes on.
int appendToBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Writes a GIF89a with a global colour table (its size a power of two) through giflib.
Bytes encodeGif(int width, int height, const std::vector<GifColorType>& palette,
                std::optional<int> loopCount, const std::vector<FrameSpec>& frames) {
    Bytes out;
    int error = 0;
    // Everything giflib writes lands in out through appendToBytes, and error receives the failure
    // code if opening fails.
    GifFileType* gif = EGifOpen(&out, appendToBytes, &error);
    EXPECT_NE(gif, nullptr);
    // Without a handle nothing can be written, so the empty output is returned once the
    // expectation has recorded the failure.
    if (gif == nullptr)
        return out;
    // Passing true selects the GIF89a signature, which the extension blocks below require.
    EGifSetGifVersion(gif, true);
    ColorMapObject* colours = GifMakeMapObject(static_cast<int>(palette.size()), palette.data());
    // Colour resolution 8 and background index 0 are used. The palette size must be a power of two
    // for the colour map.
    EXPECT_EQ(EGifPutScreenDesc(gif, width, height, 8, 0, colours), GIF_OK);
    GifFreeMapObject(colours);
    if (loopCount) {
        // The loop count goes little-endian after sub-block id 1. For example 3 gives {1, 3, 0}
        // and 0 gives {1, 0, 0}, which the decoder reports as looping forever.
        const GifByteType loop[] = {1, static_cast<GifByteType>(*loopCount & 0xFF),
                                    static_cast<GifByteType>(*loopCount >> 8)};
        EXPECT_EQ(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), GIF_OK);
        // The 11-byte application identifier comes first, then the 3-byte loop sub-block and the
        // trailer.
        EXPECT_EQ(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), GIF_OK);
        EXPECT_EQ(EGifPutExtensionBlock(gif, 3, loop), GIF_OK);
        EXPECT_EQ(EGifPutExtensionTrailer(gif), GIF_OK);
    }
    for (FrameSpec frame : frames) {
        // The fields are disposal, the user-input flag (off), the delay in hundredths of a second
        // and the transparent index.
        GraphicsControlBlock control{frame.disposal, false, frame.delayCs, frame.transparent};
        GifByteType extension[4];
        // Packs the control block into the 4-byte extension body and returns how many bytes it
        // used.
        const auto length = EGifGCBToExtension(&control, extension);
        EXPECT_EQ(
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
            GIF_OK);
        // A null colour map makes each frame use the global table written with the screen
        // descriptor.
        EXPECT_EQ(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height,
                                   frame.interlace, nullptr),
                  GIF_OK);
        // Writes the whole frame as one call of width × height indices, in stored order.
        EXPECT_EQ(EGifPutLine(gif, frame.indices.data(), static_cast<int>(frame.indices.size())),
                  GIF_OK);
    }
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    return out;
}

// Palette: 0 black, 1 red, 2 green, 3 blue.
const std::vector<GifColorType> kPalette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};

// A picture as one string per row: R, G, B, K (black) for opaque pixels, "." for transparent
// ones, "?" for anything else.
std::vector<std::string> picture(const RgbaImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height; ++y) {
        std::string row;
        for (int x = 0; x < image.width; ++x) {
            // Each pixel comes back as red, green, blue and alpha components.
            const auto [r, g, b, a] = image.pixel(x, y);
            const auto is = [&](int red, int green, int blue) {
                return a == 255 && r == red && g == green && b == blue;
            };
            // Transparent pixels are expected to be all zero, so one with leftover colour under
            // alpha 0 shows as '?'.
            row += a == 0 && r == 0 && g == 0 && b == 0 ? '.'
                   : is(255, 0, 0)                      ? 'R'
                   : is(0, 255, 0)                      ? 'G'
                   : is(0, 0, 255)                      ? 'B'
                   : is(0, 0, 0)                        ? 'K'
                                                        : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Four frames on a 4 x 2 screen exercising each disposal and transparency:
// 1 paints everything red and is kept; 2 paints (1,0) green through a transparent pixel at (2,0)
// and is then undone; 3 paints (0,1) blue and is then cleared; 4 paints (3,1) green.
Bytes fourFrameGif(std::optional<int> loopCount = 0) {
    // Frame 2's indices {2, 0} with transparent index 0 put green at (1,0) and let red show
    // through at (2,0). The delays 20, 5 and 7 are in hundredths of a second.
    return encodeGif(4, 2, kPalette, loopCount,
                     {{0, 0, 4, 2, Bytes(8, 1), DISPOSE_DO_NOT, 20},
                      {1, 0, 2, 1, {2, 0}, DISPOSE_PREVIOUS, 5, 0},
                      {0, 1, 1, 1, {3}, DISPOSE_BACKGROUND, 0},
                      {3, 1, 1, 1, {2}, DISPOSAL_UNSPECIFIED, 7}});
}

TEST(GifAnimation, FramesAreComposedWithDisposalAndTransparency) {
    const auto result = decodeGif(fourFrameGif());
    ASSERT_TRUE(result.ok()) << result.error();
    const GifAnimation& animation = result.value();
    EXPECT_EQ(animation.width, 4);
    EXPECT_EQ(animation.height, 2);

    struct Expected {
        std::vector<std::string> picture;
        int delayMs;
        GifDisposal disposal;
        int transparentIndex;
    };
    // Frame 3 is drawn over frame 1's picture because frame 2 was restored. Frame 4 shows '.' at
    // (0,1) because frame 3's area was cleared to transparent, not black. Delays become
    // milliseconds: 20 to 200, 5 to 50, 7 to 70. A frame with no transparent index reports -1.
    const std::vector<Expected> expected = {
        {{"RRRR", "RRRR"}, 200, GifDisposal::Keep, -1},
        {{"RGRR", "RRRR"}, 50, GifDisposal::RestorePrevious, 0},
        {{"RRRR", "BRRR"}, 0, GifDisposal::RestoreBackground, -1},
        {{"RRRR", ".RRG"}, 70, GifDisposal::Unspecified, -1},
    };
    ASSERT_EQ(animation.frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const GifFrame& frame = animation.frames[i];
        EXPECT_EQ(picture(frame.image), expected[i].picture) << "frame " << i;
        EXPECT_EQ(frame.delayMs, expected[i].delayMs) << "frame " << i;
        EXPECT_EQ(frame.disposal, expected[i].disposal) << "frame " << i;
        EXPECT_EQ(frame.transparentIndex, expected[i].transparentIndex) << "frame " << i;
    }
    // The image covers the whole 4 × 2 screen, but the frame still records its own rectangle: left
    // 1, width 2.
    EXPECT_EQ(animation.frames[1].left, 1);
    EXPECT_EQ(animation.frames[1].width, 2);
}

TEST(GifAnimation, LoopCountComesFromTheNetscapeBlock) {
    struct Case {
        std::optional<int> stored;
        bool forever;
    };
    // Without a block the count is empty and play does not repeat forever. A stored 0 means
    // forever, and 3 means a finite count.
    for (const Case& c : {Case{std::nullopt, false}, Case{0, true}, Case{3, false}}) {
        const auto result = decodeGif(fourFrameGif(c.stored));
        ASSERT_TRUE(result.ok()) << result.error();
        EXPECT_EQ(result.value().loopCount, c.stored);
        EXPECT_EQ(result.value().loopsForever(), c.forever);
    }
}

TEST(GifAnimation, InterlacedRowsLandInPictureOrder) {
    // Ten rows of one pixel; row y has colour y. Interlaced storage order: rows 0, 8 (pass 1),
    // 4 (pass 2), 2, 6 (pass 3), 1, 3, 5, 7, 9 (pass 4).
    std::vector<GifColorType> palette(16);
    // Entry i has red i × 10, so after reordering row y must read y × 10. Sixteen entries keep the
    // table a power of two for ten colours.
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<GifByteType>(i * 10), 0, 0};
    // The decoder must put these back into picture rows 0 to 9.
    const Bytes stored = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
    const auto result = decodeGif(
        encodeGif(1, 10, palette, std::nullopt,
                  {{0, 0, 1, 10, stored, DISPOSAL_UNSPECIFIED, 0, NO_TRANSPARENT_COLOR, true}}));
    ASSERT_TRUE(result.ok()) << result.error();
    const RgbaImage& image = result.value().frames.at(0).image;
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(image.pixel(0, y)[0], y * 10) << "row " << y;
}

TEST(GifAnimation, EveryTruncationIsRefused) {
    const Bytes whole = fourFrameGif();
    ASSERT_TRUE(decodeGif(whole).ok());
    // Every prefix from 0 bytes up to one byte short is tried, so each header, extension and data
    // boundary gets cut once.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const auto result = decodeGif(std::span(whole).first(size));
        EXPECT_FALSE(result.ok()) << "prefix of " << size << " bytes";
        // Even a failed result must give an animation with no frames, so callers reading value()
        // after a failure see nothing half built.
        EXPECT_TRUE(result.value().frames.empty()) << "prefix of " << size << " bytes";
    }
}

TEST(GifAnimation, DamagedBytesNeverBreakTheDecoder) {
    // Whatever a damaged byte does, the decoder returns, and a success is well formed.
    const Bytes whole = fourFrameGif();
    for (std::size_t at = 0; at < whole.size(); ++at) {
        // Each byte in turn gets its lowest bit, its top bit or all bits flipped.
        for (const int flip : {0x01, 0x80, 0xFF}) {
            Bytes damaged = whole;
            damaged[at] = static_cast<std::uint8_t>(damaged[at] ^ flip);
            const auto result = decodeGif(damaged);
            if (!result.ok())
                continue;
            const GifAnimation& animation = result.value();
            // A success must hold at least one frame. Each frame must cover the full screen width
            // and have exactly stride × height bytes.
            ASSERT_FALSE(animation.frames.empty());
            for (const GifFrame& frame : animation.frames) {
                EXPECT_EQ(frame.image.width, animation.width);
                EXPECT_EQ(frame.image.bytes.size(),
                          frame.image.stride * static_cast<std::size_t>(animation.height));
            }
        }
    }
}

TEST(GifAnimation, FrameNeedsAColourTable) {
    // One pixel of index 0, written by hand: 3-bit codes clear (4), 0, end (5).
    const auto gif = [](bool globalTable) {
        // The signature is followed by a 1 × 1 screen, with width and height each little-endian.
        Bytes bytes = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0};
        bytes.push_back(globalTable ? 0x80 : 0x00); // one table of two entries, or none
        // Background index and aspect ratio are zero.
        bytes.insert(bytes.end(), {0, 0});
        if (globalTable)
            bytes.insert(bytes.end(), {10, 20, 30, 40, 50, 60});
        // The image descriptor places a 1 × 1 frame at (0,0), with no local table and no
        // interlace.
        bytes.insert(bytes.end(), {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x00});
        // Minimum code size 2, a two-byte data sub-block, the zero terminator and the 0x3B
        // trailer.
        bytes.insert(bytes.end(), {2, 2, 0x44, 0x01, 0, 0x3B});
        return bytes;
    };
    const auto withTable = decodeGif(gif(true));
    ASSERT_TRUE(withTable.ok()) << withTable.error();
    // Index 0 takes the first table entry and comes out fully opaque.
    EXPECT_EQ(withTable.value().frames.at(0).image.pixel(0, 0),
              (std::array<std::uint8_t, 4>{10, 20, 30, 255}));
    const auto withoutTable = decodeGif(gif(false));
    EXPECT_FALSE(withoutTable.ok());
    // The refusal must name the missing colour table in its error text.
    EXPECT_NE(withoutTable.error().find("colour table"), std::string::npos);
}

// Sizes are checked before anything is allocated for them: a few bytes claiming a huge screen or
// frame are refused, whatever data follows.
TEST(GifAnimation, SizesBeyondTheLimitsAreRefusedBeforeDecoding) {
    // Builds the same one-pixel file as above, but with any screen and frame sizes written into
    // the headers.
    const auto gif = [](int screenWidth, int screenHeight, int frameWidth, int frameHeight) {
        const auto le16 = [](int value) {
            // For example 65535 becomes {0xFF, 0xFF} and 4097 becomes {0x01, 0x10}.
            return Bytes{static_cast<std::uint8_t>(value & 0xFF),
                         static_cast<std::uint8_t>(value >> 8)};
        };
        Bytes bytes = {'G', 'I', 'F', '8', '9', 'a'};
        for (const int value : {screenWidth, screenHeight}) {
            const Bytes field = le16(value);
            bytes.insert(bytes.end(), field.begin(), field.end());
        }
        bytes.insert(bytes.end(), {0x80, 0, 0, 10, 20, 30, 40, 50, 60}); // two colours
        bytes.insert(bytes.end(), {0x2C, 0, 0, 0, 0});
        for (const int value : {frameWidth, frameHeight}) {
            const Bytes field = le16(value);
            bytes.insert(bytes.end(), field.begin(), field.end());
        }
        bytes.insert(bytes.end(), {0x00, 2, 2, 0x44, 0x01, 0, 0x3B});
        return bytes;
    };
    struct Case {
        const char* what;
        Bytes gif;
        const char* reason;
    };
    // 4096 × 4097 = 16,781,312 pixels, exactly one 4096-pixel row over the 16,777,216 limit. A
    // zero width or height is refused too.
    const Case cases[] = {
        {"screen of 65535 x 65535", gif(65535, 65535, 1, 1), "screen of unusable size"},
        {"screen one row over the pixel limit", gif(4096, 4097, 1, 1), "screen of unusable size"},
        {"empty screen", gif(0, 1, 1, 1), "screen of unusable size"},
        {"frame of 65535 x 65535", gif(1, 1, 65535, 65535), "frame of unusable size"},
        {"empty frame", gif(1, 1, 1, 0), "frame of unusable size"},
    };
    // Ties the "one row over" case to the real limit, so changing the constant breaks the build
    // here.
    static_assert(std::size_t{4096} * 4096 == kMaxDecodedPixels);
    for (const Case& c : cases) {
        const auto result = decodeGif(c.gif);
        EXPECT_FALSE(result.ok()) << c.what;
        EXPECT_NE(result.error().find(c.reason), std::string::npos)
            << c.what << ": " << result.error();
    }
    // The same bytes at 1 × 1 decode, so the failures above come from the sizes alone.
    ASSERT_TRUE(decodeGif(gif(1, 1, 1, 1)).ok()) << "the same bytes at a usable size decode";
}

TEST(GifAnimation, GarbageAndMissingResourcesAreRefused) {
    Bytes garbage = {'G', 'I', 'F', '8', '9', 'a'};
    garbage.resize(64, 0xFF);
    EXPECT_FALSE(decodeGif(garbage).ok());
    EXPECT_FALSE(decodeGif({}).ok());
    // Neither empty input nor an unknown resource name may succeed.
    EXPECT_FALSE(decodeGifResource("NoSuchAnimation").ok());
}

} // namespace
} // namespace gm
