/*
 * Tests the skin picture cache and the SkinPicture widget. The cache hands out images, pixmaps and
 * tiled pictures by resource name and reads sizes from file headers without decoding. It can be
 * given packed tiles to use instead of decoding, and it releases entries no one else holds.
 * SkinPicture takes its size from the header at once but decodes only when its page is visible,
 * and it drops its tiles when given another picture while hidden.
 */
#include "widgets/SkinImages.h"

#include "skin/EmbeddedResources.h"
#include "widgets/SkinPicture.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gm {
namespace {

// A PNG signature has 'P', 'N', 'G' at offsets 1 to 3. The size check keeps the indexing inside
// the data and passes over short resources.
bool isPng(std::string_view name) {
    const auto bytes = findResource(name);
    return bytes && bytes->size() > 8 && (*bytes)[1] == 'P' && (*bytes)[2] == 'N' &&
           (*bytes)[3] == 'G';
}

// The size comes from the file's header; the window places and sizes pictures by it before they
// are decoded.
TEST(SkinImages, EveryPicturesHeaderSizeIsItsDecodedSize) {
    int pictures = 0;
    for (const std::string_view name : resourceNames()) {
        if (!isPng(name))
            continue;
        // An explicit length is passed because a string_view need not end in a zero.
        const QString picture = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        EXPECT_EQ(skinPictureSize(picture), skinImage(picture).size()) << name;
        ++pictures;
    }
    // Requiring more than 20 pictures stops the test from passing with nothing checked.
    EXPECT_GT(pictures, 20);
    EXPECT_TRUE(skinPictureSize("NoSuchPicture").isEmpty());
}

// Packed tiles given for a picture are what the cache hands out for it, without decoding;
// damaged ones are passed over and the picture decodes as usual.
TEST(SkinImages, PackedTilesAreTakenInsteadOfDecodingUnlessDamaged) {
    const QImage stand = skinImage("L3_Back1");
    ASSERT_FALSE(stand.isNull());
    const std::vector<std::uint8_t> packed = TiledPicture(stand).pack();
    // A name no resource has: only the packed tiles can give it.
    addPackedSkinPicture("PackedOnlyPicture", packed);
    EXPECT_EQ(skinTiledPicture("PackedOnlyPicture").toImage(), TiledPicture(stand).toImage());
    // A pixmap from the tiles has the decoded picture's pixels, opaque or not.
    EXPECT_EQ(skinPixmap("PackedOnlyPicture").toImage(), QPixmap::fromImage(stand).toImage());
    const QImage button = skinImage("SetS_02");
    ASSERT_TRUE(button.hasAlphaChannel());
    const std::vector<std::uint8_t> packedButton = TiledPicture(button).pack();
    addPackedSkinPicture("PackedOnlyButton", packedButton);
    EXPECT_EQ(skinPixmap("PackedOnlyButton").toImage(), QPixmap::fromImage(button).toImage());

    // Unused entries are dropped first, so no picture already cached answers before the packed
    // tiles are tried.
    releaseUnusedSkinPixmaps();
    // These are L3_Back1's tiles cut one word short, so getting L3_Back2's own pixels shows they
    // were passed over and the picture was decoded.
    const std::vector<std::uint8_t> damaged(packed.begin(), packed.end() - 4);
    addPackedSkinPicture("L3_Back2", damaged);
    EXPECT_EQ(skinTiledPicture("L3_Back2").toImage(),
              TiledPicture(skinImage("L3_Back2")).toImage());
    addPackedSkinPicture("L3_Back3", damaged);
    EXPECT_EQ(skinPixmap("L3_Back3").toImage(),
              QPixmap::fromImage(skinImage("L3_Back3")).toImage());
}

TEST(SkinImages, ReleasingKeepsThePicturesThatShow) {
    releaseUnusedSkinPixmaps();
    // Counts are relative to what earlier tests left in the cache.
    const int before = skinPixmapCacheSize();
    QLabel shown;
    shown.setPixmap(skinPixmap("SetS_01"));
    // Only the key is kept. The pixmap is a temporary, so the cache holds the only reference to
    // SetS_02.
    const qint64 unusedKey = skinPixmap("SetS_02").cacheKey();
    ASSERT_EQ(skinPixmapCacheSize(), before + 2);

    releaseUnusedSkinPixmaps();
    EXPECT_EQ(skinPixmapCacheSize(), before + 1);
    // The same cache key means the cache kept SetS_01 and hands out the copy the label shares.
    EXPECT_EQ(skinPixmap("SetS_01").cacheKey(), shown.pixmap().cacheKey()) << "still shared";
    EXPECT_NE(skinPixmap("SetS_02").cacheKey(), unusedKey) << "decoded again";

    // Tiled pictures likewise.
    releaseUnusedSkinPixmaps();
    const int pixmaps = skinPixmapCacheSize();
    const TiledPicture kept = skinTiledPicture("L1_Back1");
    (void)skinTiledPicture("L1_Back2");
    ASSERT_EQ(skinPixmapCacheSize(), pixmaps + 2);
    releaseUnusedSkinPixmaps();
    EXPECT_EQ(skinPixmapCacheSize(), pixmaps + 1);
    EXPECT_TRUE(kept.isShared()) << "the cache still holds it";
}

// A window with two pages, one of them hidden, never shown on the screen.
struct PictureRig {
    // The pages and pictures are children of window and are deleted with it. The window is never
    // shown, so the first page counts as shown only because it was not hidden.
    PictureRig() {
        shownPage = new QWidget(&window);
        hiddenPage = new QWidget(&window);
        hiddenPage->hide();
        onShownPage = new SkinPicture(shownPage);
        onHiddenPage = new SkinPicture(hiddenPage);
    }
    QWidget window;
    QWidget* shownPage;
    QWidget* hiddenPage;
    SkinPicture* onShownPage;
    SkinPicture* onHiddenPage;
};

TEST(SkinPicture, APictureOnAShownPageIsDecodedAtOnce) {
    PictureRig rig;
    rig.onShownPage->setPicture("L1_Back1");
    EXPECT_TRUE(rig.onShownPage->isLoaded());
    EXPECT_EQ(rig.onShownPage->size(), skinPictureSize("L1_Back1"));
    EXPECT_TRUE(rig.onShownPage->tiles().sharesTilesWith(skinTiledPicture("L1_Back1")));
}

TEST(SkinPicture, APictureOnAHiddenPageWaitsUntilThePageShows) {
    PictureRig rig;
    rig.onHiddenPage->setPicture("L1_Back2");
    EXPECT_FALSE(rig.onHiddenPage->isLoaded());
    EXPECT_TRUE(rig.onHiddenPage->tiles().isNull());
    EXPECT_EQ(rig.onHiddenPage->size(), skinPictureSize("L1_Back2")) << "placed before decoding";

    rig.window.show();
    // Showing the window leaves the explicitly hidden page hidden, so the picture still waits.
    EXPECT_FALSE(rig.onHiddenPage->isLoaded());
    rig.hiddenPage->show();
    EXPECT_TRUE(rig.onHiddenPage->isLoaded());
    EXPECT_TRUE(rig.onHiddenPage->tiles().sharesTilesWith(skinTiledPicture("L1_Back2")));
}

TEST(SkinPicture, AHiddenPageLetsGoOfThePictureItHadWhenGivenAnother) {
    PictureRig rig;
    rig.hiddenPage->show();
    rig.onHiddenPage->setPicture("L1_Back3");
    ASSERT_TRUE(rig.onHiddenPage->isLoaded());
    rig.hiddenPage->hide();

    // The page was hidden again before this call, so the new picture waits and the old tiles are
    // let go.
    rig.onHiddenPage->setPicture("L2_Back3"); // the other language
    EXPECT_FALSE(rig.onHiddenPage->isLoaded());
    EXPECT_TRUE(rig.onHiddenPage->tiles().isNull());
    EXPECT_EQ(rig.onHiddenPage->picture(), "L2_Back3");
}

} // namespace
} // namespace gm
