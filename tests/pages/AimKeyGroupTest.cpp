// The AIM row of the advanced page: the slider's release and the missing AIM key.
#include "PageRig.h"

#include <QSlider>
#include <gtest/gtest.h>

namespace gm::test {
namespace {

TEST(AimKeyGroup, ReleasingTheSliderAtItsRightEndSelectsLevel12) {
    WindowRig rig;
    MainWindow& window = startReady(rig);
    click(rig.find("Btn_Main_1"));
    // Key 11 of profile 1 becomes the AIM key, which is slot 10 with code 05000000.
    chooseFromMenu(rig, 11, {"Key_Special"}, "Key_AIM");
    ASSERT_EQ(rig.find<QLabel>("Key11")->text(), "AIM Key");
    ASSERT_EQ(window.config().functionCodes[11 - 1], "05000000");
    click(rig.find("Btn_Adv_1"));
    auto* slider = rig.find<QSlider>("slider_AIM");
    EXPECT_FALSE(slider->isHidden()); // Bar_Config_Type 1: the slider, not the steps
    EXPECT_TRUE(rig.find("Img_AIMDPI_1")->isHidden());
    rig.takeFramesSent();

    // The slider's last pixel selects level 12: the code's second byte becomes 0x0B, the label
    // reads 6400 and the slider 1100 (index times 100). The change goes out as the usual commit.
    clickAt(slider, QPoint(slider->width() - 1, slider->height() / 2));

    EXPECT_EQ(window.config().functionCodes[11 - 1], "050B0000");
    EXPECT_EQ(rig.find<QLabel>("lbl_AIMDPIValue")->text(), "6400");
    EXPECT_EQ(slider->value(), 1100);
    EXPECT_EQ(rig.takeFramesSent(), commitFrames(rig.mouse->memory()));

    // The same stop again changes nothing.
    clickAt(slider, QPoint(slider->width() - 1, slider->height() / 2));
    EXPECT_TRUE(rig.takeFramesSent().empty());
}

TEST(AimKeyGroup, WithoutAnAimKeyTheRowResetsAndStr105IsShown) {
    WindowRig rig;
    startReady(rig);
    click(rig.find("Btn_Adv_1"));
    auto* slider = rig.find<QSlider>("slider_AIM");
    rig.takeFramesSent();

    // With no key holding the AIM code, the release is refused. No frame goes out, and the row
    // returns to its first level, showing 200 with the slider at 0.
    clickAt(slider, QPoint(slider->width() / 2, slider->height() / 2));

    EXPECT_EQ(rig.messages, std::vector<std::string>{"Please select a AIM Key"});
    EXPECT_TRUE(rig.takeFramesSent().empty());
    EXPECT_EQ(rig.find<QLabel>("lbl_AIMDPIValue")->text(), "200");
    EXPECT_EQ(slider->value(), 0);
}

} // namespace
} // namespace gm::test
