#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QPainter;

namespace gm {

// A picture kept as square tiles: a tile of one opaque colour is kept as that colour, a wholly
// transparent one as nothing, the others as their pixels. The skin's backgrounds and page
// pictures are mostly flat, so they take a fifth to a half of a pixmap's memory and paint as
// fast: flat tiles are filled, the others copied. Copies share the tiles.
class TiledPicture {
public:
    static constexpr int kTileSize = 16;

    TiledPicture() = default;
    // Kept as RGB32 when the image has no alpha channel, else as premultiplied ARGB32.
    explicit TiledPicture(const QImage& image);

    [[nodiscard]] bool isNull() const { return !m_tiles; }
    [[nodiscard]] QSize size() const;
    // Paints the part of the picture inside `area` in its place, the picture's top left corner
    // at the painter's origin, as drawImage() would with the painter's default composition.
    void paint(QPainter& painter, const QRect& area) const;
    // The whole picture, pixel for pixel as it was given (in the kept format).
    [[nodiscard]] QImage toImage() const;
    // toImage().createMaskFromColor(colour, Qt::MaskInColor), made from the tiles without the
    // whole picture.
    [[nodiscard]] QImage maskOfColour(QRgb colour) const;
    // The tiles as bytes a build step can embed in the program, for fromPacked.
    [[nodiscard]] std::vector<std::uint8_t> pack() const;
    // The picture pack() gave, or a null one when `packed` is not such bytes (checked whole:
    // sizes, table and every tile's pixels). The kept pixels are read where they lie when the
    // bytes are aligned for them, so those bytes must outlive every copy of the picture:
    // embedded data does.
    [[nodiscard]] static TiledPicture fromPacked(std::span<const std::uint8_t> packed);
    // Whether another copy shares the tiles.
    [[nodiscard]] bool isShared() const { return m_tiles.use_count() > 1; }
    [[nodiscard]] bool sharesTilesWith(const TiledPicture& other) const {
        return m_tiles == other.m_tiles;
    }
    // The bytes the kept pixels take.
    [[nodiscard]] std::size_t pixelBytes() const;

private:
    struct Tiles;
    std::shared_ptr<const Tiles> m_tiles;
};

} // namespace gm
