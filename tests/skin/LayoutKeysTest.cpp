/*
 * Checks the static table of layout keys and the passes that read a layout through it.
 * layoutKeys() lists every key in group order with its kind, enable gate, parent and LED-mode set.
 * findLayoutKey looks a key up without regard to case and returns the table entry itself.
 * checkLayout walks the table over an IniFile for a chip type and stops at the first needed key
 * that is missing or unreadable. readLayoutKeptValues reads selected colours, sizes and flags.
 * Test layouts are made by editing the embedded org1 resource line by line in org1With.
 */
#include "skin/LayoutKeys.h"

#include "skin/AsciiCase.h"
#include "skin/EmbeddedResources.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace gm {
namespace {

// Keys a layout expands to: a colour triple counts three.
int expandedCount(const LayoutKey& key) {
    // A Colour key stands for three INI keys, its _R, _G and _B channels, so it counts three
    // toward the hand counts.
    return key.kind == LayoutKeyKind::Colour ? 3 : 1;
}

// Each key's group must be no earlier than the previous key's, so each group forms one unbroken
// run in enum order. The per-group expanded counts must then match the map exactly, so a key
// added, dropped or moved to another group changes a count.
TEST(LayoutKeys, GroupsHoldTheirKeysInReadingOrder) {
    // Counted by hand from the families of each group (a colour triple is three keys).
    const std::map<LayoutGroup, int> expected = {
        {LayoutGroup::A, 19},           {LayoutGroup::B, 42},  {LayoutGroup::C, 71},
        {LayoutGroup::G, 19},           {LayoutGroup::D, 175}, {LayoutGroup::E, 42},
        {LayoutGroup::F, 84},           {LayoutGroup::I, 14},  {LayoutGroup::J, 84},
        {LayoutGroup::PageLabels, 348}, {LayoutGroup::K, 26},  {LayoutGroup::L, 18},
        {LayoutGroup::M, 23},
    };
    std::map<LayoutGroup, int> counted;
    LayoutGroup previous = LayoutGroup::A;
    for (const LayoutKey& key : layoutKeys()) {
        EXPECT_GE(key.group, previous) << key.name << " is out of the group order";
        previous = key.group;
        counted[key.group] += expandedCount(key);
    }
    EXPECT_EQ(counted, expected);
}

// Inserting each lowered name into a set catches two names that differ only in case. Looking up
// the lowered name must return the very table entry, compared by address.
TEST(LayoutKeys, NamesAreUniqueAndFoundWithoutRegardToCase) {
    std::set<std::string> lowered;
    for (const LayoutKey& key : layoutKeys()) {
        std::string lower;
        for (const char c : key.name)
            lower += toLowerAscii(c);
        EXPECT_TRUE(lowered.insert(lower).second) << key.name << " appears twice";
        const LayoutKey* found = findLayoutKey(lower);
        ASSERT_NE(found, nullptr) << key.name;
        EXPECT_EQ(found, &key);
    }
}

// An empty enableKey or parent means the key has none.
struct KindCase {
    const char* name;
    LayoutKeyKind kind;
    LayoutGroup group;
    const char* enableKey;
    const char* parent;
};

// Samples from every group. Enable keys carry no gate of their own, while a gated member's _X and
// _Y name its Enable key. P1_X has a parent but no gate, and Btn_Space_B, ComboxKey_Y_Offset and
// the Color_ entries have no parent.
const KindCase kKindCases[] = {
    {"Btn_A2_Enable", LayoutKeyKind::Enable, LayoutGroup::A, "", "gbPage1..gbPage5"},
    {"Btn_A6_X", LayoutKeyKind::Integer, LayoutGroup::A, "Btn_A6_Enable", "gbPage1..gbPage5"},
    {"Btn_B10_Enable", LayoutKeyKind::Enable, LayoutGroup::B, "", "gbPage1..gbPage5"},
    {"Btn_B3_Y", LayoutKeyKind::Integer, LayoutGroup::B, "Btn_B3_Enable", "gbPage1..gbPage5"},
    {"Btn_Space_B", LayoutKeyKind::Integer, LayoutGroup::B, "", ""},
    {"Key12_X", LayoutKeyKind::Integer, LayoutGroup::C, "Key12_Enable", "gbPage1"},
    {"ComboKey8_Enable", LayoutKeyKind::Enable, LayoutGroup::C, "", "gbPage1"},
    {"ComboxKey_Y_Offset", LayoutKeyKind::Integer, LayoutGroup::C, "", ""},
    {"P1_X", LayoutKeyKind::Integer, LayoutGroup::C, "", "gbPage1"},
    {"Color_G_SP", LayoutKeyKind::Colour, LayoutGroup::G, "", ""},
    {"M_L_W", LayoutKeyKind::Integer, LayoutGroup::G, "", ""},
    {"DPI8_Steps_D", LayoutKeyKind::Integer, LayoutGroup::D, "", "gbPage2"},
    {"LED_Color_10_Lable_Y", LayoutKeyKind::Integer, LayoutGroup::D, "", "gbPage2"},
    {"Color_BG_Slider", LayoutKeyKind::Colour, LayoutGroup::D, "", ""},
    {"LEDMode7_7723_Y", LayoutKeyKind::Integer, LayoutGroup::E, "", "gbPage3"},
    {"RecDelay_H", LayoutKeyKind::Integer, LayoutGroup::F, "", "Gb_Delay"},
    {"InsertRecDelay_D", LayoutKeyKind::Integer, LayoutGroup::F, "", "Gb_Insert"},
    {"Color_MACRO", LayoutKeyKind::Colour, LayoutGroup::F, "", ""},
    {"lbl_LoadBin_X", LayoutKeyKind::Integer, LayoutGroup::I, "", "gbPage5"},
    {"FireY3_Offset_Y", LayoutKeyKind::Integer, LayoutGroup::J, "", "gbPage6"},
    {"Marco_Stop_Count_Lable", LayoutKeyKind::Colour, LayoutGroup::PageLabels, "", "Gb_Delay"},
    {"Rating_Value_4_Lable_Size", LayoutKeyKind::Integer, LayoutGroup::PageLabels, "", "gbPage2"},
    {"LED_Mode_5_7723_Lable_X", LayoutKeyKind::Integer, LayoutGroup::PageLabels, "", "gbPage3"},
    {"LED_Mode_Light_Half_Lable_Width", LayoutKeyKind::Integer, LayoutGroup::PageLabels, "",
     "gbPage3"},
    {"AKC_W", LayoutKeyKind::Integer, LayoutGroup::K, "", "TForm2"},
    {"Color_L_MN", LayoutKeyKind::Colour, LayoutGroup::L, "", ""},
    {"NewXY_Close_Y", LayoutKeyKind::Integer, LayoutGroup::M, "", "TForm6"},
};

TEST(LayoutKeys, KeysHaveTheirKindGroupGateAndParent) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.name);
        const LayoutKey* key = findLayoutKey(c.name);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->kind, c.kind);
        EXPECT_EQ(key->group, c.group);
        EXPECT_EQ(key->enableKey, c.enableKey);
        EXPECT_EQ(key->parent, c.parent);
    }
}

// The table is walked once and Enable keys are recorded as they appear, so a gate naming an Enable
// key listed later, or not listed at all, fails. Only _X and _Y keys may be gated. The counts give
// 5 + 12 + 12 + 8 = 37 Enable keys and 74 gated keys.
TEST(LayoutKeys, EveryGateIsAnEarlierEnableKeyOfTheSameMember) {
    std::set<std::string, std::less<>> seenEnables;
    int gated = 0;
    for (const LayoutKey& key : layoutKeys()) {
        if (key.kind == LayoutKeyKind::Enable)
            seenEnables.insert(key.name);
        if (key.enableKey.empty())
            continue;
        ++gated;
        EXPECT_TRUE(seenEnables.contains(key.enableKey)) << key.name;
        EXPECT_TRUE(key.name.ends_with("_X") || key.name.ends_with("_Y")) << key.name;
    }
    // Btn_A (5), Btn_B (12), Key (12), ComboKey (8) members, two keys each.
    EXPECT_EQ(gated, 2 * (5 + 12 + 12 + 8));
    EXPECT_EQ(seenEnables.size(), 5u + 12u + 12u + 8u);
}

// Each of these names must be absent from the table. Several use a number outside their family's
// range, for example Btn_A1 (the samples start at Btn_A2), Btn_B13 and Key13 (the families go up
// to 12), ComboKey9 and DPI9.
TEST(LayoutKeys, KeysNothingReadsAreNotInTheTable) {
    for (const char* name : {"Color_J",
                             "Color_J_R",
                             "DPI_Note_Lable_X",
                             "DPI_Note_Lable",
                             "LED_Mode_Light_All_Lable",
                             "LED_Mode_Light_Half_Lable_R",
                             "LED_Color_Option_Lable",
                             "LED_Color_Option_Lable_Size",
                             "LED_Color_1_Lable_Width",
                             "Num_Mouse_Order",
                             "Web_X",
                             "Btn_A1_X",
                             "Btn_B13_X",
                             "Key13_X",
                             "ComboKey9_X",
                             "DPI9_X",
                             "LEDMode8_X",
                             "Fire8_X",
                             "GunMode6_X",
                             "Btn_Engineer_X",
                             "Color_G_R"}) {
        EXPECT_EQ(findLayoutKey(name), nullptr) << name;
    }
}

// A key must be in the Chip7723 set exactly when its name contains "_7723".
TEST(LayoutKeys, LedModePositionsComeInOneSetPerChip) {
    int plain = 0;
    int chip7723 = 0;
    for (const LayoutKey& key : layoutKeys()) {
        plain += key.ledModeSet == LedModeKeySet::Plain ? 1 : 0;
        chip7723 += key.ledModeSet == LedModeKeySet::Chip7723 ? 1 : 0;
        const bool has7723 = key.name.find("_7723") != std::string::npos;
        EXPECT_EQ(key.ledModeSet == LedModeKeySet::Chip7723, has7723) << key.name;
    }
    // LEDMode1..7 and LED_Mode_1..7_Lable, X and Y each.
    EXPECT_EQ(plain, 28);
    EXPECT_EQ(chip7723, 28);
    // A key in the Both set counts in neither tally: the label width is shared by both chips,
    // while the label X has one key per chip.
    EXPECT_EQ(findLayoutKey("LED_Mode_3_Lable_Width")->ledModeSet, LedModeKeySet::Both);
    EXPECT_EQ(findLayoutKey("LED_Mode_3_Lable_X")->ledModeSet, LedModeKeySet::Plain);
}

// Buttons 1 to 9 map through a transposed 3-by-3 block, so button 2 gives label 4 and button 4
// gives label 2. Buttons 10 to 12 map to themselves, and 13 or a negative number gives 0.
TEST(LayoutKeys, LayoutButtonsPlaceLabelsInPhysicalOrder) {
    const int expected[] = {0, 1, 4, 7, 2, 5, 8, 3, 6, 9, 10, 11, 12, 0};
    for (int n = 0; n <= 13; ++n)
        EXPECT_EQ(keyLabelForLayoutButton(n), expected[n]) << "layout button " << n;
    EXPECT_EQ(keyLabelForLayoutButton(-1), 0);
    EXPECT_EQ(navigationFamilyOfButtonKey(1), "Main");
    EXPECT_EQ(navigationFamilyOfButtonKey(8), "Lang1");
    EXPECT_EQ(navigationFamilyOfButtonKey(11), "Macro");
    EXPECT_EQ(navigationFamilyOfButtonKey(12), "Update");
    EXPECT_EQ(navigationFamilyOfButtonKey(13), "");
    // Section 2 is named org2, the same [org2] name that layout files use.
    EXPECT_EQ(layoutSectionName(2), "org2");
}

// The shipped layout 1 with some lines changed: a value replaces the key's value, nullptr drops
// the key.
IniFile org1With(const std::map<std::string, const char*>& changes) {
    // If the embedded org1 bytes are missing, the test is failed and an empty IniFile is returned.
    const auto bytes = findResource("org1");
    EXPECT_TRUE(bytes.has_value());
    if (!bytes)
        return {};
    // Views the resource bytes as text without copying them.
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::string changed;
    std::size_t start = 0;
    // Each line is replaced only when its text before the first '=' equals a change key exactly,
    // with no trimming or case folding, so change keys must be spelled as in the resource. Lines
    // without '=' are kept. Every emitted line ends in '\n', including a final line that lacked
    // one.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Steps past the '\n'; after the last line this goes beyond size() and the loop ends.
        start = end + 1;
        const std::size_t equals = line.find('=');
        const auto change = equals == std::string_view::npos
                                ? changes.end()
                                : changes.find(std::string(line.substr(0, equals)));
        if (change == changes.end())
            changed.append(line).append("\n");
        else if (change->second != nullptr)
            changed.append(change->first).append("=").append(change->second).append("\n");
    }
    return IniFile::parse(changed);
}

struct CheckCase {
    const char* name;
    std::map<std::string, const char*> changes;
    IcConfigType ic;
    const char* failingKey; // "" when the layout reads
    // kind defaults to MissingKey, the error expected when a change removes a key outside the
    // cases that set it otherwise.
    IniIntError::Kind kind = IniIntError::Kind::MissingKey;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// The shipped org1 must pass for all three chip types. A key is required only when the pass reads
// it: a hidden button (Enable not 1) needs no position, but the Enable key itself is required. The
// LED-mode key set follows the chip type. When several keys are broken, the one earliest in table
// order is reported, here Combox_Width, ahead of Size_M and P6_Y.
const CheckCase kCheckCases[] = {
    {"Shipped7721B", {}, IcConfigType::Only7721B, ""},
    {"Shipped7723B", {}, IcConfigType::Only7723B, ""},
    {"ShippedBoth", {}, IcConfigType::BothChips, ""},
    {"HiddenLanguageButtonNeedsNoPlace", {{"Btn_B8_X", nullptr}}, IcConfigType::Only7721B, ""},
    {"ShownProfileButtonNeedsItsPlace",
     {{"Btn_B3_X", nullptr}},
     IcConfigType::Only7721B,
     "Btn_B3_X"},
    {"EnabledLanguageButtonNeedsItsPlace",
     {{"Btn_B8_Enable", "1"}, {"Btn_B8_Y", nullptr}},
     IcConfigType::Only7721B,
     "Btn_B8_Y"},
    {"EnableOtherThanOneHides",
     {{"Key5_Enable", "2"}, {"Key5_X", nullptr}},
     IcConfigType::Only7721B,
     ""},
    {"EnableKeyItselfIsRequired",
     {{"Btn_B8_Enable", nullptr}},
     IcConfigType::Only7721B,
     "Btn_B8_Enable"},
    {"OtherChipsLedModesNotRead", {{"LEDMode3_7723_X", nullptr}}, IcConfigType::Only7721B, ""},
    {"LedModes7723ReadForThe7723B",
     {{"LEDMode3_7723_X", nullptr}},
     IcConfigType::Only7723B,
     "LEDMode3_7723_X"},
    {"LedModes7723ReadForBothChips",
     {{"LED_Mode_2_7723_Lable_Y", nullptr}},
     IcConfigType::BothChips,
     "LED_Mode_2_7723_Lable_Y"},
    {"PlainLedModesNotReadFor7723B", {{"LEDMode3_X", nullptr}}, IcConfigType::Only7723B, ""},
    {"DialogKeyIsRequired", {{"Size_M", nullptr}}, IcConfigType::Only7721B, "Size_M"},
    {"ColourChannelMustBeANumber",
     {{"Color_G_SP_B", "abc"}},
     IcConfigType::Only7721B,
     "Color_G_SP_B",
     IniIntError::Kind::NotAnInteger},
    {"FirstBrokenKeyInReadingOrderWins",
     {{"Size_M", nullptr}, {"Combox_Width", ""}, {"P6_Y", "x"}},
     IcConfigType::Only7721B,
     "Combox_Width",
     IniIntError::Kind::EmptyValue},
};

class LayoutCheck : public testing::TestWithParam<CheckCase> {};

// With no failing key expected there must be no error; otherwise the error must carry the section,
// key and kind of the first failure.
TEST_P(LayoutCheck, StopsAtTheFirstKeyThePassReads) {
    const CheckCase& c = GetParam();
    const std::optional<IniIntError> error = checkLayout(org1With(c.changes), "org1", c.ic);
    if (std::string_view(c.failingKey).empty()) {
        // gtest evaluates the streamed message only when the expectation fails, that is only when
        // error holds a value, so it is dereferenced only then.
        EXPECT_FALSE(error.has_value()) << error->message();
        return;
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->key, c.failingKey);
    EXPECT_EQ(error->kind, c.kind);
    EXPECT_EQ(error->section, "org1");
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutCheck, testing::ValuesIn(kCheckCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Unchanged org1 must yield exactly these kept values, compared as a whole struct. value() packs a
// colour as its first channel plus 256 times the second plus 65536 times the third, so {0, 104,
// 140} gives 26624 + 9175040 = 9201664.
TEST(LayoutKeptValues, ReadFromLayoutOne) {
    const LayoutKeptValuesResult result = readLayoutKeptValues(org1With({}), "org1");
    ASSERT_TRUE(result.ok()) << result.error->message();
    LayoutKeptValues expected;
    expected.menuFont = {230, 230, 230};
    expected.menuBack = {30, 30, 34};
    expected.menuHoverFont = {255, 255, 255};
    expected.menuHoverBack = {0, 104, 140};
    expected.cpiSelected = {255, 255, 255};
    expected.cpiNotSelected = {120, 120, 120};
    expected.insertPanelFont = {230, 230, 230};
    expected.macroFont = {230, 230, 230};
    expected.macroButtonBack = {40, 40, 46};
    expected.selectedLineBack = {0, 104, 140};
    expected.listBack = {24, 24, 28};
    expected.macroNameHeight = 20;
    expected.btnSpaceF = 6;
    expected.btnSpaceB = 6;
    expected.dpiOrientation = 1;
    expected.profile2ButtonShown = true;
    expected.profile3ButtonShown = true;
    expected.comboKey8Enabled = true;
    EXPECT_EQ(result.values, expected);
    EXPECT_EQ(expected.menuHoverBack.value(), 0 + 256 * 104 + 65536 * 140);
}

// Btn_B3_Enable set to 2 hides profile 3 but leaves profile 2 shown, and ComboKey8_Enable set to 0
// clears comboKey8Enabled. When MacroNameHeight is missing, the result still carries listBack,
// which was read before it, while the missing field stays 0.
TEST(LayoutKeptValues, EnableOtherThanOneHidesAndAMissingKeyStops) {
    const LayoutKeptValuesResult hidden =
        readLayoutKeptValues(org1With({{"Btn_B3_Enable", "2"}, {"ComboKey8_Enable", "0"}}), "org1");
    ASSERT_TRUE(hidden.ok());
    EXPECT_TRUE(hidden.values.profile2ButtonShown);
    EXPECT_FALSE(hidden.values.profile3ButtonShown);
    EXPECT_FALSE(hidden.values.comboKey8Enabled);

    const LayoutKeptValuesResult broken =
        readLayoutKeptValues(org1With({{"MacroNameHeight", nullptr}}), "org1");
    ASSERT_FALSE(broken.ok());
    EXPECT_EQ(broken.error->key, "MacroNameHeight");
    EXPECT_EQ(broken.values.listBack, (LayoutColour{24, 24, 28})); // read before the error
    EXPECT_EQ(broken.values.macroNameHeight, 0);
}

} // namespace
} // namespace gm
