#include "app/PretiledPictures.h"

#include "WindowRig.h"
#include "widgets/SkinImages.h"
#include "widgets/TiledPicture.h"

#include <QSet>
#include <gtest/gtest.h>

namespace gm {
namespace {

// The tiles the build cut are the pictures the window would decode, pixel for pixel, for each
// picture its first paint shows.
TEST(PretiledPictures, AreTheFirstPicturesAsTheyDecode) {
    QSet<QString> names;
    for (const PretiledPictureRecord& record : pretiledPictureRecords()) {
        const QString name = QString::fromLatin1(record.name);
        names.insert(name);
        const TiledPicture tiles = TiledPicture::fromPacked({record.data, *record.size});
        ASSERT_FALSE(tiles.isNull()) << record.name;
        const TiledPicture decoded(skinImage(name));
        EXPECT_EQ(tiles.toImage(), decoded.toImage()) << record.name;
        EXPECT_EQ(tiles.toImage().format(), decoded.toImage().format()) << record.name;
    }
    EXPECT_EQ(names, (QSet<QString>{"L1_BackGround", "L1_Back1", "BtnS_01", "CbS_D", "ExitS_01",
                                    "KeyS_01", "MiniS_01", "SetS_01", "SetS_03", "WebS_01"}));
}

// They are all the window shows before its first paint: building it decodes no picture.
TEST(PretiledPictures, TheWindowIsBuiltWithoutDecodingAPicture) {
    releaseUnusedSkinPixmaps();
    test::WindowRig rig;
    rig.startUpAfterShow = true;
    const int decoded = skinDecodeCount();
    rig.start();
    EXPECT_EQ(skinDecodeCount(), decoded);
}

} // namespace
} // namespace gm
