/*
 * Tests TiledPicture, which splits a picture into kTileSize squares and keeps one colour for each
 * flat tile and pixels only for the rest. Painting, masking and toImage() must match what Qt gives
 * for the whole picture. pack() writes a fixed layout of little-endian words that fromPacked()
 * reads back, refusing any byte run pack() did not give. The pictures come from mixedPicture(),
 * which has each kind of tile, or from the skin's background resource.
 */
#include "widgets/TiledPicture.h"

#include "widgets/SkinImages.h"

#include <QPainter>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace gm {
namespace {

// What painting the picture as a pixmap gives over `under`, inside `area` only.
QImage paintedAsPixmap(const QImage& picture, const QImage& under, const QRect& area) {
    // The canvas is a copy, so each case paints over the same background.
    QImage canvas = under;
    QPainter painter(&canvas);
    painter.setClipRect(area);
    painter.drawPixmap(0, 0, QPixmap::fromImage(picture));
    return canvas;
}

QImage paintedAsTiles(const TiledPicture& picture, const QImage& under, const QRect& area) {
    QImage canvas = under;
    QPainter painter(&canvas);
    picture.paint(painter, area);
    return canvas;
}

// A picture with flat tiles of several colours side by side, a transparent stretch, a tile with
// one odd pixel, translucent pixels and edge tiles cut short.
QImage mixedPicture() {
    const int tile = TiledPicture::kTileSize;
    // 5 full tile columns plus a 7-pixel one, and 3 full rows plus a 3-pixel one: 6 x 4 = 24
    // tiles, the edge ones short.
    QImage image(5 * tile + 7, 3 * tile + 3, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 255));
    for (int y = 0; y < tile; ++y) {
        for (int x = 2 * tile; x < 4 * tile; ++x)
            image.setPixel(x, y, qRgba(200, 100, 0, 255));
        // The transparent stretch covers the top row's last two tile columns, the short one
        // included.
        for (int x = 4 * tile; x < image.width(); ++x)
            image.setPixel(x, y, 0); // transparent
    }
    // The odd pixel sits in tile (1, 1).
    image.setPixel(tile + 3, tile + 5, qRgba(1, 2, 3, 255));
    // Half-transparent white runs across the first tile column, one row into tile row 2, so that
    // tile keeps its pixels.
    for (int x = 0; x < tile; ++x)
        image.setPixel(x, 2 * tile + 1, qRgba(255, 255, 255, 128));
    return image;
}

struct PaintCase {
    const char* what;
    QRect area;
};

TEST(TiledPicture, PaintsWhatThePixmapPaintsInAnyAreaOverAnyBackground) {
    const int tile = TiledPicture::kTileSize;
    const QImage picture = mixedPicture();
    const TiledPicture tiled(picture);
    ASSERT_EQ(tiled.size(), picture.size());
    // The background is 10 pixels larger than the picture so areas can reach past it. Its pattern
    // differs from pixel to pixel, so paint landing where it should not shows up.
    QImage under(picture.width() + 10, picture.height() + 10, QImage::Format_RGB32);
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x)
            under.setPixel(x, y, qRgb(x * 3, y * 5, (x ^ y) & 0xFF));
    // Areas inside one tile, across flat and kept tiles, over the short edge tiles and past the
    // picture's right edge, plus the empty rect, which must paint nothing.
    const PaintCase cases[] = {
        {"everything", under.rect()},
        {"within one tile", QRect(tile + 2, tile + 2, 5, 5)},
        {"across tiles of each kind", QRect(tile - 3, 3, 3 * tile, 2 * tile + 4)},
        {"the short edge tiles", QRect(4 * tile, 2 * tile, tile + 7, tile + 3)},
        {"beyond the picture", QRect(picture.width() - 2, 0, 20, 20)},
        {"nothing", QRect()},
    };
    for (const PaintCase& c : cases) {
        EXPECT_EQ(paintedAsTiles(tiled, under, c.area), paintedAsPixmap(picture, under, c.area))
            << c.what;
    }
}

TEST(TiledPicture, GivesBackThePictureAndKeepsOnlyTheTilesThatAreNotFlat) {
    const QImage picture = mixedPicture();
    const TiledPicture tiled(picture);
    // A picture with alpha comes back premultiplied.
    EXPECT_EQ(tiled.toImage(), picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // The odd pixel's tile and the translucent row's tile are kept, nothing else.
    const int tile = TiledPicture::kTileSize;
    // Only tile (1, 1) with the odd pixel and tile (0, 2) with the translucent row keep pixels,
    // kTileSize² words each; all other tiles are flat, the transparent ones included.
    EXPECT_EQ(tiled.pixelBytes(), 2u * tile * tile * sizeof(QRgb));

    EXPECT_TRUE(TiledPicture(QImage()).isNull());
    EXPECT_TRUE(TiledPicture().toImage().isNull());
}

TEST(TiledPicture, MasksAColourAsTheWholePictureWould) {
    const QImage background = skinImage("L1_BackGround");
    const QRgb key = 0xFF800000; // the window's colour key
    const QRgb flatColour = qRgba(10, 20, 30, 255);
    const QRgb oddPixel = qRgba(1, 2, 3, 255);
    struct MaskCase {
        const char* what;
        QImage picture;
        QRgb colour;
    };
    // A flat tile's colour, one pixel inside a kept tile, a colour the picture lacks, and the real
    // background's key.
    const MaskCase cases[] = {
        {"flat tiles and tiles of pixels", mixedPicture(), flatColour},
        {"one pixel", mixedPicture(), oddPixel},
        {"a colour it lacks", mixedPicture(), qRgb(9, 9, 9)},
        {"the background's colour key", background, key},
    };
    for (const MaskCase& c : cases) {
        const TiledPicture tiled(c.picture);
        const QImage whole = tiled.toImage();
        EXPECT_EQ(tiled.maskOfColour(c.colour),
                  whole.createMaskFromColor(c.colour, Qt::MaskInColor))
            << c.what;
    }
}

TEST(TiledPicture, TheSkinsBackgroundKeepsAFractionOfItsPixels) {
    const QImage background = skinImage("L1_BackGround");
    const TiledPicture tiled(background);
    // An opaque picture comes back unchanged and stays RGB32 rather than becoming premultiplied
    // ARGB.
    EXPECT_EQ(tiled.toImage(), background);
    EXPECT_EQ(tiled.toImage().format(), QImage::Format_RGB32);
    // The background keeps pixels worth less than a quarter of its bytes; its other tiles are
    // flat.
    EXPECT_LT(tiled.pixelBytes(), background.sizeInBytes() / 4);
}

// Two pixels, one tile that keeps them: the packed form word by word, little-endian.
TEST(TiledPicture, PacksIntoItsWordsExactly) {
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, 0xFF112233);
    image.setPixel(1, 0, 0xFF445566);
    // Six header words, then the single tile's two words, then its two pixels as 0xAARRGGBB words
    // stored low byte first.
    const std::vector<std::uint8_t> golden = {
        'G',  'M',  'T',  '1',  // magic
        0x02, 0x00, 0x00, 0x00, // width
        0x01, 0x00, 0x00, 0x00, // height
        0x10, 0x00, 0x00, 0x00, // tile size
        0x00, 0x00, 0x00, 0x00, // format: RGB32
        0x02, 0x00, 0x00, 0x00, // kept pixels
        0x00, 0x00, 0x00, 0x00, // the tile's first kept pixel
        0x00, 0x00, 0x00, 0x00, // its colour (not flat: unused)
        0x33, 0x22, 0x11, 0xFF, // the pixels
        0x66, 0x55, 0x44, 0xFF,
    };
    EXPECT_EQ(TiledPicture(image).pack(), golden);

    QImage flat(1, 1, QImage::Format_RGB32);
    flat.fill(0xFF0000FF);
    const std::vector<std::uint8_t> packedFlat = TiledPicture(flat).pack();
    // A 1 x 1 flat picture packs to the six header words and one tile's two words, 32 bytes, with
    // no pixels.
    ASSERT_EQ(packedFlat.size(), 8u * 4u);
    // From offset 24, past the header: an index word of all ones marking a flat tile, then
    // 0xFF0000FF stored low byte first.
    EXPECT_EQ(std::vector<std::uint8_t>(packedFlat.begin() + 24, packedFlat.end()),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF}))
        << "a flat tile: no pixel index, its colour";
}

// Unpacked, the tiles are the picture again, whether they are read where they lie or, from
// bytes not aligned for whole pixels, copied.
TEST(TiledPicture, UnpacksIntoTheSamePictureAlignedOrNot) {
    QImage opaque = mixedPicture().convertToFormat(QImage::Format_RGB32);
    for (const QImage& image : {mixedPicture(), opaque}) {
        const TiledPicture tiled(image);
        const std::vector<std::uint8_t> packed = tiled.pack();
        // Copying one byte in leaves the subspan not 4-byte aligned, so fromPacked can't read its
        // words in place.
        std::vector<std::uint8_t> shifted(packed.size() + 1);
        std::copy(packed.begin(), packed.end(), shifted.begin() + 1);
        for (const std::span<const std::uint8_t> bytes :
             {std::span<const std::uint8_t>(packed),
              std::span<const std::uint8_t>(shifted).subspan(1)}) {
            const TiledPicture unpacked = TiledPicture::fromPacked(bytes);
            ASSERT_FALSE(unpacked.isNull());
            EXPECT_EQ(unpacked.toImage(), tiled.toImage());
            EXPECT_EQ(unpacked.toImage().format(), tiled.toImage().format());
            EXPECT_EQ(unpacked.pixelBytes(), tiled.pixelBytes());
            EXPECT_EQ(unpacked.maskOfColour(qRgb(10, 20, 30)),
                      tiled.maskOfColour(qRgb(10, 20, 30)));
            // Packing the unpacked picture gives back the same bytes.
            EXPECT_EQ(unpacked.pack(), packed);
        }
    }
}

struct DamageCase {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
};

// Writes `word` low byte first at byte offset index * 4, with no bounds check.
void setWord(std::vector<std::uint8_t>& bytes, std::size_t index, std::uint32_t word) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[index * 4 + i] = static_cast<std::uint8_t>(word >> (8 * i));
}

// Anything but what pack() gives is refused whole, never read past its end.
TEST(TiledPicture, RefusesBytesThatAreNotPackedTiles) {
    const std::vector<std::uint8_t> packed = TiledPicture(mixedPicture()).pack();
    ASSERT_FALSE(TiledPicture::fromPacked(packed).isNull());
    const std::size_t tileTable = 6; // the first tile's words follow the header's six
    const std::size_t tiles = 6 * 4; // 5 columns and a short sixth, 3 rows and a short fourth
    // Header words are 0 magic, 1 width, 2 height, 3 tile size, 4 format and 5 kept pixels, and
    // each tile then has an index word and a colour word. The last tile's index word is 6 + 2 * 23
    // = 52.
    const std::vector<DamageCase> cases = {
        {"nothing", [](auto& b) { b.clear(); }},
        {"the header alone", [](auto& b) { b.resize(24); }},
        {"one word short", [](auto& b) { b.resize(b.size() - 4); }},
        {"one word more", [](auto& b) { b.insert(b.end(), 4, 0); }},
        {"not whole words", [](auto& b) { b.push_back(0); }},
        {"another magic word", [](auto& b) { setWord(b, 0, 0x32544D47); }},
        {"another tile size", [](auto& b) { setWord(b, 3, 8); }},
        {"no width", [](auto& b) { setWord(b, 1, 0); }},
        {"wider than an image can be", [](auto& b) { setWord(b, 1, 40000); }},
        {"an unknown format", [](auto& b) { setWord(b, 4, 2); }},
        {"more kept pixels than follow", [](auto& b) { setWord(b, 5, 0xFFFFFFF0); }},
        {"a tile's pixels past the end",
         [&](auto& b) { setWord(b, tileTable + 2 * (tiles - 1), 0xFFFFFF00); }},
        {"a flat tile half transparent",
         [&](auto& b) {
             // An all-ones index marks the first tile flat, and its colour then gets alpha 0x80; a
             // flat colour with partial alpha is refused.
             setWord(b, tileTable, 0xFFFFFFFF);
             setWord(b, tileTable + 1, 0x80102030);
         }},
    };
    for (const DamageCase& c : cases) {
        std::vector<std::uint8_t> bytes = packed;
        c.damage(bytes);
        // Every kind of damage must give a null picture, not a partly read one.
        EXPECT_TRUE(TiledPicture::fromPacked(bytes).isNull()) << c.what;
    }
}

} // namespace
} // namespace gm
