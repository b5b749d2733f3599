// The engineer page's CPI, report-rate, fire-key and lighting controls offscreen against the
// simulated mouse: the frames each change sends, through the operations the advanced and Light
// pages use.
#include "PageRig.h"
#include "pages/EngineerPage.h"
#include "shell/AccessCodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace gm::test {
namespace {

MainWindow& openUnlocked(WindowRig& rig) {
    MainWindow& window = startReady(rig);
    click(rig.find("Btn_Engineer_1"));
    rig.passwordAnswer = "MnpvnyfNAARH";
    for (int knock = 0; knock < AccessCodes::kKnocksPerPrompt; ++knock)
        doubleClick(rig.find("Img_Logo4"));
    rig.takeFramesSent();
    return window;
}

void choose(const WindowRig& rig, const char* combo, int item) {
    rig.find<QComboBox>(combo)->setCurrentIndex(item);
}

struct ControlCase {
    const char* what;
    std::function<void(WindowRig&)> change;
    std::vector<std::string> firstFrames; // the frames the change sends first, in order
    std::size_t offset;                   // an image byte the mouse then holds ...
    std::uint8_t value;                   // ... with this value
};

void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.what;
}

class EngineerControlsTest : public ::testing::TestWithParam<ControlCase> {};

// The 7721B image: levels 63 98 BA 00 (level 3 index 8, level 4 index 9), current level 2,
// Option0 0xBF, MCU LED with all modes enabled (mask 0xFE) and mode "DPI" (0x81), MCU step 4.
TEST_P(EngineerControlsTest, SendsItsFrames) {
    const ControlCase& c = GetParam();
    WindowRig rig;
    openUnlocked(rig);
    c.change(rig);
    const std::vector<std::string> frames = rig.takeFramesSent();
    ASSERT_GE(frames.size(), c.firstFrames.size());
    EXPECT_EQ(std::vector<std::string>(frames.begin(),
                                       frames.begin() + static_cast<long>(c.firstFrames.size())),
              c.firstFrames);
    EXPECT_EQ(rig.mouse->memory()[c.offset], c.value);
}

INSTANTIATE_TEST_SUITE_P(
    EngineerPage, EngineerControlsTest,
    ::testing::Values(
        // Level 3 to index 9 beside level 4 at index 9: byte 45 = 0x99, then the current level
        // (index 1) is written as 0 and 1 again, each write followed by its section's checksum.
        ControlCase{"level value",
                    [](WindowRig& rig) { choose(rig, "cb_CPI3", 9); },
                    {"40 05 00 2D 99 00 00 01", "40 05 00 A3 D6 00 00 01",
                     "40 05 00 A6 00 00 00 01", "40 05 00 BF D8 00 00 01",
                     "40 05 00 A6 01 00 00 01", "40 05 00 BF D9 00 00 01"},
                    45,
                    0x99},
        ControlCase{"level count",
                    [](WindowRig& rig) { choose(rig, "cb_CPISteps", 7); },
                    {"40 05 00 2B 07 00 00 01"},
                    43,
                    7},
        ControlCase{"current level",
                    [](WindowRig& rig) { choose(rig, "cb_CurrentCPI", 4); },
                    {"40 05 00 A6 04 00 00 01"},
                    166,
                    4},
        // A new rate and the vendor checksum, then the mouse restarts.
        ControlCase{
            "report rate",
            [](WindowRig& rig) { choose(rig, "cb_RepRate", 2); },
            {"40 05 00 04 AF 00 00 01", "40 05 00 A3 21 00 00 01", "40 0E 00 00 00 00 00 00"},
            4,
            0xAF},
        // Fire key 2 from 5 to 7 repetitions: the profiles and the block go out.
        ControlCase{"fire key repeat",
                    [](WindowRig& rig) { choose(rig, "cb_Fire2Count", 6); },
                    {"40 07 00 C0 00 93 00 00"},
                    489,
                    6},
        // Unticking the selected mode sends the mask, then the first enabled mode, each with
        // its section's checksum.
        ControlCase{"mode enable",
                    [](WindowRig& rig) { rig.find<QCheckBox>("cb_Mode0")->click(); },
                    {"40 05 00 2A FC 00 00 01", "40 05 00 A3 D3 00 00 01",
                     "40 05 00 A5 82 00 00 01", "40 05 00 BF DE 00 00 01"},
                    165,
                    0x82},
        ControlCase{"mode list",
                    [](WindowRig& rig) { choose(rig, "cb_BreMode", 4); },
                    {"40 05 00 A5 85 00 00 01"},
                    165,
                    0x85},
        // Step item 0 stores step 7: the block with a fresh checksum, then both XDATA bytes.
        ControlCase{"MCU step",
                    [](WindowRig& rig) { choose(rig, "cb_MCULEDStep", 0); },
                    {"40 07 03 F0 00 10 00 00"},
                    1016,
                    7}));

TEST(EngineerPage, TheFireKeyIntervalIsHeldTo4094) {
    WindowRig rig;
    openUnlocked(rig);
    auto* time = rig.find<QLineEdit>("edt_Fire1Time");
    time->setFocus();
    time->selectAll();
    QTest::keyClicks(time, "9999");
    EXPECT_EQ(time->text(), "4094");
    EXPECT_EQ(rig.mouse->memory()[487], 0x0F); // 4094 = 0x0FFE
    EXPECT_EQ(rig.mouse->memory()[488], 0xFE);
}

TEST(EngineerPage, TheLedTypeChangeResetsToThatTypesDefaults) {
    WindowRig rig;
    MainWindow& window = openUnlocked(rig);
    choose(rig, "cb_LEDMode", 0); // RGB
    const auto frames = rig.takeFramesSent();
    // The whole image goes out, and the mouse restarts and is read as an RGB mouse.
    EXPECT_NE(std::find(frames.begin(), frames.end(), "40 07 00 00 08 00 00 00"), frames.end());
    EXPECT_NE(std::find(frames.begin(), frames.end(), "40 0E 00 00 00 00 00 00"), frames.end());
    EXPECT_EQ(window.config().defaults.ledType, LedType::RGB);
    EXPECT_EQ(rig.find<QComboBox>("cb_LEDMode")->currentIndex(), 0);
    EXPECT_TRUE(rig.find("cb_MCULEDStep")->isHidden());
}

TEST(EngineerPage, TheOtherPagesShowItsChangesWhenItIsLeft) {
    WindowRig rig;
    openUnlocked(rig);
    choose(rig, "cb_CPI3", 9);                                   // 3200
    rig.find<QComboBox>("cb_ChangeFireFun")->setCurrentIndex(1); // middle button long press
    click(rig.find("Btn_Adv_6"));
    EXPECT_EQ(rig.find<QLabel>("lbl_DPI3Value")->text(), "3200");
    click(rig.find("Btn_Main_1"));
    EXPECT_TRUE(showsPicture(rig, "Img_ComboKey2", "CbS_E"));
}

} // namespace
} // namespace gm::test
