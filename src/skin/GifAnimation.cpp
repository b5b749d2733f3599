/*
 * Decodes a GIF held in memory into fully composed frames, using giflib with a callback that reads
 * from a span. decodeGif opens the file through MemoryReader, checks the logical screen size and
 * hands the open handle to GifDecoder, whose run walks the records in file order. A graphic
 * control extension is stored and applies only to the next image descriptor. Each image is drawn
 * row by row onto one shared canvas, the canvas is copied into the frame, and then the frame's
 * disposal is applied to the canvas for the next frame. Frame count and total composed bytes are
 * capped while decoding.
 */
#include "skin/GifAnimation.h"

#include "skin/EmbeddedResources.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <string>

namespace gm {
namespace {

using Result = PictureResult<GifAnimation>;

// Read position over the bytes giflib consumes; it never passes data.size(), since each read takes
// at most what remains.
struct MemoryReader {
    std::span<const std::uint8_t> data;
    std::size_t position = 0;
};

// giflib's input callback. Handing back fewer bytes than asked is how giflib learns that the
// data ended early; it then fails with D_GIF_ERR_READ_FAILED.
int readFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    // UserData is the MemoryReader that decodeGif passes to DGifOpen.
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    if (length <= 0)
        return 0;
    // Example: with 10 bytes left and 16 asked, count is 10, so giflib sees a short read.
    const std::size_t count =
        std::min(static_cast<std::size_t>(length), reader->data.size() - reader->position);
    std::memcpy(buffer, reader->data.data() + reader->position, count);
    reader->position += count;
    return static_cast<int>(count);
}

// Deleter that lets GifHandle close the file on every return path of decodeGif, failures included.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        // Closing frees everything giflib holds whatever it reports; a close error after a
        // complete read changes nothing about the frames we already have.
        static_cast<void>(DGifCloseFile(gif, &error));
    }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// GifErrorString may give no text for an unknown code, hence the fallback.
std::string giflibReason(int giflibError) {
    const char* reason = GifErrorString(giflibError);
    return std::string("GIF: ") + (reason != nullptr ? reason : "invalid data");
}

// The state between frames: no disposal, no delay and a transparent index that no palette index
// (0..255) takes, so drawRow draws every index.
GraphicsControlBlock noControl() {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.UserInputFlag = false;
    control.DelayTime = 0;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    return control;
}

// Code 0 and the reserved codes 4-7 all fall to Unspecified.
GifDisposal disposalOf(int mode) {
    switch (mode) {
    case DISPOSE_DO_NOT:
        return GifDisposal::Keep;
    case DISPOSE_BACKGROUND:
        return GifDisposal::RestoreBackground;
    case DISPOSE_PREVIOUS:
        return GifDisposal::RestorePrevious;
    default:
        return GifDisposal::Unspecified;
    }
}

// Interlaced frames store rows in four passes: every 8th row from 0, every 8th from 4, every
// 4th from 2, every 2nd from 1. Maps the index of a stored row to its row in the picture.
int interlacedRow(int storedIndex, int height) {
    constexpr std::array<int, 4> kStart{0, 4, 2, 1};
    constexpr std::array<int, 4> kStep{8, 8, 4, 2};
    for (std::size_t pass = 0; pass < kStart.size(); ++pass) {
        // Rows in this pass are start, start+step and so on below height. Example with height 10:
        // the passes hold 2, 1, 2 and 5 rows (0,8 / 4 / 2,6 / 1,3,5,7,9). Stored index 3 skips 2
        // rows and then 1 row, and lands on row 2 in pass three.
        const int rows = kStart[pass] < height ? (height - kStart[pass] - 1) / kStep[pass] + 1 : 0;
        if (storedIndex < rows)
            return kStart[pass] + storedIndex * kStep[pass];
        storedIndex -= rows;
    }
    return height; // past the picture: never reached for indices below height
}

// Draws one row of palette indices at (left, y) on the canvas, clipped to it.
void drawRow(RgbaImage& canvas, int left, int y, std::span<const GifPixelType> row,
             const ColorMapObject& colours, int transparentIndex) {
    // Rows that the frame rectangle places above or below the screen are dropped whole.
    if (y < 0 || y >= canvas.height)
        return;
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int x = left + static_cast<int>(i);
        // Once one column is past the right edge, all later ones are too, so the row ends.
        if (x >= canvas.width)
            break;
        const int index = row[i];
        // An index past the colour table has no colour: leave the pixel as it is.
        if (index == transparentIndex || index >= colours.ColorCount)
            continue;
        const GifColorType& colour = colours.Colors[index];
        const std::size_t at = canvas.offset(x, y);
        canvas.bytes[at] = colour.Red;
        canvas.bytes[at + 1] = colour.Green;
        canvas.bytes[at + 2] = colour.Blue;
        // A drawn pixel always gets full alpha, whatever its palette colour.
        canvas.bytes[at + 3] = 0xFF;
    }
}

// Sets every byte of each pixel to 0 over the rectangle, clipped at the right and bottom edges.
void clearRect(RgbaImage& canvas, int left, int top, int width, int height) {
    const int right = std::min(canvas.width, left + width);
    const int bottom = std::min(canvas.height, top + height);
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const std::size_t at = canvas.offset(x, y);
            std::fill_n(canvas.bytes.begin() + static_cast<std::ptrdiff_t>(at),
                        RgbaImage::kBytesPerPixel, std::uint8_t{0});
        }
    }
}

// Serves a single call of run: run consumes the records from giflib's current position, and
// m_animation is moved out at the end.
class GifDecoder {
public:
    GifDecoder(GifFileType& gif, int width, int height)
        : m_gif(gif), m_canvas(RgbaImage::blank(width, height)) {
        m_animation.width = width;
        m_animation.height = height;
    }

    // Stops at the trailer record. Any read error before it, a truncated file included, fails the
    // whole decode, so a partial animation is never returned.
    Result run() {
        for (;;) {
            GifRecordType type = UNDEFINED_RECORD_TYPE;
            if (DGifGetRecordType(&m_gif, &type) == GIF_ERROR)
                return Result::failure(giflibReason(m_gif.Error));
            if (type == TERMINATE_RECORD_TYPE)
                break;
            // Each reader returns an empty string on success, or else the reason for failure.
            const std::string error = type == IMAGE_DESC_RECORD_TYPE  ? readFrame()
                                      : type == EXTENSION_RECORD_TYPE ? readExtension()
                                                                      : "GIF: unexpected record";
            if (!error.empty())
                return Result::failure(error);
        }
        // A file with only extensions and a trailer fails here.
        if (m_animation.frames.empty())
            return Result::failure("GIF: no frames");
        return Result::success(std::move(m_animation));
    }

private:
    std::string readFrame() {
        // Fills m_gif.Image with this frame's descriptor; the pixel rows then follow through
        // DGifGetLine.
        if (DGifGetImageDesc(&m_gif) == GIF_ERROR)
            return giflibReason(m_gif.Error);
        const GifImageDesc& desc = m_gif.Image;
        // A local colour table takes precedence over the global one.
        const ColorMapObject* colours = desc.ColorMap != nullptr ? desc.ColorMap : m_gif.SColorMap;
        if (colours == nullptr || colours->Colors == nullptr)
            return "GIF: frame without a colour table";
        if (desc.Width <= 0 || desc.Height <= 0 ||
            std::size_t(desc.Width) * std::size_t(desc.Height) > kMaxDecodedPixels)
            return "GIF: frame of unusable size";
        // Counts the composed copy this frame will add, one full screen each. With a canvas of
        // 1,000,000 bytes, the limit of 2^28 bytes lets 268 frames through and fails the 269th.
        m_decodedBytes += m_canvas.bytes.size();
        if (m_animation.frames.size() >= kMaxGifFrames || m_decodedBytes > kMaxGifDecodedBytes)
            return "GIF: too many frames";

        GifFrame frame;
        // DelayTime counts hundredths of a second, so 5 becomes 50 ms.
        frame.delayMs = m_control.DelayTime * 10;
        frame.disposal = disposalOf(m_control.DisposalMode);
        frame.transparentIndex = m_control.TransparentColor;
        frame.left = desc.Left;
        frame.top = desc.Top;
        frame.width = desc.Width;
        frame.height = desc.Height;
        m_control = noControl(); // a control block applies to the next frame only

        // The snapshot is taken only when the frame must be undone afterwards, so the screen is
        // not copied for every frame.
        const RgbaImage before =
            frame.disposal == GifDisposal::RestorePrevious ? m_canvas : RgbaImage{};
        std::vector<GifPixelType> row(static_cast<std::size_t>(desc.Width));
        for (int i = 0; i < desc.Height; ++i) {
            // Rows arrive in stored order; for interlaced frames that is pass order, which the
            // next line maps to picture rows.
            if (DGifGetLine(&m_gif, row.data(), desc.Width) == GIF_ERROR)
                return giflibReason(m_gif.Error);
            const int y = desc.Interlace ? interlacedRow(i, desc.Height) : i;
            drawRow(m_canvas, desc.Left, desc.Top + y, row, *colours, frame.transparentIndex);
        }
        // The frame keeps the screen with its own pixels on it, before its disposal is applied.
        frame.image = m_canvas;

        // Disposal changes only the shared canvas, which becomes the starting point of the next
        // frame.
        if (frame.disposal == GifDisposal::RestoreBackground)
            clearRect(m_canvas, frame.left, frame.top, frame.width, frame.height);
        else if (frame.disposal == GifDisposal::RestorePrevious)
            m_canvas = before;
        m_animation.frames.push_back(std::move(frame));
        return {};
    }

    std::string readExtension() {
        int code = 0;
        GifByteType* block = nullptr;
        // giflib hands back the first sub-block, or null when there is none.
        if (DGifGetExtension(&m_gif, &code, &block) == GIF_ERROR)
            return giflibReason(m_gif.Error);
        // block[0] is the length of the sub-block, its bytes follow.
        bool looping = false;
        // The parsed control block waits in m_control until the next image descriptor uses it.
        if (block != nullptr && code == GRAPHICS_EXT_FUNC_CODE) {
            GraphicsControlBlock control = noControl();
            // A control block of the wrong length is ignored, as players do.
            if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_ERROR)
                m_control = control;
        } else if (block != nullptr && code == APPLICATION_EXT_FUNC_CODE && block[0] == 11) {
            // Only these two application identifiers enable reading the loop count below.
            looping = std::memcmp(block + 1, "NETSCAPE2.0", 11) == 0 ||
                      std::memcmp(block + 1, "ANIMEXTS1.0", 11) == 0;
        }
        // Every remaining sub-block must be consumed to reach the next record; giflib hands back
        // null after the last one.
        while (block != nullptr) {
            if (DGifGetExtensionNext(&m_gif, &block) == GIF_ERROR)
                return giflibReason(m_gif.Error);
            // Loop sub-block: 1, then the count as a 16-bit little-endian number.
            if (looping && block != nullptr && block[0] >= 3 && (block[1] & 0x07) == 1)
                m_animation.loopCount = block[2] | (block[3] << 8);
        }
        return {};
    }

    GifFileType& m_gif;
    GifAnimation m_animation;
    RgbaImage m_canvas;
    // Pending control block for the next frame; readFrame resets it after each frame.
    GraphicsControlBlock m_control = noControl();
    // Running total of composed frame bytes, checked against kMaxGifDecodedBytes.
    std::size_t m_decodedBytes = 0;
};

} // namespace

PictureResult<GifAnimation> decodeGif(std::span<const std::uint8_t> data) {
    // Empty input is refused before giflib is opened.
    if (data.empty())
        return Result::failure("GIF: no data");
    MemoryReader reader{data, 0};
    int error = 0;
    // On failure DGifOpen returns null and writes the reason code into error.
    const GifHandle gif(DGifOpen(&reader, readFromMemory, &error));
    if (!gif)
        return Result::failure(giflibReason(error));

    const int width = gif->SWidth;
    const int height = gif->SHeight;
    // The product is taken in size_t, so two large ints cannot overflow before the comparison.
    if (width <= 0 || height <= 0 || std::size_t(width) * std::size_t(height) > kMaxDecodedPixels)
        return Result::failure("GIF: screen of unusable size");
    // The decoder only borrows the handle, which stays open until this function returns.
    return GifDecoder(*gif, width, height).run();
}

PictureResult<GifAnimation> decodeGifResource(std::string_view name) {
    // Resource names match without regard to letter case.
    const auto bytes = findResource(name);
    if (!bytes)
        return Result::failure("no animation resource named '" + std::string(name) + "'");
    return decodeGif(*bytes);
}

} // namespace gm
