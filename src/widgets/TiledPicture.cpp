#include "widgets/TiledPicture.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace gm {

namespace {

// A tile's entry in `pixelsAt` when the tile is one colour.
constexpr std::size_t kFlat = std::numeric_limits<std::size_t>::max();

bool paintsNothing(QRgb colour) {
    return colour == 0; // premultiplied: transparent is all zero
}

} // namespace

struct TiledPicture::Tiles {
    QSize size;
    QImage::Format format = QImage::Format_RGB32;
    int columns = 0;
    int rows = 0;
    // Per tile, row by row: where its pixels start in `pixels`, or kFlat with its colour.
    std::vector<std::size_t> pixelsAt;
    std::vector<QRgb> colour;
    // The kept tiles' pixels, each tile's rows one after the other at the tile's own width.
    std::vector<QRgb> pixels;

    [[nodiscard]] QRect tileRect(int row, int column) const {
        const QRect tile(column * kTileSize, row * kTileSize, kTileSize, kTileSize);
        return tile & QRect(QPoint(0, 0), size);
    }
    [[nodiscard]] std::size_t index(int row, int column) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
               static_cast<std::size_t>(column);
    }
    [[nodiscard]] QImage tileImage(std::size_t index, const QRect& tile) const {
        return QImage(reinterpret_cast<const uchar*>(pixels.data() + pixelsAt[index]), tile.width(),
                      tile.height(), tile.width() * static_cast<int>(sizeof(QRgb)), format);
    }
};

TiledPicture::TiledPicture(const QImage& image) {
    if (image.isNull())
        return;
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    const QImage source = image.convertToFormat(format);
    auto tiles = std::make_shared<Tiles>();
    tiles->size = source.size();
    tiles->format = format;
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
            tiles->pixelsAt[index] = tiles->pixels.size();
            for (int y = tile.top(); y <= tile.bottom(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
                tiles->pixels.insert(tiles->pixels.end(), line + tile.left(),
                                     line + tile.right() + 1);
            }
        }
    }
    tiles->pixels.shrink_to_fit();
    m_tiles = std::move(tiles);
}

QSize TiledPicture::size() const {
    return m_tiles ? m_tiles->size : QSize();
}

std::size_t TiledPicture::pixelBytes() const {
    return m_tiles ? m_tiles->pixels.size() * sizeof(QRgb) : 0;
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
            if (tiles.pixelsAt[index] != kFlat) {
                const QRect part = tile & wanted;
                painter.drawImage(part.topLeft(), tiles.tileImage(index, tile),
                                  part.translated(-tile.topLeft()));
                ++column;
                continue;
            }
            // Flat neighbours of the same colour are filled together.
            const QRgb colour = tiles.colour[index];
            int end = column + 1;
            while (end <= lastColumn &&
                   tiles.pixelsAt[index + static_cast<std::size_t>(end - column)] == kFlat &&
                   tiles.colour[index + static_cast<std::size_t>(end - column)] == colour)
                ++end;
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
    QImage mask(tiles.size, QImage::Format_MonoLSB);
    mask.fill(0);
    const auto set = [&mask](int x, int y) {
        mask.scanLine(y)[x >> 3] |= static_cast<uchar>(1 << (x & 7));
    };
    for (int row = 0; row < tiles.rows; ++row) {
        for (int column = 0; column < tiles.columns; ++column) {
            const std::size_t index = tiles.index(row, column);
            const QRect tile = tiles.tileRect(row, column);
            const bool flat = tiles.pixelsAt[index] == kFlat;
            if (flat && tiles.colour[index] != colour)
                continue;
            const QRgb* pixel = flat ? nullptr : tiles.pixels.data() + tiles.pixelsAt[index];
            for (int y = tile.top(); y <= tile.bottom(); ++y) {
                for (int x = tile.left(); x <= tile.right(); ++x) {
                    if (flat || *pixel++ == colour)
                        set(x, y);
                }
            }
        }
    }
    return mask;
}

QImage TiledPicture::toImage() const {
    if (!m_tiles)
        return {};
    const Tiles& tiles = *m_tiles;
    QImage image(tiles.size, tiles.format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    paint(painter, image.rect());
    return image;
}

} // namespace gm
