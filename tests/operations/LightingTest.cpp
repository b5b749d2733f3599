/*
 * Drives LightingWriter against a simulated 7721B mouse and checks the frames it sends, the bytes
 * the mouse then holds and the writer's own view of them. Each test builds an image with chosen
 * LED type/mode and mode-mask bytes and hands it to LightingFixture. The fixture opens the
 * simulated link and loads the same image into MouseConfig. The test then calls one writer method
 * and drains the recorded frames with takeFrames. In the expected lists, each single setting write
 * is followed by its section's checksum frame, and with bulkTransfer set nothing goes out. The
 * last test turns to ComboKeys and the LED-mode button combination, checking ComboKey2, the
 * backward-key function codes and a fresh read.
 */
#include "operations/Lighting.h"

#include "config/BuiltInImages.h"
#include "config/PatchLedBlockFields.h"
#include "config/SectionChecksum.h"
#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"
#include "operations/ComboKeys.h"
#include "operations/KeyAssignmentRig.h"
#include "support/SimRig.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

using test::Frames;
using test::SimRig;

// Image offsets of the LED type/mode byte, the mode-enable mask and StepTime; settingFrame turns
// them into the expected write frames.
constexpr std::size_t kLedTypeModeAt = 165;
constexpr std::size_t kMaskAt = 42;
constexpr std::size_t kStepTimeAt = 56;

// Built-in image 1 of the 7721B (MCULED) with the lighting bytes a test needs, checksums mended.
ConfigImage lightingImage(std::uint8_t ledTypeMode, std::uint8_t mask) {
    // value_or leaves an empty image if the built-in one cannot load. Both checksums are
    // recomputed after the edits so that ExtractSections in the fixture finds nothing to repair.
    ConfigImage image = loadBuiltInImage(ChipVariant::Chip7721B, 1).value_or(ConfigImage{});
    image[kLedTypeModeAt] = ledTypeMode;
    image[kMaskAt] = mask;
    updateChecksum(std::span(image).first(layout::kVendorSection.length));
    updateChecksum(
        std::span(image).subspan(layout::kUserSection.offset, layout::kUserSection.length));
    return image;
}

// Builds the text of a one-byte setting write as the simulated link records it, offset and value
// in upper-case hex; the 32-byte buffer holds the 23-character frame.
std::string settingFrame(std::size_t offset, std::uint8_t value) {
    char line[32];
    std::snprintf(line, sizeof line, "40 05 00 %02X %02X 00 00 01", static_cast<unsigned>(offset),
                  value);
    return line;
}

// A mouse holding the image and the program's copy of it, as after a whole-image read.
struct LightingFixture {
    // Opens the simulated mouse first, then gives MouseConfig the same image and extracts its
    // sections, so the writer starts from copies equal to the mouse memory. The final takeFrames
    // drops the frames of opening, so each test sees only its own.
    explicit LightingFixture(const ConfigImage& image)
        : sim(SimulatedMouse::kChipIdentity7721B, image) {
        EXPECT_TRUE(sim.open());
        config.identify(ChipVariant::Chip7721B);
        config.image = image;
        const ExtractReport report = ExtractSections(config);
        EXPECT_FALSE(report.anyRepaired());
        sim.takeFrames();
    }

    // Reads straight from the simulated mouse's memory, so a test can tell a byte really written
    // from the writer's cached copy.
    std::uint8_t mouseByte(std::size_t offset) const { return sim.mouse.memory()[offset]; }

    SimRig sim;
    MouseConfig config;
    // The writer sees later changes to this flag: setting it after construction, as the
    // bulk-transfer test does, makes every write come back Suppressed.
    bool bulkTransfer = false;
    // Declared last so that config, sim and bulkTransfer are already built when the writer is
    // initialized from them.
    LightingWriter writer{config, sim.link, sim.busy, bulkTransfer};
};

// --- modes -----------------------------------------------------------------------------------

TEST(Lighting, RadioClickSendsTheModeWithTheHighBitsKept) {
    // before is the image's type/mode byte and after what it must hold afterwards; checksum is
    // null for a rejected click, where no frame is expected.
    struct Case {
        std::uint8_t before;
        int radio;
        FieldWriteResult result;
        std::uint8_t after;
        const char* checksum; // the user checksum frame after it
    };
    // For 0x85, radio 7 gives 0x87: the 0x80 bits stay and the low bits become 7. For the NT byte
    // 0xA4, radio 4 asks for a mode NT lacks, so nothing is sent and the byte keeps 0xA4.
    const Case cases[] = {
        // NT, 3 LEDs, "Fixed" -> "Random"
        {0xA4, 2, FieldWriteResult::Sent, 0xA1, "40 05 00 BF F9 00 00 01"},
        // MCULED: radio k is mode k
        {0x85, 7, FieldWriteResult::Sent, 0x87, "40 05 00 BF D3 00 00 01"},
        {0x05, 1, FieldWriteResult::Sent, 0x00, "40 05 00 BF 58 00 00 01"},
        {0xA4, 4, FieldWriteResult::Rejected, 0xA4, nullptr}, // NT has no mode 3
    };
    for (const Case& c : cases) {
        // Tags any failure with the starting byte in hex and the radio, since all cases run inside
        // one test.
        SCOPED_TRACE(testing::Message() << std::hex << int(c.before) << " radio " << c.radio);
        LightingFixture rig(lightingImage(c.before, 0xFF));
        EXPECT_EQ(rig.writer.chooseModeRadio(c.radio), c.result);
        // A sent click expects exactly two frames, the mode byte and then the user checksum; a
        // rejected one expects none.
        const Frames expected = c.result == FieldWriteResult::Sent
                                    ? Frames{settingFrame(kLedTypeModeAt, c.after), c.checksum}
                                    : Frames{};
        EXPECT_EQ(rig.sim.takeFrames(), expected);
        // The mouse and the writer's cached byte must both match after the click, which for a
        // rejected case means unchanged.
        EXPECT_EQ(rig.mouseByte(kLedTypeModeAt), c.after);
        EXPECT_EQ(rig.writer.ledTypeMode(), c.after);
    }
}

TEST(Lighting, ListChoiceAndNtCountBuildTheTypesByte) {
    // 0xA4 reads back as list position 3. Choosing position 4 makes it 0xA5. LED-count item 7 then
    // changes only the upper nibble, from 0xA to 0xF, giving 0xF5, so the count write keeps the
    // mode chosen just before it.
    LightingFixture rig(lightingImage(0xA4, 0x37)); // NT, 3 LEDs, "Fixed"
    EXPECT_EQ(rig.writer.selectedListPosition(), 3);
    EXPECT_EQ(rig.writer.chooseModeListPosition(4), FieldWriteResult::Sent); // CPI Breath
    EXPECT_EQ(rig.writer.chooseNtLedCount(7), FieldWriteResult::Sent);       // 8 LEDs
    EXPECT_EQ(rig.sim.takeFrames(),
              (Frames{settingFrame(kLedTypeModeAt, 0xA5), "40 05 00 BF FD 00 00 01",
                      settingFrame(kLedTypeModeAt, 0xF5), "40 05 00 BF AD 00 00 01"}));
    // Count items stop at 7, so item 8 is refused before anything is sent.
    EXPECT_EQ(rig.writer.chooseNtLedCount(8), FieldWriteResult::Rejected);

    // A "------" entry does nothing.
    LightingFixture mcu(lightingImage(0x85, 0x7F));
    // Position 6 is a separator entry for this MCULED image, and a count on a non-NT type is
    // refused; the checks below prove neither sent a frame nor touched the byte.
    EXPECT_EQ(mcu.writer.chooseModeListPosition(6), FieldWriteResult::Rejected);
    EXPECT_EQ(mcu.writer.chooseNtLedCount(2), FieldWriteResult::Rejected); // not NT
    EXPECT_TRUE(mcu.sim.takeFrames().empty());
    EXPECT_EQ(mcu.mouseByte(kLedTypeModeAt), 0x85);
}

TEST(Lighting, SwitchingOffTheSelectedModeSendsTheMaskThenTheFirstEnabledMode) {
    // Check i drives mask bit i + 1, so clearing checks 0 and 2 turns 0xFE into 0xF4. Rainbow was
    // the selected mode, so the writer moves to the first enabled entry, Colorful at position 1,
    // turning 0x83 into 0x82. The mask goes out before the mode.
    LightingFixture rig(lightingImage(0x83, 0xFE)); // MCULED, "Rainbow" (list position 2)
    ModeChecks checks = rig.writer.modeChecks();
    checks[0] = false; // DPI
    checks[2] = false; // Rainbow, the selected one
    const ModeChecksWrite write = rig.writer.setModeChecks(checks);
    EXPECT_EQ(write.edit.selected, 1); // Colorful
    EXPECT_EQ(rig.sim.takeFrames(),
              (Frames{settingFrame(kMaskAt, 0xF4), "40 05 00 A3 DB 00 00 01",
                      settingFrame(kLedTypeModeAt, 0x82), "40 05 00 BF DE 00 00 01"}));
    EXPECT_EQ(rig.mouseByte(kMaskAt), 0xF4);
    EXPECT_EQ(rig.mouseByte(kLedTypeModeAt), 0x82);

    // Another mode switched off: the mask alone, with its checksum.
    checks = rig.writer.modeChecks();
    // Check 6 is bit 7, so 0xF4 becomes 0x74. The selected mode stays enabled, so mode comes back
    // false and only the mask and its vendor checksum go out.
    checks[6] = false;
    EXPECT_FALSE(rig.writer.setModeChecks(checks).mode);
    EXPECT_EQ(rig.sim.takeFrames(),
              (Frames{settingFrame(kMaskAt, 0x74), "40 05 00 A3 5B 00 00 01"}));

    // Every mode off: the mask, and the mode stays.
    EXPECT_FALSE(rig.writer.setModeChecks(ModeChecks{}).mode);
    EXPECT_EQ(rig.sim.takeFrames(),
              (Frames{settingFrame(kMaskAt, 0x00), "40 05 00 A3 D7 00 00 01"}));
    EXPECT_EQ(rig.mouseByte(kLedTypeModeAt), 0x82);
}

TEST(Lighting, NtMaskDropsTheBoxesNtDoesNotHave) {
    // Even with every check set the NT mask stays 0x37: bits 3, 6 and 7 are dropped for this type.
    LightingFixture rig(lightingImage(0x91, 0x37)); // NT, 2 LEDs, "Random"
    const ModeChecks every{true, true, true, true, true, true, true};
    EXPECT_EQ(rig.writer.setModeChecks(every).edit.mask, 0x37);
    EXPECT_EQ(rig.sim.takeFrames(),
              (Frames{settingFrame(kMaskAt, 0x37), "40 05 00 A3 9E 00 00 01"}));
}

TEST(Lighting, TypeChangeEnablesEveryModeSelectsTheDefaultAndTellsTheDefaults) {
    // Each LED type fixes the mask and mode byte written: that type's whole mask is enabled and
    // its default mode selected. The vendor checksum follows the mask and the user checksum
    // follows the mode. countItem matters only for NT, where item 2 gives 0xA4, the NT 3-LED byte
    // used elsewhere.
    struct Case {
        LedType type;
        int countItem;
        std::uint8_t mask, mode;
        PackageSelection package;
        const char* vendorChecksum; // after the mask
        const char* userChecksum;   // after the mode
    };
    const Case cases[] = {
        {LedType::RGB, 0, 0x3F, 0x05, PackageSelection::RgbLed, "40 05 00 A3 96 00 00 01",
         "40 05 00 BF 5D 00 00 01"},
        {LedType::Sync, 0, 0x07, 0x42, PackageSelection::VEzodLed, "40 05 00 A3 CE 00 00 01",
         "40 05 00 BF 1E 00 00 01"},
        {LedType::NT, 2, 0x37, 0xA4, PackageSelection::VEzodLed, "40 05 00 A3 9E 00 00 01",
         "40 05 00 BF FC 00 00 01"},
        {LedType::MCULED, 0, 0xFE, 0x85, PackageSelection::VEzodLed, "40 05 00 A3 D1 00 00 01",
         "40 05 00 BF DD 00 00 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ledTypeText(c.type)));
        // Every case starts from the same 0x83/0x7F image, so each expected byte is the new type's
        // default, not a kept value.
        LightingFixture rig(lightingImage(0x83, 0x7F));
        const LedTypeChange change = rig.writer.changeLedType(c.type, c.countItem);
        EXPECT_EQ(change.mask, FieldWriteResult::Sent);
        EXPECT_EQ(change.mode, FieldWriteResult::Sent);
        EXPECT_EQ(rig.sim.takeFrames(),
                  (Frames{settingFrame(kMaskAt, c.mask), c.vendorChecksum,
                          settingFrame(kLedTypeModeAt, c.mode), c.userChecksum}));
        // Besides the frames, the change records the type and its package in the MouseConfig
        // defaults: RGB gets RgbLed, the other three VEzodLed.
        EXPECT_EQ(rig.config.defaults.ledType, c.type);
        EXPECT_EQ(rig.config.defaults.package, c.package);
    }
}

TEST(Lighting, WhileBulkTransferNothingIsSentButTheDefaultsLearnTheType) {
    // With bulkTransfer set, every kind of write returns Suppressed, yet changeLedType still
    // records RGB in the defaults. No frame is sent, the cached byte keeps 0x83 and the busy
    // indicator is never shown.
    LightingFixture rig(lightingImage(0x83, 0xFE));
    rig.bulkTransfer = true;
    EXPECT_EQ(rig.writer.chooseModeRadio(2), FieldWriteResult::Suppressed);
    EXPECT_EQ(rig.writer.selectSpeedLevel(1), FieldWriteResult::Suppressed);
    EXPECT_EQ(rig.writer.setModeChecks(ModeChecks{}).mask, FieldWriteResult::Suppressed);
    EXPECT_EQ(rig.writer.applyMCULed({0, 1, 9}), FieldWriteResult::Suppressed);
    EXPECT_EQ(rig.writer.pickColour(1, {1, 2, 3}), FieldWriteResult::Suppressed);
    EXPECT_EQ(rig.writer.changeLedType(LedType::RGB, 0).mode, FieldWriteResult::Suppressed);
    EXPECT_EQ(rig.config.defaults.ledType, LedType::RGB);
    EXPECT_TRUE(rig.sim.takeFrames().empty());
    EXPECT_EQ(rig.writer.ledTypeMode(), 0x83);
    EXPECT_EQ(rig.sim.busy.shows, 0);
}

// --- speed -----------------------------------------------------------------------------------

TEST(Lighting, SpeedLevelWritesStepTimeAndTheEditSendsItAgain) {
    // Selecting level 1 writes StepTime 50 with its vendor checksum twice: once for the level, and
    // once more because the level changes the step-time edit. Choosing level 1 again leaves the
    // edit as it is, so the pair goes out once.
    LightingFixture rig(lightingImage(0x85, 0xFE)); // StepTime 8: level 9
    EXPECT_EQ(rig.writer.selectSpeedLevel(1), FieldWriteResult::Sent);
    EXPECT_EQ(rig.sim.takeFrames(),
              (Frames{settingFrame(kStepTimeAt, 50), "40 05 00 A3 EF 00 00 01",
                      settingFrame(kStepTimeAt, 50), "40 05 00 A3 EF 00 00 01"}));
    // The same level again changes no edit: one write.
    EXPECT_EQ(rig.writer.selectSpeedLevel(1), FieldWriteResult::Sent);
    EXPECT_EQ(rig.sim.takeFrames(),
              (Frames{settingFrame(kStepTimeAt, 50), "40 05 00 A3 EF 00 00 01"}));
    // Levels 0 and 11 are refused with no frame, and the mouse keeps 50.
    EXPECT_EQ(rig.writer.selectSpeedLevel(0), FieldWriteResult::Rejected);
    EXPECT_EQ(rig.writer.selectSpeedLevel(11), FieldWriteResult::Rejected);
    EXPECT_TRUE(rig.sim.takeFrames().empty());
    EXPECT_EQ(rig.mouseByte(kStepTimeAt), 50);
}

TEST(Lighting, TypedValuesAreClampedBeforeTheyAreSent) {
    // Typed text beyond a field's range is clamped and the clamped text is shown: 300 becomes 255,
    // which is speed level 1. Empty or non-numeric text is refused. The 16-bit breathing field
    // clamps 70000 to 65535 and sends both bytes in one frame. A field that is not a breathing
    // value, or colour 11, is refused.
    LightingFixture rig(lightingImage(0x85, 0xFE));
    const EditWrite<std::uint8_t> step = rig.writer.typeStepTime("300");
    EXPECT_EQ(step.edit.text, "255");
    EXPECT_EQ(speedLevelOfStepTime(*step.edit.value), 1);
    EXPECT_EQ(rig.writer.typeStepTime("").result, FieldWriteResult::Rejected);
    EXPECT_EQ(rig.writer.typeStepTime("4x").result, FieldWriteResult::Rejected);
    const EditWrite<std::uint16_t> upper = rig.writer.typeBreathingValue(vendor::kUpper, "70000");
    EXPECT_EQ(upper.edit.text, "65535");
    EXPECT_EQ(rig.writer.typeBreathingValue(vendor::kUsbVendorId, "1").result,
              FieldWriteResult::Rejected);
    const EditWrite<std::uint8_t> blue =
        rig.writer.typeColourChannel(10, ColourChannel::Blue, "256");
    EXPECT_EQ(blue.edit.text, "255");
    EXPECT_EQ(rig.writer.typeColourChannel(11, ColourChannel::Red, "1").result,
              FieldWriteResult::Rejected);
    // Each accepted value is followed by the vendor checksum; colour 10's blue byte sits at offset
    // 86, and the refused inputs add no frames.
    EXPECT_EQ(rig.sim.takeFrames(),
              (Frames{settingFrame(kStepTimeAt, 255), "40 05 00 A3 D8 00 00 01",
                      "40 05 00 32 FF FF 00 02", "40 05 00 A3 DB 00 00 01", settingFrame(86, 255),
                      "40 05 00 A3 DB 00 00 01"}));
}

// --- colours ---------------------------------------------------------------------------------

TEST(Lighting, PickedColourSendsEachChangedChannelThenAllThree) {
    // Colour 3 is read from kCol[2], so the index given to pickColour counts from one. Red is
    // kept, green differs in its lowest bit and blue becomes 0x12.
    LightingFixture rig(lightingImage(0x85, 0xFE));
    const ColourTriple before = fieldValue(rig.config.copies.vendor, vendor::kCol[2]);
    const ColourTriple picked{before.red, static_cast<std::uint8_t>(before.green ^ 0x01), 0x12};
    // Guards against an image whose blue is already 0x12, which would drop one write from the
    // expected frames.
    ASSERT_NE(picked.blue, before.blue);
    EXPECT_EQ(rig.writer.pickColour(3, picked), FieldWriteResult::Sent);
    char triple[32];
    std::snprintf(triple, sizeof triple, "40 05 00 3F %02X %02X %02X 03", picked.red, picked.green,
                  picked.blue);
    // Only the changed channels are sent singly, green at 64 and blue at 65, each with a vendor
    // checksum. The whole triple then goes in one frame with its own checksum, while the unchanged
    // red gets no single write.
    EXPECT_EQ(
        rig.sim.takeFrames(),
        (Frames{settingFrame(64, picked.green), "40 05 00 A3 D0 00 00 01", settingFrame(65, 0x12),
                "40 05 00 A3 C6 00 00 01", triple, "40 05 00 A3 C6 00 00 01"}));
    // Index 0 has no colour and is refused.
    EXPECT_EQ(rig.writer.pickColour(0, picked), FieldWriteResult::Rejected);
}

// --- MCU LED strip ---------------------------------------------------------------------------

TEST(Lighting, McuStripWritesTheBlockThenTheTwoXDataBytes) {
    // Step item 7 stores speed byte 0 and count item 9 stores code 0, with full light setting 0x80
    // in the second byte. Item 0 for both reverses this: speed byte 7 and code 9. The eight bytes
    // at 1016 keep a valid checksum, and the two XDATA writes follow the block write.
    LightingFixture rig(lightingImage(0x85, 0xFE));
    // Step item "7" (speed byte 0), full light, "13" LEDs (code 0).
    EXPECT_EQ(rig.writer.applyMCULed({7, 1, 9}), FieldWriteResult::Sent);
    const ConfigImage memory = rig.sim.mouse.memory();
    const std::vector<std::uint8_t> section(memory.begin() + 1016, memory.begin() + 1024);
    EXPECT_EQ(section[0], 0x00);
    EXPECT_EQ(section[1], 0x80);
    EXPECT_TRUE(hasValidChecksum(section));
    const Frames frames = rig.sim.takeFrames();
    ASSERT_EQ(frames.size(), 6u); // WriteMemory with three data frames, two XDATA writes
    EXPECT_EQ(frames[0], "40 07 03 F0 00 10 00 00");
    EXPECT_EQ(frames[4], "40 01 07 C4 00 00 00 00");
    EXPECT_EQ(frames[5], "40 01 07 C5 80 00 00 00");
    EXPECT_EQ(rig.sim.mouse.xdata(kMCULedControlXData), 0x80);
    // The busy indicator is both shown and hidden around the strip write.
    EXPECT_EQ(rig.sim.busy.shows > 0, true);
    EXPECT_EQ(rig.sim.busy.hides > 0, true);

    // "4" LEDs store code 9, step item "0" the speed byte 7.
    EXPECT_EQ(rig.writer.applyMCULed({0, 0, 0}), FieldWriteResult::Sent);
    EXPECT_EQ(rig.sim.mouse.memory()[1016], 7);
    EXPECT_EQ(rig.sim.mouse.memory()[1017], 0x09);
    // Reading the items back from the stored bytes gives the same {0, 0, 0}.
    EXPECT_EQ(rig.writer.mcuLedItems({}), (MCULedSettings{0, 0, 0}));

    // Items the combos do not have, or another LED type: nothing.
    EXPECT_EQ(rig.writer.applyMCULed({8, 0, 0}), FieldWriteResult::Rejected);
    rig.sim.takeFrames();
    LightingFixture rgb(lightingImage(0x05, 0x3F));
    EXPECT_EQ(rgb.writer.applyMCULed({0, 0, 0}), FieldWriteResult::Rejected);
    EXPECT_TRUE(rgb.sim.takeFrames().empty());
}

TEST(Lighting, McuItemsKeepTheirChoiceForBytesTheyCannotShow) {
    // Speed byte 9 has no step item and code 12 has no count item, so mcuLedItems keeps the passed
    // choices 3 and 4 for those. Full light still reads as item 1 from the 0x80 bit of 0x8C.
    ConfigImage image = lightingImage(0x85, 0xFE);
    image[1016] = 9;    // no step item
    image[1017] = 0x8C; // full light, code 12: no count item
    LightingFixture rig(image);
    EXPECT_EQ(rig.writer.mcuLedItems({3, 0, 4}), (MCULedSettings{3, 1, 4}));
}

// --- the LED-mode combination ----------------------------------------------------------------

// Backward + right button steps the LED mode: ComboKey2 holds the LED-mode switch and every
// backward key carries the right-button mask; the vendor section goes out whole, then the
// profiles.
TEST(Lighting, LedModeCombinationSetsComboKey2AndTheBackwardKeys) {
    // kBackwardSlots are the backward key's function-code slots, whose fourth byte becomes 0x02
    // while the combination is on. kVendorFrames counts the vendor section sent whole before the
    // commit frames. The loop turns the combination on and then off on one rig, so the off pass
    // checks that the bytes are cleared again.
    test::PageRig rig;
    ComboKeys combo{rig.config, rig.sim.link, rig.bulkTransfer, rig.naming.text};
    ComboSwitches switches;
    constexpr int kBackwardSlots[] = {2, 14, 26};
    constexpr std::size_t kVendorFrames = 55;
    const auto codeInMouse = [&rig](int slot) {
        return rig.memory(*functionCodeSlotOffset(slot), 4);
    };
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        EXPECT_TRUE(combo.changeLedModeCombination(switches, on, 0x18, rig.names()).sent);
        EXPECT_EQ(switches.ledModeCombination, on);
        // ComboKey2 at offset 131 holds 0x0E while on and 0 while off.
        EXPECT_EQ(rig.memory(131, 4),
                  (std::vector<std::uint8_t>{std::uint8_t(on ? 0x0E : 0), 0, 0, 0}));
        for (const int slot : kBackwardSlots)
            EXPECT_EQ(codeInMouse(slot),
                      (std::vector<std::uint8_t>{0x01, 0x08, 0x00, std::uint8_t(on ? 0x02 : 0)}));
        const Frames frames = rig.sim.takeFrames();
        ASSERT_EQ(frames.size(), kVendorFrames + test::kCommitFrameCount);
        EXPECT_EQ(frames[0].substr(0, 12), "40 05 00 00 ");
        // Frame 43 of the vendor run is the one that carries ComboKey2's byte.
        EXPECT_EQ(frames[43], "40 05 00 81 00 00 " + std::string(on ? "0E" : "00") + " 03");
        // The commit frames follow the vendor ones and carry the byte the mouse holds at 164.
        EXPECT_TRUE(test::isCommitAt(frames, kVendorFrames, rig.memory(164, 1)[0]));

        MouseConfig read;
        rig.load(read);
        // Loading the mouse into a fresh MouseConfig and asking TLRefreshLEDModeFun shows that the
        // combination reads back as set or cleared.
        EXPECT_EQ(TLRefreshLEDModeFun(read.functionCodes, rig.names(), rig.naming.text), on);
    }
}

} // namespace
} // namespace gm
