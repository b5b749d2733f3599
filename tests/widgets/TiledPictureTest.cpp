#include "widgets/TiledPicture.h"

#include "widgets/SkinImages.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace gm {
namespace {

// What painting the picture as a pixmap gives over `under`, inside `area` only.
QImage paintedAsPixmap(const QImage& picture, const QImage& under, const QRect& area) {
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
    QImage image(5 * tile + 7, 3 * tile + 3, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 255));
    for (int y = 0; y < tile; ++y) {
        for (int x = 2 * tile; x < 4 * tile; ++x)
            image.setPixel(x, y, qRgba(200, 100, 0, 255));
        for (int x = 4 * tile; x < image.width(); ++x)
            image.setPixel(x, y, 0); // transparent
    }
    image.setPixel(tile + 3, tile + 5, qRgba(1, 2, 3, 255));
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
    QImage under(picture.width() + 10, picture.height() + 10, QImage::Format_RGB32);
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x)
            under.setPixel(x, y, qRgb(x * 3, y * 5, (x ^ y) & 0xFF));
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
    EXPECT_EQ(tiled.toImage(), picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    // The odd pixel's tile and the translucent row's tile are kept, nothing else.
    const int tile = TiledPicture::kTileSize;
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
    EXPECT_EQ(tiled.toImage(), background);
    EXPECT_EQ(tiled.toImage().format(), QImage::Format_RGB32);
    EXPECT_LT(tiled.pixelBytes(), background.sizeInBytes() / 4);
}

} // namespace
} // namespace gm
