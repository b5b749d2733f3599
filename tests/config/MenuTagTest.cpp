/*
 * Checks CodeForMenuTag, which turns an assignment menu item's tag and the current settings into
 * an eight-digit function code, and checks the menu item list. One sample context is tuned so
 * every computed field differs from its neighbours. The chip, the combo-key slot flag and the
 * profile-switch options are then varied one at a time. The last test feeds every built code to
 * FunctionCodeName with an identity text lookup, so the menu and the key labels must agree on the
 * caption key.
 */
#include "config/MenuTag.h"

#include "config/FunctionCodeName.h"

#include <gtest/gtest.h>
#include <set>

namespace gm {
namespace {

// Settings under which every computed code differs from its neighbours: fire key 1 fires 3
// times every 60 ms continuously, the AIM level is 4, each combo kind has its own mask.
MenuCodeContext sampleContext() {
    MenuCodeContext context;
    context.chip = ChipVariant::Chip7721B;
    // The three fire keys differ in count, interval and continuous flag, so their codes at tags
    // 2100–2102 cannot coincide.
    context.fireKeys = {FireKeySetting{3, 60, true}, FireKeySetting{15, 4094, false},
                        FireKeySetting{1, 1, false}};
    context.aimLevel = 4;
    context.comboMasks = {0x08, 0x02, 0x04, 0x10, 0x20, 0x80};
    context.profileSwitch.returnToZero = true;
    context.profileSwitch.changeColour = true;
    context.profileSwitch.offset = 0x018;
    context.profileSwitch.colourItems = {3, 10, 0};
    return context;
}

struct TagCase {
    int tag;
    std::string_view code;
};

class CodeForMenuTagTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(CodeForMenuTagTest, GivesTheItemsCode) {
    EXPECT_EQ(CodeForMenuTag(GetParam().tag, sampleContext()), GetParam().code)
        << "Tag " << GetParam().tag;
}

// The fire keys show the layout: interval 60 fills the last four digits as 003C, and the second
// key's 4094 appears as 0FFE. Aim level 4 becomes 03 at tag 1000. Tags between items and category
// numbers give an empty code.
INSTANTIATE_TEST_SUITE_P(
    EveryTag, CodeForMenuTagTest,
    ::testing::Values(
        TagCase{0, "00000000"}, TagCase{900, "01010000"}, TagCase{901, "01020000"},
        TagCase{902, "01040008"}, TagCase{903, "01080002"}, TagCase{904, "01100004"},
        TagCase{1000, "05030000"}, TagCase{1001, "0E000000"}, TagCase{1002, "08000000"},
        TagCase{1003, "08010000"}, TagCase{1004, "0C000000"}, TagCase{1005, "100710FF"},
        TagCase{1006, "0B8F0000"}, TagCase{1007, "00000000"}, TagCase{1100, "0300CD00"},
        TagCase{1101, "0300B700"}, TagCase{1102, "0300B600"}, TagCase{1103, "0300B500"},
        TagCase{1104, "0300E900"}, TagCase{1105, "0300EA00"}, TagCase{1106, "0300E200"},
        TagCase{1200, "03022300"}, TagCase{1201, "03022100"}, TagCase{1202, "03022400"},
        TagCase{1203, "03022500"}, TagCase{1204, "03022600"}, TagCase{1205, "03022700"},
        TagCase{1206, "03022A00"}, TagCase{1300, "03019400"}, TagCase{1301, "03019200"},
        TagCase{1302, "03018A00"}, TagCase{1303, "02080700"}, TagCase{2000, "09000010"},
        TagCase{2001, "09010020"}, TagCase{2002, "09020080"}, TagCase{2100, "0692003C"},
        TagCase{2101, "061E0FFE"}, TagCase{2102, "06100001"}, TagCase{2200, "04010000"},
        TagCase{2201, "04020000"}, TagCase{2202, "04030000"}, TagCase{2300, "07800000"},
        TagCase{2301, "07810000"}, TagCase{2302, "07820000"}, TagCase{2303, "07000000"},
        TagCase{2400, "0A000000"}, TagCase{2401, "0A010000"},
        // Tags of categories and numbers between items are no function items.
        TagCase{-1, ""}, TagCase{1, ""}, TagCase{6, ""}, TagCase{13, ""}, TagCase{899, ""},
        TagCase{905, ""}, TagCase{1008, ""}, TagCase{1107, ""}, TagCase{2103, ""},
        TagCase{2304, ""}, TagCase{2402, ""}, TagCase{100000, ""}));

// Tag 1005 gives a different code on each chip. Switching back checks that the result is not stuck
// at the first chip's value.
TEST(CodeForMenuTag, FireMacroKeyFollowsTheChip) {
    MenuCodeContext context = sampleContext();
    context.chip = ChipVariant::Chip7723B;
    EXPECT_EQ(CodeForMenuTag(1005, context), "1006A0FF");
    context.chip = ChipVariant::Chip7721B;
    EXPECT_EQ(CodeForMenuTag(1005, context), "100710FF");
}

struct ExtendedCase {
    int tag;
    ProfileSwitchOptions options;
    std::string_view code;
};

class CodeForMenuTagExtended : public ::testing::TestWithParam<ExtendedCase> {};

// Options apply only when the code goes to a combo key slot. With the flag off the same tag builds
// 078N0000 with N = tag − 2300, e.g. 07820000 for 2302.
TEST_P(CodeForMenuTagExtended, ComboKeySlotsGetTheOptions) {
    MenuCodeContext context = sampleContext();
    context.comboKeySlot = true;
    context.profileSwitch = GetParam().options;
    EXPECT_EQ(CodeForMenuTag(GetParam().tag, context), GetParam().code);
    context.comboKeySlot = false; // from a key label the plain form, whatever the options
    EXPECT_EQ(CodeForMenuTag(GetParam().tag, context),
              std::string("078") + static_cast<char>('0' + GetParam().tag - 2300) + "0000");
}

// The offset fills the last three digits: 0x018, 0xABC and 0xFFF appear as written, while 0x1234
// is clamped to FFF and −5 to 000.
INSTANTIATE_TEST_SUITE_P(
    Options, CodeForMenuTagExtended,
    ::testing::Values(
        // return-to-zero and change-colour, last colour item, offset 0x018
        ExtendedCase{2301, {true, false, true, 0x018, {0, 10, 0}, false}, "07D1F018"},
        ExtendedCase{2300, {false, false, false, 0, {0, 0, 0}, false}, "07800000"},
        ExtendedCase{2302, {false, true, false, 0xABC, {0, 0, 7}, false}, "07A27ABC"},
        ExtendedCase{2300, {true, true, true, 0xFFF, {9, 0, 0}, false}, "07F09FFF"},
        // the LED mode's second item makes every colour code 240
        ExtendedCase{2300, {false, false, false, 0x123, {3, 3, 3}, true}, "0780F123"},
        // values out of their ranges are clamped, never spilled into other fields
        ExtendedCase{2301, {false, false, false, 0x1234, {0, 99, 0}, false}, "0781FFFF"},
        ExtendedCase{2302, {false, false, false, -5, {0, 0, -1}, false}, "07820000"}));

// Fire count and interval are clamped to their digits, so 70000 gives FFFF. The aim level is
// stored minus one and clamped to a byte: 4 gives 03, 12 gives 0B, 0 gives 00 rather than
// wrapping, and 1000 gives FF.
TEST(CodeForMenuTag, EncodedValuesAreClampedToTheirFields) {
    EXPECT_EQ(fireKeyCode({0, -3, false}), "06100000");
    EXPECT_EQ(fireKeyCode({20, 70000, true}), "069FFFFF");
    MenuCodeContext context = sampleContext();
    context.aimLevel = 0;
    EXPECT_EQ(CodeForMenuTag(1000, context), "05000000");
    context.aimLevel = 12;
    EXPECT_EQ(CodeForMenuTag(1000, context), "050B0000");
    context.aimLevel = 1000;
    EXPECT_EQ(CodeForMenuTag(1000, context), "05FF0000");
}

// The checks cover the whole list, so a new item that reuses a tag or a label fails here.
TEST(AssignmentMenu, ItemsHaveUniqueTagsAndLabels) {
    std::set<int> tags;
    std::set<std::string_view> labels;
    for (const AssignmentMenuItem& item : assignmentMenuItems()) {
        EXPECT_TRUE(tags.insert(item.tag).second) << item.tag;
        EXPECT_TRUE(labels.insert(item.label).second) << item.label;
        EXPECT_TRUE(item.label.starts_with("Key_")) << item.label;
        EXPECT_TRUE(item.panel.starts_with("Pnl_")) << item.panel;
    }
}

// Whatever the settings, the code a menu item builds is named by the item's own caption key:
// the menu and the labels never disagree.
TEST(AssignmentMenu, EveryItemsCodeIsNamedByItsOwnKey) {
    // Runs all four chip and slot combinations, so both chip-dependent and option-dependent codes
    // get named. The identity text makes FunctionCodeName return the caption key itself.
    for (bool comboKeySlot : {false, true}) {
        for (ChipVariant chip : {ChipVariant::Chip7721B, ChipVariant::Chip7723B}) {
            MenuCodeContext menu = sampleContext();
            menu.chip = chip;
            menu.comboKeySlot = comboKeySlot;
            NamingContext naming;
            naming.text = [](std::string_view key) { return std::string(key); };
            naming.fireKeys = menu.fireKeys;
            for (const AssignmentMenuItem& item : assignmentMenuItems()) {
                const std::string code = CodeForMenuTag(item.tag, menu);
                EXPECT_EQ(FunctionCodeName(code, naming).name, item.nameKey)
                    << item.label << " " << code;
            }
        }
    }
}

} // namespace
} // namespace gm
