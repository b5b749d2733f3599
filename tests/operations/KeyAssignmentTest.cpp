/*
 * Tests KeyAssignment on a PageRig mouse whose configuration has already been read. Each click
 * stores a function code in one slot of the program's table and profile copies, then commits all
 * profiles to the mouse. For a combo key, a key-setting frame and the vendor checksum go out
 * before the commit. The tests cover the left-button guard of profile 1, fire-key, profile-switch,
 * macro and key-combination codes, and how a bulk transfer suppresses sending. They also cover the
 * pure helpers that map engineer button numbers and main-page keys to slots and parse profile
 * offsets.
 */
#include "operations/KeyAssignment.h"

#include "operations/KeyAssignmentRig.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

using test::Frames;
using test::isCommitAt;
using test::kCommitFrameCount;
using test::PageRig;

// Menu tags in the form that KeyStatusOnClick and CodeForMenuTag take.
constexpr int kVolumeUp = 1104;
constexpr int kLeftButton = 900;
constexpr int kRightButton = 901;
constexpr int kProfile2 = 2301;

// The assignment member is declared after rig, so it is built once rig exists. It refers to rig's
// config, link and bulkTransfer flag, so changes to rig.bulkTransfer reach it.
struct AssignmentFixture : ::testing::Test {
    explicit AssignmentFixture(const std::map<int, std::string>& codes = {}) : rig(codes) {}

    // Captions are built from the function codes as they stand at call time. The guard therefore
    // sees any code a test stored beforehand.
    AssignmentContext context(int shownProfile) const {
        AssignmentContext context;
        context.naming = rig.naming;
        context.keyCaptions =
            profileKeyCaptions(rig.config.functionCodes, shownProfile, rig.naming);
        return context;
    }
    AssignmentOutcome onMainPage(int profile, int key, int tag) {
        return assignment.KeyStatusOnClick(*mainPageTarget(profile, key), tag, context(profile));
    }
    // This is the mouse's current byte at 164, which isCommitAt expects as the commit's last
    // write.
    std::uint8_t profileByte() const { return rig.memory(164, 1)[0]; }

    PageRig rig;
    KeyAssignment assignment{rig.config, rig.sim.link, rig.bulkTransfer};
};

// The request from end to end: profile 2 shown, Key3 gets "Volume +".
TEST_F(AssignmentFixture, VolumeUpOnKey3OfProfile2ReachesTheMouse) {
    const AssignmentOutcome outcome = onMainPage(2, 3, kVolumeUp);

    EXPECT_EQ(outcome.storedCode, "0300E900");
    EXPECT_EQ(outcome.caption, "Volume +");
    EXPECT_TRUE(outcome.committed);
    // Slot 15 is profile 2, key 3. In the program's copy of profile 2, key 3 takes bytes 8 to 11,
    // that is (3 - 1) * 4.
    EXPECT_EQ(rig.code(15), "0300E900");
    const std::vector<std::uint8_t> volumeUp{0x03, 0x00, 0xE9, 0x00};
    EXPECT_EQ(std::vector<std::uint8_t>(rig.config.copies.profiles[1].begin() + 8,
                                        rig.config.copies.profiles[1].begin() + 12),
              volumeUp);

    const Frames frames = rig.sim.takeFrames();
    // A main-page key is not a combo key, so exactly one commit is sent and no key-setting frame.
    ASSERT_EQ(frames.size(), kCommitFrameCount);
    EXPECT_TRUE(isCommitAt(frames, 0, profileByte()));
    EXPECT_EQ(rig.memory(241 + 8, 4), volumeUp);
    const ConfigImage memory = rig.sim.mouse.memory();
    EXPECT_TRUE(hasValidChecksum(std::span(memory).subspan(241, 49)));
}

// Profile 1 keeps a left button: the guard looks at the labels after the new caption, on the
// button page only.
struct GuardCase {
    const char* what;
    MenuPage page;
    int profile;
    int key;
    int tag;
    // When true, slot 2 (profile 1, key 2) is given the left-button code first, so another left
    // button remains.
    bool otherLeftButton; // Key2 shows "Left Button" as well
    bool stored;
};

// Lets googletest print a case by its description.
void PrintTo(const GuardCase& c, std::ostream* os) {
    *os << c.what;
}

class LeftButtonGuardTest : public AssignmentFixture,
                            public ::testing::WithParamInterface<GuardCase> {};

TEST_P(LeftButtonGuardTest, KeepsTheOnlyLeftButtonOfProfile1) {
    const GuardCase& c = GetParam();
    if (c.otherLeftButton) {
        ASSERT_TRUE(StoreFunctionCode(rig.config, 2, "01010000"));
    }
    const int slot = *profileKeySlot(c.profile, c.key);
    const std::string before = rig.code(slot);
    // The engineer number is 100 * profile + key, so profile 1, key 1 is button 101, which maps to
    // slot 1.
    const auto target = c.page == MenuPage::Main ? mainPageTarget(c.profile, c.key)
                                                 : engineerTarget(100 * c.profile + c.key);
    const AssignmentOutcome outcome =
        assignment.KeyStatusOnClick(*target, c.tag, context(c.profile));
    const std::string chosen = CodeForMenuTag(c.tag, {});

    // A refused change keeps the old code, and the caption falls back to the name of "01010000".
    EXPECT_EQ(rig.code(slot), c.stored ? chosen : before) << c.what;
    EXPECT_EQ(outcome.keptLeftButton, !c.stored) << c.what;
    EXPECT_EQ(outcome.caption, FunctionCodeName(c.stored ? chosen : "01010000", rig.naming).name)
        << c.what;
    // The profiles are rewritten either way.
    const Frames frames = rig.sim.takeFrames();
    // Even a refused change sends one full commit.
    EXPECT_EQ(frames.size(), kCommitFrameCount) << c.what;
    EXPECT_TRUE(isCommitAt(frames, 0, profileByte())) << c.what;
}

// Only the first case is refused: profile 1 on the main page, with no other left button, moving
// away from the left button.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeftButtonGuardTest,
    ::testing::Values(
        GuardCase{"only left button, profile 1", MenuPage::Main, 1, 1, kRightButton, false, false},
        GuardCase{"only left button, profile 2", MenuPage::Main, 2, 1, kRightButton, false, true},
        GuardCase{"another left button remains", MenuPage::Main, 1, 1, kRightButton, true, true},
        GuardCase{"left button chosen again", MenuPage::Main, 1, 1, kLeftButton, false, true},
        GuardCase{"engineer page, profile 1", MenuPage::Engineer, 1, 1, kRightButton, false,
                  true}));

// Profile Tags give the extended form exactly for a combo key.
// Fire keys with the same settings give the same code, which names after fire key 1; the label
// shows the item that was chosen all the same.
TEST_F(AssignmentFixture, FireKeyLabelIsTheChosenItemsCaption) {
    // All three fire keys get the same settings below, so every tag yields the code 0612003C. Only
    // the caption follows the chosen item.
    const struct {
        int tag;
        const char* caption;
    } cases[] = {{2100, "Fire Key1"}, {2101, "Fire Key2"}, {2102, "Fire Key3"}};
    for (const auto& c : cases) {
        AssignmentContext same = context(2);
        same.codes.fireKeys.fill(FireKeySetting{3, 60, false});
        same.naming.fireKeys = same.codes.fireKeys;
        const AssignmentOutcome outcome =
            assignment.KeyStatusOnClick(*mainPageTarget(2, 4), c.tag, same);

        EXPECT_EQ(outcome.storedCode, "0612003C") << c.caption;
        EXPECT_EQ(outcome.caption, c.caption);
        EXPECT_EQ(FunctionCodeName("0612003C", same.naming).name, "Fire Key1");
        const Frames frames = rig.sim.takeFrames();
        ASSERT_EQ(frames.size(), kCommitFrameCount) << c.caption;
        EXPECT_TRUE(isCommitAt(frames, 0, profileByte())) << c.caption;
        // Profile 2, key 4 is written at 241 + 12 in the mouse.
        EXPECT_EQ(rig.memory(241 + 12, 4), (std::vector<std::uint8_t>{0x06, 0x12, 0x00, 0x3C}));
    }
}

TEST_F(AssignmentFixture, ProfileCodeIsExtendedOnlyForComboKeys) {
    struct Case {
        AssignTarget target;
        std::string code;
    };
    // The main page and engineer 205 target ordinary profile keys and get the plain form. Engineer
    // 3 is combo slot 39 and gets the extended form built from the settings.
    const Case cases[] = {
        {*mainPageTarget(1, 5), "07810000"},
        {*engineerTarget(205), "07810000"},
        {*engineerTarget(3), "07D1F018"},
    };
    AssignmentContext settings = context(1);
    settings.codes.profileSwitch.returnToZero = true;
    settings.codes.profileSwitch.changeColour = true;
    settings.codes.profileSwitch.colourItems = {3, 10, 0};
    settings.codes.profileSwitch.offset = 0x018;
    for (const Case& c : cases) {
        const AssignmentOutcome outcome =
            assignment.KeyStatusOnClick(c.target, kProfile2, settings);
        EXPECT_EQ(outcome.storedCode, c.code) << c.target.slot;
        EXPECT_EQ(rig.code(c.target.slot), c.code) << c.target.slot;
        EXPECT_EQ(outcome.caption, "Profile 2") << c.target.slot;
    }
}

TEST_F(AssignmentFixture, ComboKeyGoesOutAsKeySettingThenTheCommit) {
    // The vendor checksum byte at 163 is saved here, so the test can later show that the mouse
    // received a new value.
    const std::vector<std::uint8_t> checksumBefore = rig.memory(163, 1);
    const AssignmentOutcome outcome =
        assignment.KeyStatusOnClick(*engineerTarget(3), kVolumeUp, context(1));

    EXPECT_TRUE(outcome.keySettingSent);
    EXPECT_EQ(rig.code(39), "0300E900");
    const Frames frames = rig.sim.takeFrames();
    ASSERT_EQ(frames.size(), 2 + kCommitFrameCount);
    // The code reaches the mouse at 135, and the next frame writes the renewed vendor checksum to
    // 0xA3 = 163.
    EXPECT_EQ(frames[0], "40 05 01 87 03 00 E9 00");
    EXPECT_EQ(frames[1], "40 05 00 A3 9B 00 00 01");
    EXPECT_TRUE(isCommitAt(frames, 2, profileByte()));
    EXPECT_EQ(rig.memory(135, 4), (std::vector<std::uint8_t>{0x03, 0x00, 0xE9, 0x00}));
    // The program's copy renews its vendor checksum and the mouse gets that byte after the code.
    EXPECT_TRUE(hasValidChecksum(rig.config.copies.vendor));
    EXPECT_EQ(rig.memory(0, 164), std::vector<std::uint8_t>(rig.config.copies.vendor.begin(),
                                                            rig.config.copies.vendor.end()));
    EXPECT_NE(rig.memory(163, 1), checksumBefore);

    // A fresh read keeps the combo key instead of the vendor section's defaults.
    MouseConfig reread;
    reread.identify(ChipVariant::Chip7721B);
    reread.image = rig.sim.mouse.memory();
    EXPECT_FALSE(ExtractSections(reread).vendorRepaired);
    fillFunctionCodeTable(reread);
    EXPECT_EQ(reread.functionCodes[38], "0300E900");
}

TEST_F(AssignmentFixture, WholeConfigurationTransferStoresButSendsNothing) {
    // With a bulk transfer, both targets are stored (engineer 4 to slot 40, 106 to slot 6), but no
    // frame is sent.
    rig.bulkTransfer = true;
    for (const int number : {4, 106}) {
        const AssignmentOutcome outcome =
            assignment.KeyStatusOnClick(*engineerTarget(number), kVolumeUp, context(1));
        EXPECT_EQ(outcome.storedCode, "0300E900") << number;
        EXPECT_FALSE(outcome.committed || outcome.keySettingSent) << number;
    }
    EXPECT_EQ(rig.code(40), "0300E900");
    EXPECT_EQ(rig.code(6), "0300E900");
    EXPECT_TRUE(rig.sim.takeFrames().empty());
}

// Device macros: the button page keeps the only left button of the shown profile (any
// profile); the engineer page assigns without the check.
TEST_F(AssignmentFixture, DeviceMacroSparesTheOnlyLeftButton) {
    struct Case {
        AssignTarget target;
        int shownProfile;
        bool stored;
    };
    const Case cases[] = {
        {*mainPageTarget(2, 1), 2, false},
        {*mainPageTarget(2, 3), 2, true},
        {*engineerTarget(101), 1, true},
        {*engineerTarget(9), 1, true},
    };
    for (const Case& c : cases) {
        AssignmentContext settings = context(c.shownProfile);
        // Macro 0 is named "Jump". Storing it gives the code 10021000.
        settings.naming.macros[0] = {true, 0x0210, "Jump"};
        const std::string before = rig.code(c.target.slot);
        const AssignmentOutcome outcome = assignment.LB_NameClick(c.target, 0, settings);
        const Frames frames = rig.sim.takeFrames();

        EXPECT_EQ(rig.code(c.target.slot), c.stored ? "10021000" : before) << c.target.slot;
        EXPECT_EQ(outcome.caption, c.stored ? "Jump" : "") << c.target.slot;
        // A combo key's setting and the vendor checksum after it.
        const std::size_t keySettings = c.target.isComboKey() ? 2 : 0;
        EXPECT_EQ(frames.size(), c.stored ? keySettings + kCommitFrameCount : 0) << c.target.slot;
    }
}

TEST_F(AssignmentFixture, LibraryFireMacroJoinsTheGunMaskAndSkipsComboKeys) {
    AssignmentContext settings = context(1);
    settings.gunMask = 0x08;
    const std::string comboBefore = rig.code(37);

    // Engineer 1 is combo slot 37. The script is refused there, so no code is stored, yet a commit
    // is still sent.
    const AssignmentOutcome onCombo =
        assignment.LB_ScriptClick(*engineerTarget(1), "Fire Macro1", "0B120100", settings);
    EXPECT_FALSE(onCombo.storedCode);
    EXPECT_TRUE(onCombo.committed);
    EXPECT_EQ(rig.code(37), comboBefore);

    const AssignmentOutcome onKey =
        assignment.LB_ScriptClick(*engineerTarget(210), "Fire Macro1", "0B120100", settings);
    // The mask 0x08 ends up in the last byte, so 0B120100 is stored as 0B120108.
    EXPECT_EQ(onKey.storedCode, "0B120108");
    EXPECT_EQ(onKey.caption, "Fire Macro1");
    // Each of the two calls sent one commit, including the refused one.
    EXPECT_EQ(rig.sim.takeFrames().size(), 2 * kCommitFrameCount);
}

// A key combination confirmed for a combo key goes to that combo key like any function.
TEST_F(AssignmentFixture, KeyCombinationOnAComboKeyIsStoredAndSent) {
    const AssignmentOutcome outcome =
        assignment.assignKeyCombination(*engineerTarget(5), "Ctrl+A", "02010400");
    EXPECT_EQ(rig.code(41), "02010400");
    EXPECT_EQ(outcome.caption, "Ctrl+A");
    const Frames frames = rig.sim.takeFrames();
    // Engineer 5 is slot 41, two slots past slot 39, whose code sits at 135. So 135 + 2 * 4 = 143
    // = 0x8F.
    ASSERT_EQ(frames.size(), 2 + kCommitFrameCount);
    EXPECT_EQ(frames[0], "40 05 01 8F 02 01 04 00");
    EXPECT_EQ(frames[1], "40 05 00 A3 BF 00 00 01");
}

TEST(KeyCombinationAllowed, OnlyTheOnlyLeftButtonOfProfile1IsRefused) {
    ProfileKeyCaptions captions{"Left Button", "Backward", "Right Button"};
    // The call is refused only for profile 1, key 1, while no other key's caption reads "Left
    // Button".
    EXPECT_FALSE(keyCombinationAllowed(1, 1, captions, "Left Button"));
    EXPECT_TRUE(keyCombinationAllowed(1, 2, captions, "Left Button"));
    EXPECT_TRUE(keyCombinationAllowed(2, 1, captions, "Left Button"));
    // Giving index 5 the same caption lifts the refusal.
    captions[5] = "Left Button";
    EXPECT_TRUE(keyCombinationAllowed(1, 1, captions, "Left Button"));
}

TEST_F(AssignmentFixture, ProfileSwitchOptionsRewriteTheNamedProfileKeys) {
    // Slots 10 and 36 share one code and slot 11 holds another. This lets the test see which
    // profile-switch keys each call re-applies.
    ASSERT_TRUE(StoreFunctionCode(rig.config, 10, "07810000"));
    ASSERT_TRUE(StoreFunctionCode(rig.config, 11, "07800000"));
    ASSERT_TRUE(StoreFunctionCode(rig.config, 36, "07810000"));
    ProfileSwitchOptions options;
    options.adjustXY = true;
    options.colourItems = {1, 2, 3};
    options.offset = 0x123;

    // A colour selector re-applies its own profile's keys.
    auto result = assignment.reapplyProfileSwitchOptions(options, 1, rig.names(), rig.naming.text);
    EXPECT_EQ(result.changedSlots, (std::vector<int>{10, 36}));
    EXPECT_EQ(rig.code(10), "07A12123");
    EXPECT_EQ(rig.code(11), "07800000");
    EXPECT_TRUE(isCommitAt(rig.sim.takeFrames(), 0, profileByte()));

    // The switches and the offset re-apply all three.
    result =
        assignment.reapplyProfileSwitchOptions(options, std::nullopt, rig.names(), rig.naming.text);
    EXPECT_EQ(result.changedSlots, (std::vector<int>{11, 10, 36}));
    EXPECT_EQ(rig.code(11), "07A01123");
}

TEST(ProfileOffset, IsHexadecimalUpToFFF) {
    struct Case {
        std::string_view text;
        std::optional<int> offset;
        std::optional<std::string> corrected;
    };
    // The text is read as hex. Values above FFF are clamped to FFF and come with the corrected
    // text "FFF". Empty or non-hex text gives nothing.
    const Case cases[] = {
        {"18", 0x18, std::nullopt},     {"fff", 0xFFF, std::nullopt}, {"1000", 0xFFF, "FFF"},
        {"FFFFFFFFFFFF", 0xFFF, "FFF"}, {"", std::nullopt, {}},       {"1G", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const auto edit = parseProfileOffset(c.text);
        ASSERT_EQ(edit.has_value(), c.offset.has_value()) << c.text;
        if (edit) {
            EXPECT_EQ(edit->offset, *c.offset) << c.text;
            EXPECT_EQ(edit->correctedText, c.corrected) << c.text;
        }
    }
}

TEST(AssignTargets, EngineerButtonsMapToTheirSlots) {
    // Buttons 1 to 9 are combo slots 37 to 45. 100 * profile + key gives slot 12 * (profile - 1) +
    // key, so 201 is 13 and 312 is 36. Keys 0 and 13 or more, profile 4 and negative numbers give
    // no target.
    const std::map<int, std::optional<int>> cases{
        {1, 37}, {9, 45},  {101, 1},  {112, 12}, {201, 13}, {312, 36},
        {0, {}}, {10, {}}, {100, {}}, {113, {}}, {401, {}}, {-101, {}},
    };
    for (const auto& [number, slot] : cases) {
        const auto target = engineerTarget(number);
        EXPECT_EQ(target ? std::optional<int>(target->slot) : std::nullopt, slot) << number;
    }
    const AssignTarget key = *mainPageTarget(2, 3);
    EXPECT_EQ(key.slot, 15);
    EXPECT_EQ(key.profile(), 2);
    EXPECT_EQ(key.key(), 3);
    // Profile 4 and key 13 lie outside the three profiles of twelve keys.
    EXPECT_FALSE(mainPageTarget(4, 1));
    EXPECT_FALSE(mainPageTarget(1, 13));
}

} // namespace
} // namespace gm
