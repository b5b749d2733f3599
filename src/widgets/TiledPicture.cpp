/*
 * Cuts a picture into 16-pixel square tiles and paints, rebuilds or masks the picture from them. A
 * flat tile that is opaque or wholly transparent is kept as one colour, and any other tile as its
 * pixels. The constructor and fromPacked both fill one immutable Tiles record: row-major tables
 * pixelsAt and colour, plus a pixel run that is owned or borrowed from packed bytes. pack writes
 * the record as little-endian words for fromPacked to check and read back, and every copy shares
 * the record.
 */
#include "widgets/TiledPicture.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace gm {

namespace {

// A tile's entry in `pixelsAt` when the tile is one colour.
constexpr std::size_t kFlat = std::numeric_limits<std::size_t>::max();

// A wholly transparent premultiplied pixel has all four channels zero, so this one comparison
// finds it. Both paint and the flat-tile rules rely on it.
bool paintsNothing(QRgb colour) {
    return colour == 0; // premultiplied: transparent is all zero
}

// The packed form. Every number is a 32-bit little-endian word:
//   the magic word, width, height, tile size, format, the number of kept pixels;
//   per tile, row by row: the index of its first kept pixel (or kFlatTile) and its colour;
//   the kept pixels.
namespace packed {
constexpr std::uint32_t kMagic = 0x31544D47; // "GMT1"
constexpr std::size_t kWordBytes = 4;
constexpr std::size_t kHeaderWords = 6;
constexpr std::size_t kWordsPerTile = 2;
constexpr std::uint32_t kFlatTile = 0xFFFFFFFF;
constexpr std::uint32_t kRgb32 = 0;
constexpr std::uint32_t kPremultipliedArgb32 = 1;
// QImage's limit on either side.
constexpr std::uint32_t kMaxSide = 32767;

void append(std::vector<std::uint8_t>& out, std::uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(word >> shift));
}

// Takes a word index, not a byte offset. fromPacked checks the span's total size before reading
// anything past the header.
std::uint32_t word(std::span<const std::uint8_t> bytes, std::size_t index) {
    const std::uint8_t* at = bytes.data() + index * kWordBytes;
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}
} // namespace packed

} // namespace

struct TiledPicture::Tiles {
    QSize size;
    QImage::Format format = QImage::Format_RGB32;
    int columns = 0;
    int rows = 0;
    // Per tile, row by row: where its pixels start in `pixels`, or kFlat with its colour.
    std::vector<std::size_t> pixelsAt;
    std::vector<QRgb> colour;
    // The kept tiles' pixels, each tile's rows one after the other at the tile's own width:
    // `ownPixels`, or packed bytes the picture was made from, which outlive it.
    const QRgb* pixels = nullptr;
    std::size_t pixelCount = 0;
    std::vector<QRgb> ownPixels;

    // Clips the nominal square to the picture. For example, in a 40-pixel-wide picture the third
    // column covers x 32 to 39, 8 pixels wide.
    [[nodiscard]] QRect tileRect(int row, int column) const {
        const QRect tile(column * kTileSize, row * kTileSize, kTileSize, kTileSize);
        return tile & QRect(QPoint(0, 0), size);
    }
    [[nodiscard]] std::size_t index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
               static_cast<std::size_t>(column);
    }
    // Calls visit(tile, colour, pixels) for every tile, row by row: a flat tile's pixels are
    // null, a kept tile's are its rows one after the other at the tile's width.
    template <typename Visit> void forEachTile(Visit visit) const {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const std::size_t at = index(row, column);
                visit(tileRect(row, column), colour[at],
                      pixelsAt[at] == kFlat ? nullptr : pixels + pixelsAt[at]);
            }
        }
    }
    [[nodiscard]] QImage tileImage(std::size_t index, const QRect& tile) const {
        // Wraps the kept pixels without copying them, so the image is valid only while the record
        // lives. The stride is the clipped tile width because kept rows are stored at that width.
        return QImage(reinterpret_cast<const uchar*>(pixels + pixelsAt[index]), tile.width(),
                      tile.height(), tile.width() * static_cast<int>(sizeof(QRgb)), format);
    }
};

TiledPicture::TiledPicture(const QImage& image) {
    if (image.isNull())
        return;
    // Alpha-less images become RGB32, so each of their pixels is opaque and any uniform tile can
    // be flat. The others are premultiplied, so a transparent pixel is exactly zero.
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage source = image.convertToFormat(format);
    auto tiles = std::make_shared<Tiles>();
    tiles->size = source.size();
    tiles->format = format;
    // Rounds up, so partial edge tiles count. A 100×50 picture gives 7 columns and 4 rows, 28
    // tiles.
    tiles->columns = (source.width() + kTileSize - 1) / kTileSize;
    tiles->rows = (source.height() + kTileSize - 1) / kTileSize;
    const auto count =
        static_cast<std::size_t>(tiles->columns) * static_cast<std::size_t>(tiles->rows);
    tiles->pixelsAt.assign(count, kFlat);
    tiles->colour.assign(count, 0);
    for (int row = 0; row < tiles->rows; ++row) {
        for (int column = 0; column < tiles->columns; ++column) {
            const QRect tile = tiles->tileRect(row, column);
            const std::size_t index = tiles->index(row, column);
            const QRgb first =
                reinterpret_cast<const QRgb*>(source.constScanLine(tile.top()))[tile.left()];
            // A uniform but half-transparent tile is kept as pixels, because fromPacked accepts
            // only opaque or zero flat colours.
            bool flat = qAlpha(first) == 0xFF || paintsNothing(first);
            for (int y = tile.top(); flat && y <= tile.bottom(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
                flat = std::all_of(line + tile.left(), line + tile.right() + 1,
                                   [first](QRgb pixel) { return pixel == first; });
            }
            if (flat) {
                tiles->colour[index] = first;
                continue;
            }
            // The tile's rows are appended at its clipped width, so the tile's offset is the
            // length of the run before them.
            tiles->pixelsAt[index] = tiles->ownPixels.size();
            for (int y = tile.top(); y <= tile.bottom(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
                tiles->ownPixels.insert(tiles->ownPixels.end(), line + tile.left(),
                                        line + tile.right() + 1);
            }
        }
    }
    tiles->ownPixels.shrink_to_fit();
    // ownPixels is not changed after this point, so the borrowed pointer stays valid.
    tiles->pixels = tiles->ownPixels.data();
    tiles->pixelCount = tiles->ownPixels.size();
    m_tiles = std::move(tiles);
}

QSize TiledPicture::size() const {
    return m_tiles ? m_tiles->size : QSize();
}

std::size_t TiledPicture::pixelBytes() const {
    return m_tiles ? m_tiles->pixelCount * sizeof(QRgb) : 0;
}

void TiledPicture::paint(QPainter& painter, const QRect& area) const {
    if (!m_tiles)
        return;
    const Tiles& tiles = *m_tiles;
    const QRect wanted = area & QRect(QPoint(0, 0), tiles.size);
    if (wanted.isEmpty())
        return;
    const int lastColumn = wanted.right() / kTileSize;
    for (int row = wanted.top() / kTileSize; row <= wanted.bottom() / kTileSize; ++row) {
        int column = wanted.left() / kTileSize;
        while (column <= lastColumn) {
            const std::size_t index = tiles.index(row, column);
            const QRect tile = tiles.tileRect(row, column);
            // A kept tile is drawn as an image of its own pixels. part is in picture coordinates,
            // and shifting it by the tile's corner gives the source rectangle inside that tile.
            if (tiles.pixelsAt[index] != kFlat) {
                const QRect part = tile & wanted;
                painter.drawImage(part.topLeft(), tiles.tileImage(index, tile),
                                  part.translated(-tile.topLeft()));
                ++column;
                continue;
            }
            // Flat neighbours of the same colour are filled together.
            const QRgb colour = tiles.colour[index];
            // end walks right while the neighbours are flat with the same colour. For example, red
            // flat tiles at columns 2 to 4 and a kept tile at 5 give end 5, so one fill covers
            // columns 2 to 4.
            int end = column + 1;
            while (end <= lastColumn &&
                   tiles.pixelsAt[index + static_cast<std::size_t>(end - column)] == kFlat &&
                   tiles.colour[index + static_cast<std::size_t>(end - column)] == colour)
                ++end;
            // A zero colour would draw nothing under the default composition, so those runs are
            // skipped.
            if (!paintsNothing(colour)) {
                const QRect run(tile.topLeft(), tiles.tileRect(row, end - 1).bottomRight());
                painter.fillRect(run & wanted, QColor::fromRgba(colour));
            }
            column = end;
        }
    }
}

QImage TiledPicture::maskOfColour(QRgb colour) const {
    if (!m_tiles)
        return {};
    const Tiles& tiles = *m_tiles;
    // Bits are set least significant first in each byte, as Format_MonoLSB stores them. A flat
    // tile of another colour is skipped whole, and a matching flat tile sets every bit. A kept
    // tile's pointer steps through its pixels in the same row-by-row order as x and y.
    QImage mask(tiles.size, QImage::Format_MonoLSB);
    mask.fill(0);
    const auto set = [&mask](int x, int y) {
        mask.scanLine(y)[x >> 3] |= static_cast<uchar>(1 << (x & 7));
    };
    tiles.forEachTile([&](const QRect& tile, QRgb flatColour, const QRgb* pixel) {
        const bool flat = pixel == nullptr;
        if (flat && flatColour != colour)
            return;
        for (int y = tile.top(); y <= tile.bottom(); ++y) {
            for (int x = tile.left(); x <= tile.right(); ++x) {
                if (flat || *pixel++ == colour)
                    set(x, y);
            }
        }
    });
    return mask;
}

QImage TiledPicture::toImage() const {
    if (!m_tiles)
        return {};
    // Copied tile by tile: no painter, which would set up a paint engine for a small picture.
    const Tiles& tiles = *m_tiles;
    // The tiles cover the whole size, so each pixel is written below and the new image needs no
    // fill.
    QImage image(tiles.size, tiles.format);
    tiles.forEachTile([&image](const QRect& tile, QRgb colour, const QRgb* pixel) {
        for (int y = tile.top(); y <= tile.bottom(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y)) + tile.left();
            if (pixel == nullptr) {
                std::fill_n(line, tile.width(), colour);
            } else {
                std::copy_n(pixel, tile.width(), line);
                pixel += tile.width();
            }
        }
    });
    return image;
}

std::vector<std::uint8_t> TiledPicture::pack() const {
    if (!m_tiles)
        return {};
    const Tiles& tiles = *m_tiles;
    std::vector<std::uint8_t> out;
    // Reserves the exact size. For a 100×50 picture with 10 full kept tiles, that is 4 × (6 + 2 ×
    // 28 + 2560) bytes.
    out.reserve(
        packed::kWordBytes *
        (packed::kHeaderWords + packed::kWordsPerTile * tiles.pixelsAt.size() + tiles.pixelCount));
    packed::append(out, packed::kMagic);
    packed::append(out, static_cast<std::uint32_t>(tiles.size.width()));
    packed::append(out, static_cast<std::uint32_t>(tiles.size.height()));
    packed::append(out, kTileSize);
    packed::append(out, tiles.format == QImage::Format_RGB32 ? packed::kRgb32
                                                             : packed::kPremultipliedArgb32);
    packed::append(out, static_cast<std::uint32_t>(tiles.pixelCount));
    for (std::size_t index = 0; index < tiles.pixelsAt.size(); ++index) {
        const bool flat = tiles.pixelsAt[index] == kFlat;
        packed::append(out, flat ? packed::kFlatTile
                                 : static_cast<std::uint32_t>(tiles.pixelsAt[index]));
        // For a kept tile this is the 0 the constructor left, and fromPacked stores it without
        // using it.
        packed::append(out, tiles.colour[index]);
    }
    for (std::size_t i = 0; i < tiles.pixelCount; ++i)
        packed::append(out, tiles.pixels[i]);
    return out;
}

TiledPicture TiledPicture::fromPacked(std::span<const std::uint8_t> bytes) {
    using namespace packed;
    // The header words are read only once six whole words are known to exist. A different tile
    // size is refused, because the tile table's layout depends on it.
    if (bytes.size() < kHeaderWords * kWordBytes || bytes.size() % kWordBytes != 0 ||
        word(bytes, 0) != kMagic || word(bytes, 3) != kTileSize)
        return {};
    const std::uint32_t width = word(bytes, 1);
    const std::uint32_t height = word(bytes, 2);
    const std::uint32_t format = word(bytes, 4);
    const std::size_t kept = word(bytes, 5);
    // Zero or oversized sides and unknown formats are refused before anything is allocated from
    // them.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        (format != kRgb32 && format != kPremultipliedArgb32))
        return {};

    auto tiles = std::make_shared<Tiles>();
    tiles->size = QSize(static_cast<int>(width), static_cast<int>(height));
    tiles->format = format == kRgb32 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    tiles->columns = (tiles->size.width() + kTileSize - 1) / kTileSize;
    tiles->rows = (tiles->size.height() + kTileSize - 1) / kTileSize;
    const std::size_t count =
        static_cast<std::size_t>(tiles->columns) * static_cast<std::size_t>(tiles->rows);
    const std::size_t pixelsFrom = kHeaderWords + kWordsPerTile * count;
    // The size must match exactly: the header, two words per tile, then `kept` pixel words. For
    // example, a 20×20 picture with 4 tiles and no kept pixels is exactly 14 words, 56 bytes.
    if (bytes.size() / kWordBytes != pixelsFrom + kept)
        return {};

    tiles->pixelsAt.resize(count);
    tiles->colour.resize(count);
    for (int row = 0; row < tiles->rows; ++row) {
        for (int column = 0; column < tiles->columns; ++column) {
            const std::size_t index = tiles->index(row, column);
            const std::uint32_t first = word(bytes, kHeaderWords + kWordsPerTile * index);
            const QRgb colour = word(bytes, kHeaderWords + kWordsPerTile * index + 1);
            tiles->colour[index] = colour;
            if (first == kFlatTile) {
                // As the tiles are cut: one opaque colour, or nothing.
                if (qAlpha(colour) != 0xFF && !paintsNothing(colour))
                    return {};
                tiles->pixelsAt[index] = kFlat;
                continue;
            }
            const QRect tile = tiles->tileRect(row, column);
            const auto area = static_cast<std::size_t>(tile.width() * tile.height());
            // The tile's run must lie inside the kept pixels. The check compares with kept - first
            // so the sum cannot wrap. For example, with kept 300 and first 256, a full tile of 256
            // fails because 256 > 44.
            if (first > kept || area > kept - first)
                return {};
            tiles->pixelsAt[index] = first;
        }
    }

    const std::uint8_t* pixels = bytes.data() + pixelsFrom * kWordBytes;
    tiles->pixelCount = kept;
    // The bytes are borrowed in place only when the little-endian words are already native QRgb
    // values at an aligned address; otherwise each word is decoded into ownPixels. Borrowing ties
    // the picture's life to the bytes.
    if (std::endian::native == std::endian::little &&
        reinterpret_cast<std::uintptr_t>(pixels) % alignof(QRgb) == 0) {
        tiles->pixels = reinterpret_cast<const QRgb*>(pixels);
    } else {
        tiles->ownPixels.resize(kept);
        for (std::size_t i = 0; i < kept; ++i)
            tiles->ownPixels[i] = word(bytes, pixelsFrom + i);
        tiles->pixels = tiles->ownPixels.data();
    }
    TiledPicture picture;
    picture.m_tiles = std::move(tiles);
    return picture;
}

} // namespace gm
