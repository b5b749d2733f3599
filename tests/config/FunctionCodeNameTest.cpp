/*
 * Tests FunctionCodeName, which turns an eight-hex-digit function code and a NamingContext into a
 * display name, with optional reports of a matched fire key, a profile colour item and
 * profile-switch fields. The fixture gives English texts through a lookup that returns empty for
 * unknown keys, along with three fire-key settings. Parameterised suites table the codes of each
 * family against their names, and the TEST_F cases change the context: texts removed, a fire-macro
 * library present, or device macros named by address.
 */
#include "config/FunctionCodeName.h"

#include <gtest/gtest.h>
#include <map>

namespace gm {
namespace {

// The English texts of language file 1 that naming can ask for.
const std::map<std::string, std::string, std::less<>>& englishTexts() {
    // The std::less<> comparator lets find take a string_view without first building a
    // std::string.
    static const std::map<std::string, std::string, std::less<>> texts{
        {"Str205", "User-defined"},
        {"Str210", "Left Button"},
        {"Str211", "Right Button"},
        {"Str212", "Middle Button"},
        {"Str213", "Backward"},
        {"Str214", "Forward"},
        {"Str221", "DPI Loop"},
        {"Str222", "DPI Up"},
        {"Str223", "DPI Down"},
        {"Str231", "Fire Key1"},
        {"Str232", "Fire Key2"},
        {"Str233", "Fire Key3"},
        {"Str241", "Power Down"},
        {"Str242", "Sleep"},
        {"Str243", "Wake Up"},
        {"Str251", "Profile 1"},
        {"Str252", "Profile 2"},
        {"Str253", "Third Mode"},
        {"Str254", "Profile Loop"},
        {"Str260", "AIM Key"},
        {"Str261", "LED Mode"},
        {"Str262", "LED ON/OFF"},
        {"Str263", "Button Effect Switch"},
        {"Str264", "Report Rate"},
        {"Str265", "Fire Macro Key"},
        {"Str266", "Fire Macro Off"},
        {"Str268", "Adjust XY Fn"},
        {"Str269", "Adjust XY Switch"},
        {"Str270", "Play/Pause"},
        {"Str271", "Stop"},
        {"Str272", "Previous Track"},
        {"Str273", "Next Track"},
        {"Str274", "Volume +"},
        {"Str275", "Volume -"},
        {"Str276", "Mute"},
        {"Str277", "Key Off"},
        {"Str280", "Home"},
        {"Str281", "Search"},
        {"Str282", "Web Back"},
        {"Str283", "Web Forward"},
        {"Str284", "Stop"},
        {"Str285", "Refresh"},
        {"Str286", "Favorites"},
        {"Str290", "My Computer"},
        {"Str291", "Calculator"},
        {"Str292", "E-Mail"},
        {"Str293", "Desktop"},
        {"Str600", "AKM"},
        {"Str601", "M16A4"},
        {"Str602", "M416"},
        {"Str603", "UMP9"},
        {"Str604", "SCAR-L"},
        {"Str605", "5.56mm Fire"},
        {"Str606", "7.62mm Fire"},
    };
    return texts;
}

std::string english(std::string_view key) {
    const auto it = englishTexts().find(key);
    // An unknown key gives an empty string, just like a language text that is missing.
    return it == englishTexts().end() ? std::string() : it->second;
}

class FunctionCodeNameTest : public ::testing::Test {
protected:
    FunctionCodeNameTest() {
        m_context.text = english;
        // Default fire keys of 3 x 60, 5 x 100 and 1 x 10, none continuous; the fire-key suite
        // replaces them.
        m_context.fireKeys = {FireKeySetting{3, 60, false}, FireKeySetting{5, 100, false},
                              FireKeySetting{1, 10, false}};
    }
    std::string nameOf(std::string_view code) const {
        return FunctionCodeName(code, m_context).name;
    }
    NamingContext m_context;
};

struct NameCase {
    std::string_view code;
    std::string_view name;
};

class FunctionCodeNameTable : public FunctionCodeNameTest,
                              public ::testing::WithParamInterface<NameCase> {};

TEST_P(FunctionCodeNameTable, NameInEnglish) {
    EXPECT_EQ(nameOf(GetParam().code), GetParam().name) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, FunctionCodeNameTable,
    ::testing::Values(NameCase{"00000000", "Key Off"}, NameCase{"01010000", "Left Button"},
                      NameCase{"01020000", "Right Button"},
                      // left and right match on all eight digits, the others on b0 b1
                      NameCase{"01010002", ""}, NameCase{"01010008", ""}, NameCase{"01020008", ""},
                      NameCase{"01080002", "Backward"}, NameCase{"01040008", "Middle Button"},
                      NameCase{"0110FF02", "Forward"}, NameCase{"01200000", ""},
                      NameCase{"01030000", ""}));

// Read from the cases: byte 1 holds modifier bits (0x01 Ctrl, 0x02 Shift, 0x04 Alt, 0x08 Win) and
// bytes 2 and 3 hold key usages, such as 0x04 for A and 0x1E for 1. With no modifier and no named
// key the name is the User-defined text, and Win with usage 07 has its own Desktop text.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, FunctionCodeNameTable,
    ::testing::Values(NameCase{"02000000", "User-defined"}, NameCase{"02030400", "Ctrl+Shift+A"},
                      NameCase{"02000004", "A"}, NameCase{"02080700", "Desktop"},
                      NameCase{"02080000", "Win"}, NameCase{"020F0405", "Ctrl+Shift+Alt+Win+A+B"},
                      NameCase{"0204E51E", "Alt+Right Shift+1"}, NameCase{"0200E300", "Win"},
                      NameCase{"0200E100", "Left Shift"},
                      // a usage without a name adds nothing
                      NameCase{"02003200", "User-defined"}, NameCase{"02013200", "Ctrl"},
                      NameCase{"02003204", "A"}));

// Some families, such as 05, ignore their trailing digits. Others need them exact, so 0E000001 and
// 04010001 have no name.
INSTANTIATE_TEST_SUITE_P(
    Fixed, FunctionCodeNameTable,
    ::testing::Values(
        NameCase{"05030000", "AIM Key"}, NameCase{"05FF1234", "AIM Key"},
        NameCase{"0E000000", "LED Mode"}, NameCase{"0E000001", ""},
        NameCase{"08000000", "LED ON/OFF"}, NameCase{"08010000", "Button Effect Switch"},
        NameCase{"08020000", ""}, NameCase{"0C000000", "Report Rate"},
        NameCase{"100710FF", "Fire Macro Key"}, NameCase{"107000FF", "Fire Macro Key"},
        NameCase{"1006A0FF", "Fire Macro Key"}, NameCase{"09000008", "DPI Loop"},
        NameCase{"09010000", "DPI Up"}, NameCase{"09020002", "DPI Down"}, NameCase{"09030000", ""},
        NameCase{"04010000", "Power Down"}, NameCase{"04020000", "Sleep"},
        NameCase{"04030000", "Wake Up"}, NameCase{"04010001", ""},
        NameCase{"0300CD00", "Play/Pause"}, NameCase{"0300B700", "Stop"},
        NameCase{"0300B600", "Previous Track"}, NameCase{"0300B500", "Next Track"},
        NameCase{"0300E900", "Volume +"}, NameCase{"0300EA00", "Volume -"},
        NameCase{"0300E200", "Mute"}, NameCase{"03022300", "Home"}, NameCase{"03022100", "Search"},
        NameCase{"03022400", "Web Back"}, NameCase{"03022500", "Web Forward"},
        NameCase{"03022600", "Stop"}, NameCase{"03022700", "Refresh"},
        NameCase{"03022A00", "Favorites"}, NameCase{"03019400", "My Computer"},
        NameCase{"03019200", "Calculator"}, NameCase{"03018A00", "E-Mail"},
        NameCase{"0300E901", ""}, NameCase{"0A000000", "Adjust XY Fn"},
        NameCase{"0A010000", "Adjust XY Switch"}, NameCase{"0B8F0000", "Fire Macro Off"},
        NameCase{"0D000000", ""}, NameCase{"FF000000", ""}, NameCase{"0F000000", ""}));

// 07 with byte 1 of 0x00 is the loop whatever follows. 0x80, 0xD1 and 0x82 name the first, second
// and third profile, while 0x83 and 0x01 name nothing.
INSTANTIATE_TEST_SUITE_P(
    Profiles, FunctionCodeNameTable,
    ::testing::Values(NameCase{"07000000", "Profile Loop"}, NameCase{"0700F018", "Profile Loop"},
                      NameCase{"07800000", "Profile 1"}, NameCase{"07D1F018", "Profile 2"},
                      NameCase{"07820000", "Third Mode"}, NameCase{"07FAF0FF", "Third Mode"},
                      NameCase{"07830000", ""}, NameCase{"07010000", ""}));

// Without a fire-macro library file the gun and variant digits select the gun.
INSTANTIATE_TEST_SUITE_P(
    GunsWithoutLibrary, FunctionCodeNameTable,
    ::testing::Values(NameCase{"0B120108", "M416"}, NameCase{"0B000100", "AKM"},
                      NameCase{"0B100102", "AKM"}, NameCase{"0B110100", "M16A4"},
                      NameCase{"0B030100", "UMP9"}, NameCase{"0B140100", "SCAR-L"},
                      NameCase{"0B050200", "5.56mm Fire"}, NameCase{"0B150100", "5.56mm Fire"},
                      NameCase{"0B170300", "7.62mm Fire"}, NameCase{"0B070100", "7.62mm Fire"},
                      NameCase{"0B000200", ""}, NameCase{"0B050300", ""}, NameCase{"0B170400", ""},
                      NameCase{"0B060100", ""}, NameCase{"0B070000", ""}, NameCase{"0B220100", ""},
                      NameCase{"0B8F0001", ""}));

TEST_F(FunctionCodeNameTest, TextThatIsNoCodeHasNoName) {
    // Wrong lengths and non-hex characters give an empty name and neither report.
    for (std::string_view text : {"", "0101000", "010100000", "0101000X", "LEFT"}) {
        const FunctionCodeNaming naming = FunctionCodeName(text, m_context);
        EXPECT_EQ(naming.name, "") << text;
        EXPECT_FALSE(naming.fireKey || naming.profileColour) << text;
    }
    // Digits of either case name the same code.
    EXPECT_EQ(nameOf("0e000000"), "LED Mode");
}

TEST_F(FunctionCodeNameTest, MissingLanguageTextsGiveEmptyNamesButKeyNamesStay) {
    // Button and fixed names come from the language texts, but keyboard names are built from key
    // tables, so they survive without texts. Only the User-defined fallback needs a text.
    m_context.text = [](std::string_view) { return std::string(); };
    EXPECT_EQ(nameOf("01010000"), "");
    EXPECT_EQ(nameOf("02030400"), "Ctrl+Shift+A");
    m_context.text = nullptr;
    EXPECT_EQ(nameOf("01010000"), "");
    EXPECT_EQ(nameOf("02000000"), "");
    EXPECT_EQ(nameOf("02000004"), "A");
}

struct FireCase {
    std::string_view code;
    FireKeySettings fireKeys;
    std::string_view name;
    int matchedKey; // -1: none
    bool continuous;
};

class FunctionCodeNameFireKey : public FunctionCodeNameTest,
                                public ::testing::WithParamInterface<FireCase> {};

// The settings are matched by repeat count and interval, and the first matching key wins. The
// continuous flag comes from the code.
TEST_P(FunctionCodeNameFireKey, NamedByTheCurrentParameters) {
    const FireCase c = GetParam();
    m_context.fireKeys = c.fireKeys;
    const FunctionCodeNaming naming = FunctionCodeName(c.code, m_context);
    EXPECT_EQ(naming.name, c.name);
    ASSERT_EQ(naming.fireKey.has_value(), c.matchedKey >= 0);
    if (naming.fireKey) {
        EXPECT_EQ(naming.fireKey->fireKey, static_cast<std::size_t>(c.matchedKey));
        EXPECT_EQ(naming.fireKey->continuous, c.continuous);
    }
    EXPECT_FALSE(naming.profileColour);
}

// 06 92 00 3C: continuous, repeat count 3, interval 60 ms. The continuous flag of a fire
// key's settings plays no part in matching.
constexpr FireKeySetting k3x60{3, 60, false};
constexpr FireKeySetting k3x61{3, 61, true};
constexpr FireKeySetting k4x60{4, 60, false};
// As in the last case: the low nibble of byte 1 plus one is the count (0xF gives 16), the low 12
// bits are the interval (0xFFE gives 4094), and 0x92 against 0x12 is the continuous bit.
INSTANTIATE_TEST_SUITE_P(
    Codes, FunctionCodeNameFireKey,
    ::testing::Values(
        FireCase{"0692003C", {k3x60, k4x60, k3x61}, "Fire Key1", 0, true},
        FireCase{"0692003C", {k3x61, k3x60, k3x60}, "Fire Key2", 1, true},
        FireCase{"0692003C", {k3x61, k4x60, k3x60}, "Fire Key3", 2, true},
        FireCase{"0692003C", {k3x61, k4x60, k4x60}, "", -1, false},
        FireCase{"0612003C", {k3x60, k3x60, k3x60}, "Fire Key1", 0, false},
        FireCase{"0613003C", {k3x60, k4x60, k4x60}, "Fire Key2", 1, false},
        FireCase{
            "061F0FFE", {k3x60, k3x60, FireKeySetting{16, 4094, false}}, "Fire Key3", 2, false}));

struct ColourCase {
    std::string_view code;
    int profile; // -1: no colour update
    int item;
};

class FunctionCodeNameProfileColour : public FunctionCodeNameTest,
                                      public ::testing::WithParamInterface<ColourCase> {};

// The profile index is zero-based, and a code with no colour item reports none.
TEST_P(FunctionCodeNameProfileColour, NamedProfileReportsItsColourItem) {
    const ColourCase c = GetParam();
    const FunctionCodeNaming naming = FunctionCodeName(c.code, m_context);
    ASSERT_EQ(naming.profileColour.has_value(), c.profile >= 0) << c.code;
    if (naming.profileColour) {
        EXPECT_EQ(naming.profileColour->profile, static_cast<std::size_t>(c.profile));
        EXPECT_EQ(naming.profileColour->item, c.item);
    }
    EXPECT_FALSE(naming.fireKey);
}

INSTANTIATE_TEST_SUITE_P(Codes, FunctionCodeNameProfileColour,
                         ::testing::Values(ColourCase{"07D1F018", 1, 10},
                                           ColourCase{"07800000", 0, 0},
                                           ColourCase{"0782930F", 2, 9},
                                           ColourCase{"0781A000", -1, 0}, // no colour item 10..14
                                           ColourCase{"07000000", -1, 0},
                                           ColourCase{"0700F000", -1, 0},
                                           ColourCase{"0783F000", -1, 0}));

// A profile code reports the switches and the offset it carries: the options a code built by
// the engineer page's profile-switch settings was built with.
TEST_F(FunctionCodeNameTest, NamedProfileReportsItsSwitchesAndOffset) {
    // The offset is the last three digits, such as 0x018 or 0xFFF. Only 07810000 has the plain
    // form, and the loop and out-of-range profile codes report no switch fields.
    const struct {
        std::string_view code;
        std::optional<ProfileSwitchFields> fields;
    } cases[] = {
        {"07D1F018", ProfileSwitchFields{1, true, false, true, 0x018, false}},
        {"07E2312F", ProfileSwitchFields{2, true, true, false, 0x12F, false}},
        {"07900FFF", ProfileSwitchFields{0, false, false, true, 0xFFF, false}},
        {"0781A000", ProfileSwitchFields{1, false, false, false, 0, false}}, // colour code 10
        {"07810000", ProfileSwitchFields{1, false, false, false, 0, true}},  // the plain form
        {"07000000", std::nullopt},
        {"0783F000", std::nullopt},
        {"0612003C", std::nullopt},
    };
    for (const auto& c : cases) {
        const FunctionCodeNaming naming = FunctionCodeName(c.code, m_context);
        ASSERT_EQ(naming.profileSwitch.has_value(), c.fields.has_value()) << c.code;
        if (!c.fields)
            continue;
        const ProfileSwitchFields& got = *naming.profileSwitch;
        EXPECT_EQ(got.profile, c.fields->profile) << c.code;
        EXPECT_EQ(got.returnToZero, c.fields->returnToZero) << c.code;
        EXPECT_EQ(got.adjustXY, c.fields->adjustXY) << c.code;
        EXPECT_EQ(got.changeColour, c.fields->changeColour) << c.code;
        EXPECT_EQ(got.offset, c.fields->offset) << c.code;
        EXPECT_EQ(got.plain, c.fields->plain) << c.code;
    }
}

TEST_F(FunctionCodeNameTest, LibraryCodesNameGunCodesByTheirFirstSixDigits) {
    // Library entries are compared on their first six digits, and a match is named by its 1-based
    // position: "0B100377" is entry 6 and shares "0B1003" with the code. Short entries such as
    // "0B" and "" never match.
    m_context.fireLibrary.filePresent = true;
    m_context.fireLibrary.codes = {"0B100300", "00000000", "0B850000", "0B", "", "0B100377"};
    EXPECT_EQ(nameOf("0B100302"), "Fire Macro6"); // the last match wins
    EXPECT_EQ(nameOf("0B850000"), "Fire Macro3");
    EXPECT_EQ(nameOf("0B120108"), "");               // no gun names while the library exists
    EXPECT_EQ(nameOf("0B8F0000"), "Fire Macro Off"); // always
    // An empty list with the file still present still turns gun names off.
    m_context.fireLibrary.codes = {};
    EXPECT_EQ(nameOf("0B100300"), "");
}

// A 10 code carries a 16-bit address in bytes 1 and 2: 10020000 is 0x0200 = 512 and 10025800 is
// 0x0258 = 600. Entries not marked present are skipped, and the last present entry with the
// address wins, so entry 14 beats entry 3.
TEST_F(FunctionCodeNameTest, MacroCodesNameTheLastPresentEntryAtTheirAddress) {
    m_context.macros[0] = {true, 512, "Macro1"};
    m_context.macros[1] = {true, 0x0212, "\xE5\xAE\x8F\xE4\xBA\x8C"}; // a name in Chinese
    m_context.macros[2] = {false, 0x0212, "Deleted"};
    m_context.macros[3] = {true, 600, "First"};
    m_context.macros[14] = {true, 600, "Last"};
    EXPECT_EQ(nameOf("10020000"), "Macro1");
    EXPECT_EQ(nameOf("10021200"), "\xE5\xAE\x8F\xE4\xBA\x8C");
    EXPECT_EQ(nameOf("10025800"), "Last");
    EXPECT_EQ(nameOf("10030000"), "");
    EXPECT_EQ(nameOf("100710FF"), "Fire Macro Key"); // never taken for a device macro
}

} // namespace
} // namespace gm
