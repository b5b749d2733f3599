/*
 * These tests check the lighting page against a simulated mouse. setMouseBytes writes chosen bytes
 * as a host would and re-seals the vendor and user checksums, and the fixture's ready() then
 * starts a window that reads them. Each test clicks radios, captions, sliders, step pictures or
 * swatches and compares the frames sent and the mouse's memory. A one-byte setting is always
 * followed by its section's checksum frame, at 0xA3 for offsets below 164 and at 0xBF for the user
 * section. fresh() swaps in a new rig, so every table case starts from an untouched mouse.
 */
#include "pages/LightingPage.h"

#include "pages/LightingColourGroup.h"
#include "pages/PageRig.h"
#include "widgets/SkinSlider.h"

#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <map>

namespace gm::test {
namespace {

using Frames = std::vector<std::string>;

// Offsets into the mouse's memory image; 1016 lies in the block whose checksum byte is 1023, which
// the strip test recomputes.
constexpr std::size_t kMaskAt = 42;
constexpr std::size_t kStepTimeAt = 56;
// The byte at 165 packs the LED type with the mode code; the cases below name 0x81 MCULED, 0x05
// RGB, 0xA4/0x90 NT and 0x41/0x42 Sync.
constexpr std::size_t kLedTypeModeAt = 165;
constexpr std::size_t kMcuStepAt = 1016;
constexpr std::size_t kMcuControlAt = 1017;

// Puts bytes into the mouse's memory as a host would (WriteMemory), then mends the checksums of
// the vendor and user sections, so the window reads them as the mouse's own.
void setMouseBytes(SimulatedMouse& mouse, const std::map<std::size_t, std::uint8_t>& bytes) {
    // The seeding goes through the same feature-report path the window uses, so the mouse logs and
    // applies it like any host write.
    const auto connection = mouse.connect(SimulatedMouse::kConfigPath);
    ASSERT_TRUE(connection);
    const auto put = [&](std::size_t offset, std::uint8_t value) {
        // One WriteMemory per byte: a command with the address split high/low and length 1, then a
        // 0x41 data frame; offset 165 gives "40 07 00 A5 00 01 00 00".
        const Frame command{0x40,
                            0x07,
                            static_cast<std::uint8_t>(offset >> 8),
                            static_cast<std::uint8_t>(offset & 0xFF),
                            0x00,
                            0x01,
                            0x00,
                            0x00};
        const Frame data{0x41, value, 0, 0, 0, 0, 0, 0};
        ASSERT_TRUE(mouse.setFeature(*connection, command));
        ASSERT_TRUE(mouse.setFeature(*connection, data));
    };
    for (const auto& [offset, value] : bytes)
        put(offset, value);
    // A single snapshot is enough, because neither section's checksum byte lies inside the range
    // the other one sums.
    const ConfigImage memory = mouse.memory();
    // The checksum is the low byte of the sum of every byte but the last, XOR 0x5A, stored in the
    // last byte; (0,164) fills 163 = 0xA3 and (164,28) fills 191 = 0xBF.
    const auto checksum = [&](std::size_t from, std::size_t length) {
        unsigned sum = 0;
        for (std::size_t i = from; i < from + length - 1; ++i)
            sum += memory[i];
        put(from + length - 1, static_cast<std::uint8_t>((sum & 0xFF) ^ 0x5A));
    };
    checksum(0, 164);
    checksum(164, 28);
    // Clearing the log keeps the seeding frames out of every later comparison.
    mouse.clearFrameLog();
}

// The text of a one-byte setting write with count 1 in the last byte; settingFrame(165, 0xA1) is
// "40 05 00 A5 A1 00 00 01". The offsets passed here are all below 256.
std::string settingFrame(std::size_t offset, std::uint8_t value) {
    char line[32];
    std::snprintf(line, sizeof line, "40 05 00 %02X %02X 00 00 01", static_cast<unsigned>(offset),
                  value);
    return line;
}

struct LightingPageTest : ::testing::Test {
    // A window that has read the mouse after `bytes` were put into it.
    MainWindow& ready(const std::map<std::size_t, std::uint8_t>& bytes = {}) {
        setMouseBytes(*rig().mouse, bytes);
        MainWindow& window = startReady(rig());
        rig().takeFramesSent();
        return window;
    }
    QLabel* label(const QString& name) const { return rig().find<QLabel>(name); }
    // Reads the widget's own hidden flag, so the answer does not depend on the offscreen window
    // being shown; a missing widget counts as not visible.
    bool visible(const QString& name) const {
        const QWidget* widget = rig().find(name);
        return widget && !widget->isHidden();
    }
    // Which of Img_LED1..7 are shown, as "1101100".
    std::string shownRadios() const {
        std::string shown;
        for (int k = 1; k <= 7; ++k)
            shown += visible(QString("Img_LED%1").arg(k)) ? '1' : '0';
        return shown;
    }
    // Which of a row's steps show the marked picture.
    std::string markedSteps(const QString& prefix, int count) const {
        std::string marked;
        for (int k = 1; k <= count; ++k)
            marked += showsPicture(rig(), prefix + QString::number(k), "Bar1_E") ? '1' : '0';
        return marked;
    }
    int sliderValue(const QString& name) const { return rig().find<SkinSlider>(name)->value(); }
    // A click on the slider at stop `stop` of `stops`.
    void clickSliderStop(const QString& name, int stop, int stops) {
        auto* slider = rig().find<SkinSlider>(name);
        const int x = slider->width() * stop / stops;
        clickAt(slider, QPoint(std::min(x, slider->width() - 1), slider->height() / 2));
    }
    std::uint8_t mouseByte(std::size_t offset) const { return rig().mouse->memory()[offset]; }

    WindowRig& rig() const { return *m_rig; }
    // A new window on a new mouse.
    void fresh() { m_rig = std::make_unique<WindowRig>(); }

    std::unique_ptr<WindowRig> m_rig = std::make_unique<WindowRig>();
};

// --- modes by type ---------------------------------------------------------------------------

TEST_F(LightingPageTest, McuLedShowsItsSevenModesAndTheStripControls) {
    ready(); // the built-in 7721B image: MCULED, mask 0xFE, mode 1 "DPI"
    EXPECT_EQ(shownRadios(), "1111111");
    EXPECT_EQ(label("lbl_LED1")->text(), "DPI");
    EXPECT_EQ(label("lbl_LED7")->text(), "LED Off");
    EXPECT_TRUE(showsPicture(rig(), "Img_LED1", "RdS_E"));
    EXPECT_TRUE(showsPicture(rig(), "Img_LED2", "RdS_D"));
    EXPECT_TRUE(rig().find<QRadioButton>("rb_LED1")->isChecked());
    // The built-in layout shows sliders: the MCU strip's, not the 10-step one.
    EXPECT_TRUE(visible("slider_MCULED_Speed"));
    EXPECT_FALSE(visible("slider_RGB_Speed"));
    EXPECT_FALSE(visible("Img_Fall1"));
    EXPECT_TRUE(visible("Img_MCULED3Control"));
    EXPECT_TRUE(visible("lbl_MCULED6Control"));
    EXPECT_TRUE(visible("cs_Col1"));
}

TEST_F(LightingPageTest, MaskDecidesWhichModesTheMouseCyclesThrough) {
    struct Case {
        std::uint8_t ledTypeMode, mask;
        const char* radios;
    };
    const Case cases[] = {
        {0x81, 0x7F, "1111110"}, // MCULED: "LED Off" not enabled
        {0x81, 0x01, "0000000"}, // MCULED bit 0 names no mode
        {0x05, 0x7F, "1111110"}, // RGB mode 6 has no radio
        {0xA4, 0xFF, "1110110"}, // NT: no mode 3, no radio 7
        {0x42, 0xFF, "1110000"}, // Sync: three modes
    };
    for (const Case& c : cases) {
        // The hex pair names the failing case in the output.
        SCOPED_TRACE(testing::Message() << std::hex << int(c.ledTypeMode) << "/" << int(c.mask));
        fresh();
        ready({{kLedTypeModeAt, c.ledTypeMode}, {kMaskAt, c.mask}});
        EXPECT_EQ(shownRadios(), c.radios);
    }
}

TEST_F(LightingPageTest, CaptionsAndGroupsFollowTheType) {
    ready({{kLedTypeModeAt, 0xA4}, {kMaskAt, 0x37}}); // NT, 3 LEDs, "Fixed"
    EXPECT_EQ(label("lbl_LED1")->text(), "Off");
    EXPECT_EQ(label("lbl_LED5")->text(), "Fixed");
    EXPECT_TRUE(showsPicture(rig(), "Img_LED5", "RdS_E"));
    EXPECT_TRUE(visible("slider_RGB_Speed"));
    EXPECT_FALSE(visible("slider_MCULED_Speed"));
    EXPECT_FALSE(visible("Img_MCULED3Control"));
    EXPECT_TRUE(visible("cs_Col10"));

    fresh();
    ready({{kLedTypeModeAt, 0x41}, {kMaskAt, 0x07}}); // Sync
    EXPECT_EQ(label("lbl_LED3")->text(), "Sync No-breath");
    EXPECT_FALSE(visible("cs_Col1")); // Sync keeps no colours
    EXPECT_FALSE(visible("lbl_Col1"));
}

TEST_F(LightingPageTest, ModeClickKeepsTheHighBitsOfTheStoredByte) {
    ready({{kLedTypeModeAt, 0xA4}, {kMaskAt, 0x37}});
    click(rig().find("Img_LED2"));
    // The mode click rewrites 165 from 0xA4 to 0xA1 and keeps the upper bits; the user checksum at
    // 0xBF follows.
    EXPECT_EQ(rig().takeFramesSent(),
              (Frames{settingFrame(kLedTypeModeAt, 0xA1), "40 05 00 BF F9 00 00 01"}));
    EXPECT_EQ(mouseByte(kLedTypeModeAt), 0xA1);
    EXPECT_TRUE(showsPicture(rig(), "Img_LED2", "RdS_E"));
    EXPECT_TRUE(showsPicture(rig(), "Img_LED5", "RdS_D"));
    // The caption takes the same click; the hidden radio of NT's missing mode 3 sends nothing.
    click(rig().find("lbl_LED5"));
    // Radio 4 is hidden for NT, so only the caption click of mode 5 produces frames, writing 0xA4
    // back.
    click(rig().find("Img_LED4"));
    EXPECT_EQ(rig().takeFramesSent(),
              (Frames{settingFrame(kLedTypeModeAt, 0xA4), "40 05 00 BF FC 00 00 01"}));
}

TEST_F(LightingPageTest, McuModeClickSendsItsOwnCode) {
    ready();
    click(rig().find("lbl_LED7"));
    EXPECT_EQ(rig().takeFramesSent(),
              (Frames{settingFrame(kLedTypeModeAt, 0x87), "40 05 00 BF D3 00 00 01"}));
    EXPECT_TRUE(rig().find<QRadioButton>("rb_LED7")->isChecked());
}

TEST_F(LightingPageTest, AModeCodeTheTypeLacksMarksNoRadio) {
    ready({{kLedTypeModeAt, 0x09}, {kMaskAt, 0x3F}}); // RGB "mode 9"
    for (int k = 1; k <= 7; ++k)
        EXPECT_TRUE(showsPicture(rig(), QString("Img_LED%1").arg(k), "RdS_D")) << k;
    // From the unknown RGB code 0x09, radio 3 writes 0x02 and keeps the zero upper bits.
    click(rig().find("Img_LED3"));
    EXPECT_EQ(rig().takeFramesSent(),
              (Frames{settingFrame(kLedTypeModeAt, 0x02), "40 05 00 BF 5E 00 00 01"}));
}

// --- speed -----------------------------------------------------------------------------------

TEST_F(LightingPageTest, StepTimeAboveTheTableShowsTheSlowestLevel) {
    // Both 46 and 255 lie beyond the speed table and fall back to level 1: slider value 0 and only
    // the first step marked.
    for (const std::uint8_t stepTime : {std::uint8_t{46}, std::uint8_t{255}}) {
        SCOPED_TRACE(int(stepTime));
        fresh();
        ready({{kLedTypeModeAt, 0x05}, {kMaskAt, 0x3F}, {kStepTimeAt, stepTime}});
        EXPECT_EQ(sliderValue("slider_RGB_Speed"), 0);
        EXPECT_EQ(markedSteps("Img_Fall", 10), "1000000000");
    }
}

TEST_F(LightingPageTest, SpeedClickWritesStepTime) {
    ready({{kLedTypeModeAt, 0x05}, {kMaskAt, 0x3F}}); // StepTime 8: level 9
    // The slider value is (level - 1) * 100, so level 9 reads 800 and level 1 reads 0.
    EXPECT_EQ(sliderValue("slider_RGB_Speed"), 800);
    // Level 1 on the slider: 50, sent again by the step-time edit that takes it.
    clickSliderStop("slider_RGB_Speed", 0, 9);
    // Step time sits at 56 in the vendor section, so each write is followed by the checksum at
    // 0xA3, and the pair comes twice.
    EXPECT_EQ(rig().takeFramesSent(),
              (Frames{settingFrame(kStepTimeAt, 50), "40 05 00 A3 AC 00 00 01",
                      settingFrame(kStepTimeAt, 50), "40 05 00 A3 AC 00 00 01"}));
    EXPECT_EQ(mouseByte(kStepTimeAt), 50);
    EXPECT_EQ(sliderValue("slider_RGB_Speed"), 0);
    // The same stop again selects nothing.
    clickSliderStop("slider_RGB_Speed", 0, 9);
    // A click on the stop already selected produces no frames at all.
    EXPECT_TRUE(rig().takeFramesSent().empty());
    // A step picture (the layout with step rows shows them): level 10 is StepTime 5.
    click(rig().find("Img_Fall10"));
    EXPECT_EQ(rig().takeFramesSent(),
              (Frames{settingFrame(kStepTimeAt, 5), "40 05 00 A3 93 00 00 01",
                      settingFrame(kStepTimeAt, 5), "40 05 00 A3 93 00 00 01"}));
    EXPECT_EQ(markedSteps("Img_Fall", 10), "0000000001");
}

TEST_F(LightingPageTest, NtOffDisablesTheSpeedSteps) {
    ready({{kLedTypeModeAt, 0x90}, {kMaskAt, 0x37}}); // NT, 2 LEDs, "Off"
    EXPECT_FALSE(rig().find("Img_Fall1")->isEnabled());
    click(rig().find("Img_LED2"));
    EXPECT_TRUE(rig().find("Img_Fall1")->isEnabled());
    click(rig().find("Img_LED6")); // CPI Breath: no speed
    EXPECT_FALSE(rig().find("Img_Fall1")->isEnabled());
}

// --- the MCU LED strip -----------------------------------------------------------------------

TEST_F(LightingPageTest, McuSpeedByteShowsFromTheRight) {
    struct Case {
        std::uint8_t step;
        const char* marked;
        int slider;
    };
    // The slider reads (7 - step) * 100 for steps 0..7; step 9 is out of range and shows like step
    // 0, rightmost marked and 700.
    const Case cases[] = {{0, "00000001", 700}, {7, "10000000", 0}, {9, "00000001", 700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.step));
        fresh();
        ready({{kMcuStepAt, c.step}});
        EXPECT_EQ(markedSteps("Img_MCULEDStep_", 8), c.marked);
        EXPECT_EQ(sliderValue("slider_MCULED_Speed"), c.slider);
    }
}

TEST_F(LightingPageTest, McuStepAndLightClicksWriteTheBlockAndXData) {
    ready(); // step 3, full light, code 5 (8 LEDs)
    EXPECT_TRUE(showsPicture(rig(), "Img_MCULED3Control", "RdS_E"));
    // Slider stop 7 is step item 7: speed byte 0.
    clickSliderStop("slider_MCULED_Speed", 7, 7);
    Frames frames = rig().takeFramesSent();
    // Frames 0..3 are one WriteMemory of 16 bytes at 0x03F0 (1008..1023, one command and three
    // 7-byte data frames); frames 4 and 5 address xdata 0x07C4 and 0x07C5.
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[0], "40 07 03 F0 00 10 00 00");
    EXPECT_EQ(frames[4], "40 01 07 C4 00 00 00 00");
    EXPECT_EQ(frames[5], "40 01 07 C5 85 00 00 00");
    EXPECT_EQ(mouseByte(kMcuStepAt), 0);
    EXPECT_EQ(markedSteps("Img_MCULEDStep_", 8), "00000001");

    // Half light keeps the LED count; the section's checksum follows.
    click(rig().find("lbl_MCULED6Control"));
    frames = rig().takeFramesSent();
    ASSERT_EQ(frames.size(), 6u);
    // Full light sent 0x85 and half light sends 0x05, so only the top bit changes and the LED
    // count is kept.
    EXPECT_EQ(frames[5], "40 01 07 C5 05 00 00 00");
    EXPECT_TRUE(showsPicture(rig(), "Img_MCULED6Control", "RdS_E"));
    const ConfigImage memory = rig().mouse->memory();
    unsigned sum = 0;
    // The same rule as setMouseBytes: the sum of 1016..1022, low byte, XOR 0x5A, must equal byte
    // 1023.
    for (std::size_t i = 1016; i < 1023; ++i)
        sum += memory[i];
    EXPECT_EQ(memory[1023], (sum & 0xFF) ^ 0x5A);
    EXPECT_EQ(rig().mouse->xdata(0x07C5), 0x05);

    // A step picture: segment 3 is item 2, speed byte 5.
    click(rig().find("Img_MCULEDStep_3"));
    EXPECT_EQ(rig().takeFramesSent().size(), 6u);
    EXPECT_EQ(mouseByte(kMcuStepAt), 5);
}

TEST_F(LightingPageTest, McuStripControlsSendNothingForAnotherType) {
    ready({{kLedTypeModeAt, 0x05}, {kMaskAt, 0x3F}});
    // For a non-MCU type, neither the step pictures nor the light captions send anything.
    click(rig().find("Img_MCULEDStep_2"));
    click(rig().find("lbl_MCULED6Control"));
    EXPECT_TRUE(rig().takeFramesSent().empty());
}

// --- colours ---------------------------------------------------------------------------------

TEST_F(LightingPageTest, SwatchClickSendsTheChosenColour) {
    ready();
    auto* page = rig().window->findChild<LightingPage*>("LightingPage");
    ASSERT_NE(page, nullptr);
    std::optional<QColor> answer;
    QColor offered;
    // The injected chooser replaces the colour dialog: it records the colour offered and returns
    // `answer`, where nullopt stands for Cancel.
    page->colours().setColourChooser([&](QWidget*, QColor initial) {
        offered = initial;
        return answer;
    });
    click(rig().find("lbl_Col1")); // cancelled
    EXPECT_EQ(offered, QColor(0xFF, 0, 0));
    EXPECT_TRUE(rig().takeFramesSent().empty());

    answer = QColor(0xFF, 0x80, 0x10);
    click(rig().find("lbl_Col1"));
    // Red is already 0xFF and gets no one-byte frame; green (58) and blue (59) are each written
    // with their checksum, then all three go as one 3-byte write at 0x39 (57), again followed by
    // the checksum.
    EXPECT_EQ(
        rig().takeFramesSent(),
        (Frames{settingFrame(58, 0x80), "40 05 00 A3 51 00 00 01", settingFrame(59, 0x10),
                "40 05 00 A3 41 00 00 01", "40 05 00 39 FF 80 10 03", "40 05 00 A3 41 00 00 01"}));
    EXPECT_EQ(rig().find("cs_Col1")->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0x10));
}

} // namespace
} // namespace gm::test
