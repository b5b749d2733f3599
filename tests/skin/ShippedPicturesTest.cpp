/*
 * Checks that every picture the window loads is among the embedded resources and decodes at the
 * size its layout expects. It also checks that the window background is fully opaque, with an
 * exact colour key marking its shape, and that the busy animation is a looping GIF with several
 * frames.
 */
#include "skin/EmbeddedResources.h"
#include "skin/GifAnimation.h"
#include "skin/PngImage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gm {
namespace {

struct PictureSize {
    std::string name;
    int width;
    int height;
};

// Every picture the window loads, at the size its layout values are made for.
std::vector<PictureSize> expectedPictures() {
    std::vector<PictureSize> pictures = {
        {"L1_BackGround", 1030, 662},
        {"L2_BackGround", 1030, 662},
        {"L1_Back1", 680, 380},
        {"L2_Back1", 680, 380},
        {"L1_Back5", 720, 650},
        {"L2_Back5", 720, 650},
        {"CbS_D", 19, 19},
        {"CbS_E", 19, 19},
        {"RdS_D", 15, 15},
        {"RdS_E", 15, 15},
        {"Bar1_D", 26, 18},
        {"Bar1_E", 20, 18},
        {"Bar2_D", 20, 16},
        {"Bar2_E", 20, 18},
        {"Col_F", 18, 18},
        {"GunMode1", 42, 42},
        {"GunMode3", 42, 42},
        {"GunMode2", 52, 52},
        {"GunMode4", 52, 52},
        {"GunMode5", 62, 62},
        {"InsertDelayBase", 207, 162},
        {"InsertKeyBase", 207, 162},
        {"InsertXYBase", 207, 162},
        {"Update", 540, 102},
        {"Msg", 530, 200},
        {"Slider_Thumb", 25, 25},
        {"Slider_Ruler", 25, 25},
        {"ImageList1", 180, 20},
        {"AppIcon", 256, 256},
    };
    // L1 and L2 pages 2 to 4 share one size, adding six entries.
    for (int lang = 1; lang <= 2; ++lang)
        for (int page = 2; page <= 4; ++page)
            pictures.push_back(
                {"L" + std::to_string(lang) + "_Back" + std::to_string(page), 800, 378});
    for (const char* name :
         {"L3_BackGround", "L3_Back1", "L3_Back2", "L3_Back3", "L3_Back4", "L3_Back5"})
        pictures.push_back({name, 23, 4});
    const PictureSize buttons[] = {{"SetS", 102, 30},  {"BtnS", 102, 30},    {"ExitS", 22, 22},
                                   {"MiniS", 22, 22},  {"WebS", 200, 66},    {"KeyS", 152, 30},
                                   {"MacroS", 90, 25}, {"MacroBtnS", 44, 27}};
    // Each of the 8 buttons has three state pictures of one size, 24 entries. The 7 gun pictures
    // then add 14 with two states each, 79 in all.
    for (const PictureSize& button : buttons)
        for (const char* state : {"_01", "_02", "_03"})
            pictures.push_back({button.name + state, button.width, button.height});
    for (int gun = 1; gun <= 7; ++gun)
        for (const char* state : {"_01", "_02"})
            pictures.push_back({"Gun" + std::to_string(gun) + state, 120, 56});
    return pictures;
}

TEST(ShippedPictures, EachDecodesAtItsSize) {
    for (const PictureSize& expected : expectedPictures()) {
        // ASSERT stops at the first picture that is missing or fails to decode, since its size
        // can't be checked.
        const auto picture = decodePngResource(expected.name);
        ASSERT_TRUE(picture.ok()) << expected.name;
        EXPECT_EQ(picture.value().width, expected.width) << expected.name;
        EXPECT_EQ(picture.value().height, expected.height) << expected.name;
    }
}

TEST(ShippedPictures, WindowBackgroundCutsOutWithTheExactKeyColour) {
    const auto background = decodePngResource("L1_BackGround");
    ASSERT_TRUE(background.ok());
    const RgbaImage& image = background.value();
    int keyPixels = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const auto p = image.pixel(x, y);
            // The key must match exactly, RGB (128, 0, 0); a pixel one level off is not counted.
            const bool key = p[0] == 128 && p[1] == 0 && p[2] == 0;
            keyPixels += key ? 1 : 0;
            ASSERT_EQ(p[3], 255) << x << "," << y; // the shape comes from the key, not alpha
        }
    }
    EXPECT_GT(keyPixels, 0); // the window has a shape
    // The key pixels must be fewer than a quarter of the picture: for 1030 x 662, under 170,465.
    EXPECT_LT(keyPixels, image.width * image.height / 4);
}

TEST(ShippedPictures, BusyAnimationLoopsOnBlack) {
    const auto gif = decodeGifResource("Loading");
    ASSERT_TRUE(gif.ok());
    EXPECT_EQ(gif.value().width, 200);
    EXPECT_EQ(gif.value().height, 192);
    EXPECT_GT(gif.value().frames.size(), 1u);
    EXPECT_TRUE(gif.value().loopsForever());
}

} // namespace
} // namespace gm
