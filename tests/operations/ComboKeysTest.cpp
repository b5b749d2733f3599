/*
 * Tests ComboKeys, which covers the combo entries that set a gaming mode, the LED-mode combination
 * and the gun-key switch. These rewrite each key's b3 mask in all three profiles and the ComboKey2
 * and ComboKey4 switch codes, then send the vendor section and a commit. ComboFixture builds a
 * PageRig with preset masks and a ComboKeys on its config and link. click() drives
 * IB_ComboKeyClick with the fixture's shared ComboSwitches, so successive clicks toggle that
 * state. Further tests cover read-back, profileSwitchOptionsAfterRead and the mask-item mapping.
 */
#include "operations/ComboKeys.h"

#include "config/BuiltInImages.h"
#include "operations/KeyAssignmentRig.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

using test::Frames;
using test::isCommitAt;
using test::kCommitFrameCount;
using test::PageRig;

// This must equal the last two bytes of kSwitchCode, since the switch written is built from it.
constexpr int kOffset = 0x018;
constexpr std::string_view kSwitchCode = "07D1F018"; // to profile 2, offset 0x018
// Vendor frame i writes address 3 * i, so the 55 frames run from 00 to A2, because 0xA2 = 162 = 54
// * 3.
constexpr std::size_t kVendorFrames = 55;

// The defaults' middle, backward, forward and CPI-loop keys in each profile, and their slots.
constexpr int kMiddleKey = 7, kBackwardKey = 2, kForwardKey = 5, kCpiLoopKey = 8;

// Slot numbers are 1-based with 12 slots per profile. For example, key 7 occupies slots 7, 19 and
// 31.
std::vector<int> slotsOfKey(int key) {
    return {key, 12 + key, 24 + key};
}

struct ComboFixture : ::testing::Test {
    // Masks that every rewrite below must clear or set: a backward key tied to ComboKey2, a
    // CPI-loop key tied to ComboKey4; a gun key in profiles 1 and 2.
    ComboFixture() : rig({{2, "01080002"}, {8, "09000008"}, {12, "0B120108"}, {24, "0B120108"}}) {}

    std::optional<ComboWriteResult> click(int entry, int shownProfile) {
        return combo.IB_ComboKeyClick(entry, shownProfile, switches, kOffset, rig.names());
    }
    // b3 of every key of the kind in the three profiles.
    std::vector<std::string> masksOfKey(int key) const {
        std::vector<std::string> masks;
        // b3 is characters 6 and 7 of each eight-digit code.
        for (const int slot : slotsOfKey(key))
            masks.push_back(rig.code(slot).substr(6));
        return masks;
    }
    std::vector<std::string> all(const char* mask) const { return {mask, mask, mask}; }
    // The commit frames carry the profile byte at memory offset 164.
    std::uint8_t profileByte() const { return rig.memory(164, 1)[0]; }

    PageRig rig;
    ComboSwitches switches;
    ComboKeys combo{rig.config, rig.sim.link, rig.bulkTransfer, rig.naming.text};
};

TEST_F(ComboFixture, MiddleLongPressSwitchesProfileFromEveryMiddleKey) {
    // Entry 2 on profile 1 sets middle long press. Every middle key gets 08, and every other
    // kind's mask is cleared.
    ASSERT_TRUE(click(2, 1));

    EXPECT_EQ(switches.gamingMode, kMiddleLongPress);
    EXPECT_EQ(rig.code(kComboKey4Slot), kSwitchCode);
    EXPECT_EQ(rig.code(kComboKey2Slot), "00000000");
    EXPECT_EQ(masksOfKey(kMiddleKey), all("08"));
    EXPECT_EQ(masksOfKey(kBackwardKey), all("00"));
    EXPECT_EQ(masksOfKey(kForwardKey), all("00"));
    EXPECT_EQ(masksOfKey(kCpiLoopKey), all("00"));
    EXPECT_EQ(rig.code(1), "01010000");

    // The vendor section whole, then the profiles.
    const Frames frames = rig.sim.takeFrames();
    ASSERT_EQ(frames.size(), kVendorFrames + kCommitFrameCount);
    EXPECT_EQ(frames[0].substr(0, 12), "40 05 00 00 ");
    EXPECT_EQ(frames[kVendorFrames - 1].substr(0, 12), "40 05 00 A2 ");
    EXPECT_TRUE(isCommitAt(frames, kVendorFrames, profileByte()));
    // ComboKey4's code lands at vendor offsets 139 to 142, and the checksum over the first 164
    // bytes stays valid.
    EXPECT_EQ(rig.memory(139, 4), (std::vector<std::uint8_t>{0x07, 0xD1, 0xF0, 0x18}));
    const ConfigImage memory = rig.sim.mouse.memory();
    EXPECT_TRUE(hasValidChecksum(std::span(memory).first(164)));

    // Clicked again: no gaming mode, both combo keys off, no masks.
    ASSERT_TRUE(click(2, 1));
    EXPECT_EQ(switches.gamingMode, kGamingModeOff);
    EXPECT_EQ(rig.code(kComboKey4Slot), "00000000");
    EXPECT_EQ(rig.code(kComboKey2Slot), "00000000");
    EXPECT_EQ(masksOfKey(kMiddleKey), all("00"));
}

TEST_F(ComboFixture, EntriesNeedTheirKindOnTheShownProfile) {
    // Profile 2 loses its CPI-loop key, profile 3 its forward key.
    ASSERT_TRUE(StoreFunctionCode(rig.config, 12 + kCpiLoopKey, "00000000"));
    ASSERT_TRUE(StoreFunctionCode(rig.config, 24 + kForwardKey, "00000000"));
    struct Case {
        int entry, profile;
        bool applies;
    };
    // Entry 3 fails on profile 2 once that profile loses its CPI-loop key, and entry 7 fails on
    // profile 3 once it loses its forward key. Entries 0 and 9 apply on no profile.
    const Case cases[] = {
        {3, 1, true}, {3, 2, false}, {7, 2, true},  {7, 3, false}, {1, 3, true},
        {8, 2, true}, {8, 1, false}, {8, 3, false}, {0, 1, false}, {9, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(comboEntryApplies(c.entry, c.profile, rig.names(), rig.naming.text), c.applies)
            << c.entry << " on profile " << c.profile;
    }
    const ComboSwitches before = switches;
    // A click that does not apply returns nothing and leaves the switches, link and frames
    // untouched.
    EXPECT_FALSE(click(3, 2));
    EXPECT_EQ(switches, before);
    EXPECT_TRUE(rig.sim.takeFrames().empty());
}

TEST_F(ComboFixture, RightButtonSwitchTakesComboKey2FromTheLedModeCombination) {
    // Entry 1 turns on the LED-mode combination, which stores 0E000000 in ComboKey2 and gives the
    // backward keys mask 02.
    ASSERT_TRUE(click(1, 1));
    ASSERT_TRUE(switches.ledModeCombination);
    EXPECT_EQ(rig.code(kComboKey2Slot), "0E000000");
    EXPECT_EQ(masksOfKey(kBackwardKey), all("02"));

    // Entry 6 needs ComboKey2 for the profile switch, so it turns the LED-mode combination off.
    // The backward masks stay at 02 as its own.
    ASSERT_TRUE(click(6, 1));
    EXPECT_FALSE(switches.ledModeCombination);
    EXPECT_EQ(switches.gamingMode, kBackwardWithRight);
    // Only the sixth tick, for entry 6, is set.
    EXPECT_EQ(comboEntryTicks(switches),
              (ComboEntryTicks{false, false, false, false, false, true, false, false}));
    EXPECT_EQ(rig.code(kComboKey2Slot), kSwitchCode);
    EXPECT_EQ(rig.code(kComboKey4Slot), "00000000");
    EXPECT_EQ(masksOfKey(kBackwardKey), all("02"));

    // And the other way round: the LED-mode combination ends the forward switch whole.
    ASSERT_TRUE(click(7, 1));
    EXPECT_EQ(masksOfKey(kForwardKey), all("02"));
    // Turning entry 1 back on reclaims ComboKey2, so the forward switch's masks are cleared too.
    ASSERT_TRUE(click(1, 1));
    EXPECT_EQ(switches.gamingMode, kGamingModeOff);
    EXPECT_EQ(rig.code(kComboKey2Slot), "0E000000");
    EXPECT_EQ(masksOfKey(kForwardKey), all("00"));
    EXPECT_EQ(masksOfKey(kBackwardKey), all("02"));
}

// The LED-mode combination and a long-press switch live side by side, in whichever order they
// are turned on, and turning one off leaves the other in the mouse.
TEST_F(ComboFixture, LedModeCombinationAndLongPressSwitchCoexist) {
    for (const bool ledFirst : {true, false}) {
        // Each pass starts from empty switches. It sends gaming mode off and LED-mode combination
        // off first, so the mouse holds neither.
        switches = {};
        ASSERT_TRUE(combo.cb_ChangeFireFun(switches, kGamingModeOff, kOffset, rig.names()).sent);
        ASSERT_TRUE(combo.changeLedModeCombination(switches, false, kOffset, rig.names()).sent);
        for (const int entry : ledFirst ? std::array{1, 2} : std::array{2, 1})
            ASSERT_TRUE(click(entry, 1)) << entry;

        // What the mouse holds reads back as both switches on.
        MouseConfig read;
        // The mouse memory is read back into a fresh config, so the check depends only on what was
        // sent.
        rig.load(read);
        const SlotNames names = slotNamesFromCodes(read.functionCodes, rig.naming);
        EXPECT_EQ(TLRefreshFireFun(read.functionCodes, names, rig.naming.text, {}).gamingMode,
                  kMiddleLongPress)
            << ledFirst;
        EXPECT_TRUE(TLRefreshLEDModeFun(read.functionCodes, names, rig.naming.text)) << ledFirst;
        // functionCodes is 0-based, so a slot's code sits at index slot - 1.
        EXPECT_EQ(read.functionCodes[kComboKey2Slot - 1], "0E000000") << ledFirst;
        EXPECT_EQ(read.functionCodes[kComboKey4Slot - 1], kSwitchCode) << ledFirst;

        // Each can be turned off without touching the other.
        ComboSwitches withoutLed = switches;
        // Turning off the LED-mode combination keeps ComboKey4 and the middle masks of the
        // long-press switch.
        combo.changeLedModeCombination(withoutLed, false, kOffset, rig.names());
        EXPECT_EQ(rig.code(kComboKey4Slot), kSwitchCode) << ledFirst;
        EXPECT_EQ(masksOfKey(kMiddleKey), all("08")) << ledFirst;
        EXPECT_EQ(masksOfKey(kBackwardKey), all("00")) << ledFirst;
        // Turning the LED-mode combination back on and then the gaming mode off leaves ComboKey2
        // and the backward masks in place.
        combo.changeLedModeCombination(withoutLed, true, kOffset, rig.names());
        combo.cb_ChangeFireFun(withoutLed, kGamingModeOff, kOffset, rig.names());
        EXPECT_EQ(rig.code(kComboKey2Slot), "0E000000") << ledFirst;
        EXPECT_EQ(masksOfKey(kBackwardKey), all("02")) << ledFirst;
        EXPECT_EQ(rig.code(kComboKey4Slot), "00000000") << ledFirst;
    }
}

TEST_F(ComboFixture, GunKeyMaskFollowsTheGamingMode) {
    // Entry 8 without a gaming mode: profile 2's gun key loses its mask though the box is ticked.
    ASSERT_TRUE(click(8, 2));
    EXPECT_TRUE(switches.gunKeySwitch);
    EXPECT_EQ(rig.code(24), "0B120100");
    // Slot 12 keeps 08 because the click targets profile 2 only.
    EXPECT_EQ(rig.code(12), "0B120108");

    // A gaming mode gives every gun key its mask while the switch is ticked.
    auto result = combo.cb_ChangeFireFun(switches, kForwardWithRight, kOffset, rig.names());
    EXPECT_EQ(result.gunMask, 0x02);
    EXPECT_EQ(rig.code(12), "0B120102");
    EXPECT_EQ(rig.code(24), "0B120102");
    result =
        combo.cb_IsGunFireMode(switches, false, ComboKeys::GunKeyScope::AllProfiles, rig.names());
    EXPECT_EQ(result.gunMask, 0x00);
    EXPECT_EQ(rig.code(12), "0B120100");
}

TEST_F(ComboFixture, WholeConfigurationTransferChangesCopiesOnly) {
    // With the bulk flag set, only the stored copies change. The vendor copy's checksum is kept
    // valid, and nothing is sent.
    rig.bulkTransfer = true;
    const ComboWriteResult result =
        combo.cb_ChangeFireFun(switches, kCpiLoopLongPress, kOffset, rig.names());
    EXPECT_FALSE(result.sent);
    EXPECT_EQ(masksOfKey(kCpiLoopKey), all("08"));
    EXPECT_TRUE(hasValidChecksum(rig.config.copies.vendor));
    EXPECT_TRUE(rig.sim.takeFrames().empty());
}

TEST_F(ComboFixture, MaskSelectorsRewriteEveryKindAndCommitOnlyTheProfiles) {
    ComboMaskItems items{};
    // Item n selects mask 1 << (n - 1), so 3 gives 0x04 and 8 gives 0x80. Kinds left at item 0 get
    // mask 00, which clears the backward preset.
    items[static_cast<std::size_t>(ComboKind::Forward)] = 3; // 0x04
    items[kGunSelector] = 8;                                 // 0x80
    const ComboWriteResult result = combo.TLRefreshComboEn(items, rig.names());
    EXPECT_EQ(masksOfKey(kForwardKey), all("04"));
    EXPECT_EQ(masksOfKey(kBackwardKey), all("00"));
    EXPECT_EQ(rig.code(12), "0B120180");
    EXPECT_EQ(result.gunMask, 0x80);
    // Mask rewrites send only the commit frames, without the vendor section.
    const Frames frames = rig.sim.takeFrames();
    ASSERT_EQ(frames.size(), kCommitFrameCount);
    EXPECT_TRUE(isCommitAt(frames, 0, profileByte()));
}

// After a read a mask shows as a gaming mode only while its combo key switches to profile 2.
TEST_F(ComboFixture, ReadBackRecognisesGamingModeByItsComboKey) {
    ASSERT_TRUE(StoreFunctionCode(rig.config, 12 + kMiddleKey, "01040008"));
    // The first pass uses an empty ComboKey4 and the second uses the profile-2 switch.
    for (const std::string_view comboKey4 : {std::string_view("00000000"), kSwitchCode}) {
        ASSERT_TRUE(StoreFunctionCode(rig.config, kComboKey4Slot, comboKey4));
        const ComboSwitches wasTicked{kGamingModeOff, true, false};
        const ComboSwitches shown =
            TLRefreshFireFun(rig.config.functionCodes, rig.names(), rig.naming.text, wasTicked);
        const bool switchesProfile = comboKey4 == kSwitchCode;
        // Profile 1's CPI-loop key says item 2, profile 2's middle key later says item 1.
        EXPECT_EQ(shown.gamingMode, switchesProfile ? kMiddleLongPress : kGamingModeOff);
        // The gun keys carry 0x08: without a switching combo key, profile 1's unticks the box.
        EXPECT_EQ(shown.gunKeySwitch, switchesProfile);
    }

    const ComboMaskView view = RefreshFireFun(rig.config.functionCodes, rig.names(),
                                              rig.naming.text, ComboMaskItems{1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(view.items, (ComboMaskItems{4, 2, 1, 4, 1, 1, 1}));
    EXPECT_EQ(view.texts, (ComboMaskTexts{"08", "02", "00", "08", "00", "00", "08"}));
    EXPECT_EQ(comboMasksFromSelectors(view.items),
              (ComboMasks{0x08, 0x02, 0x01, 0x08, 0x01, 0x01}));
    EXPECT_EQ(gunMaskOf(view.texts), 0x08);
}

// Ticking a gaming-mode entry writes the switch to profile 2 with the offset the mouse's own
// switch code holds, or, when it holds none, the chip's fire-macro record length; never 0.
TEST(GamingModeSwitch, CarriesTheOffsetOfTheMouseItWasReadFrom) {
    // frame138 and frame141 are vendor frames 46 and 47, because 46 * 3 = 138 and 47 * 3 = 141.
    struct Case {
        ChipVariant chip;
        std::uint8_t identity;
        std::optional<std::string_view> comboKey4; // what the mouse holds; none: as built in
        std::string_view frame138;                 // ComboKey4 in the vendor section's writes
        std::string_view frame141;
    };
    const Case cases[] = {
        {ChipVariant::Chip7721B, SimulatedMouse::kChipIdentity7721B, std::nullopt,
         "40 05 00 8A 00 07 D1 03", "40 05 00 8D F0 18 00 03"},
        {ChipVariant::Chip7721B, SimulatedMouse::kChipIdentity7721B, "00000000",
         "40 05 00 8A 00 07 D1 03", "40 05 00 8D F0 18 00 03"},
        {ChipVariant::Chip7721B, SimulatedMouse::kChipIdentity7721B, "07D1F123",
         "40 05 00 8A 00 07 D1 03", "40 05 00 8D F1 23 00 03"},
        {ChipVariant::Chip7723B, SimulatedMouse::kChipIdentity7723B, std::nullopt,
         "40 05 00 8A 00 07 D1 03", "40 05 00 8D F0 20 00 03"},
        {ChipVariant::Chip7723B, SimulatedMouse::kChipIdentity7723B, "00000000",
         "40 05 00 8A 00 07 D1 03", "40 05 00 8D F0 20 00 03"},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(chipModelName(c.chip)) + " " +
                                  std::string(c.comboKey4.value_or("as built in"));
        // When the case gives a code, its four bytes replace offsets 139 to 142. The checksum over
        // the first 164 bytes is then refreshed so the image stays valid.
        ConfigImage image = *loadBuiltInImage(c.chip, 1);
        if (c.comboKey4) {
            const auto code = parseFunctionCode(*c.comboKey4);
            std::copy(code->begin(), code->end(), image.begin() + 139);
            updateChecksum(std::span(image).first(164));
        }
        test::SimRig sim(c.identity, image);
        ASSERT_TRUE(sim.open());
        MouseConfig config;
        config.identify(c.chip);
        config.image = sim.mouse.memory();
        ExtractSections(config);
        fillFunctionCodeTable(config);
        NamingContext naming;
        naming.text = test::englishTexts();
        // The offset comes from what was read. takeFrames discards the read's own frames before
        // clicking.
        const ProfileSwitchOptions options = profileSwitchOptionsAfterRead(config, naming, {});
        sim.takeFrames();

        bool bulkTransfer = false;
        ComboKeys combo(config, sim.link, bulkTransfer, naming.text);
        ComboSwitches switches;
        // The second click clears the mode, so its frames are counted but not compared.
        for (int click = 1; click <= 3; ++click) { // ticked, cleared, ticked again
            ASSERT_TRUE(combo.IB_ComboKeyClick(2, 1, switches, options.offset,
                                               slotNamesFromCodes(config.functionCodes, naming)))
                << label;
            const Frames frames = sim.takeFrames();
            ASSERT_EQ(frames.size(), kVendorFrames + kCommitFrameCount) << label;
            if (click == 2)
                continue;
            EXPECT_EQ(frames[46], c.frame138) << label << " click " << click;
            EXPECT_EQ(frames[47], c.frame141) << label << " click " << click;
        }
        const ConfigImage memory = sim.mouse.memory();
        // The offset digits come from frame141, so "40 05 00 8D F1 23 00 03" gives F123 and the
        // memory must hold 07D1F123.
        const std::string offset =
            std::string(c.frame141.substr(12, 2)) + std::string(c.frame141.substr(15, 2));
        EXPECT_EQ(functionCodeText(std::span(memory).subspan<139, 4>()), "07D1" + offset) << label;
    }
}

// What a read leaves of the engineer page's profile-switch options.
TEST(ProfileSwitchOptions, FollowTheSwitchCodesTheMouseHolds) {
    struct Case {
        const char* what;
        std::map<int, std::string> codes;
        std::uint8_t ledTypeMode;
        ProfileSwitchOptions expected;
    };
    // The current options carry values no case expects, such as offset 0x777, so each expected
    // field shows whether it was recomputed or kept.
    const ProfileSwitchOptions current{false, true, false, 0x777, {4, 4, 4}, true};
    const Case cases[] = {
        {"no switch code: the record length, switches kept",
         {},
         0x05,
         {false, true, false, 24, {4, 4, 4}, false}},
        {"the gaming-mode switch",
         {{kComboKey4Slot, "07D1F018"}},
         0x05,
         {true, false, true, 0x018, {4, 10, 4}, false}},
        {"a plain code gives its colour only",
         {{3, "07820000"}},
         0x05,
         {false, true, false, 24, {4, 4, 0}, false}},
        {"the combo key after a profile key",
         {{5, "07E2312F"}, {kComboKey2Slot, "07D0F105"}},
         0x41,
         {true, false, true, 0x105, {10, 4, 3}, true}},
    };
    for (const Case& c : cases) {
        ConfigImage image = test::imageWith(c.codes);
        image[165] = c.ledTypeMode;
        // image[165] lies in the 28-byte section starting at 164, so that section's checksum is
        // recomputed after the change.
        updateChecksum(std::span(image).subspan(164, 28));
        MouseConfig config;
        config.identify(ChipVariant::Chip7721B);
        config.image = image;
        ExtractSections(config);
        fillFunctionCodeTable(config);
        NamingContext naming;
        naming.text = test::englishTexts();

        const ProfileSwitchOptions got = profileSwitchOptionsAfterRead(config, naming, current);
        EXPECT_EQ(got.returnToZero, c.expected.returnToZero) << c.what;
        EXPECT_EQ(got.adjustXY, c.expected.adjustXY) << c.what;
        EXPECT_EQ(got.changeColour, c.expected.changeColour) << c.what;
        EXPECT_EQ(got.offset, c.expected.offset) << c.what;
        EXPECT_EQ(got.colourItems, c.expected.colourItems) << c.what;
        EXPECT_EQ(got.ledModeSecondItem, c.expected.ledModeSecondItem) << c.what;
    }
}

TEST(ComboMaskSelectors, ItemIsMaskBit) {
    // Item 0 gives no bits and item n gives bit n - 1. Each mask then maps back to its item.
    for (int item = 0; item < kComboMaskItemCount; ++item) {
        const std::uint8_t mask = comboMaskOfItem(item);
        EXPECT_EQ(mask, item == 0 ? 0 : 1 << (item - 1)) << item;
        EXPECT_EQ(comboMaskItemOf(mask), item) << item;
    }
    // Item 9 lies past the range and gives 0. Mask 0x03 has two bits set, so it matches no item.
    EXPECT_EQ(comboMaskOfItem(9), 0);
    EXPECT_EQ(comboMaskItemOf(0x03), std::nullopt);
}

} // namespace
} // namespace gm
