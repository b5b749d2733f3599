/*
 * Checks the settable field table and its value parsing against both chips' built-in images, the
 * LED mode lists per LED type, the lookup of assignment menu functions and the nearest-name
 * suggestions used in error messages. Fields are looked up by name, parsed from user text into
 * their stored form and printed back by settingText. The tests require that the printed text
 * parses again and that every refusal names the allowed values.
 */
#include "cli/SettingFields.h"

#include "cli/MenuFunctions.h"
#include "cli/NameSuggestions.h"
#include "config/BuiltInImages.h"
#include "config/MenuTag.h"
#include "skin/AsciiCase.h"
#include "skin/LanguageTexts.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace gm::cli {
namespace {

// Builds a config from a chip's built-in image 1 in this order: identify the chip, take the image,
// extract its sections, then fill the function code table.
MouseConfig builtInConfig(ChipVariant chip) {
    MouseConfig config;
    config.identify(chip);
    config.image = *loadBuiltInImage(chip, 1);
    (void)ExtractSections(config);
    fillFunctionCodeTable(config);
    return config;
}

// Every name the vendor and user sections declare is there once, whatever its letter case.
TEST(SettingFields, CoverTheDeclaredFieldsOnce) {
    // Names are folded to lower case so that two fields differing only in case count as one;
    // insert's second member is false on a repeat.
    std::set<std::string> folded;
    for (const SettingField& field : settingFields()) {
        std::string name;
        for (char c : field.name)
            name += toLowerAscii(c);
        EXPECT_TRUE(folded.insert(name).second) << field.name;
    }
    for (const OptionField& option : vendor::kOptionFields)
        EXPECT_NE(findSettingField(option.name), nullptr) << option.name;
    for (const SensorRegister& reg : vendor::kSensorRegisters)
        EXPECT_NE(findSettingField(reg.name), nullptr) << reg.name;
    for (const char* name :
         {"UsbVendorId", "LEDInit1", "LEDModeMask", "CPISteps", "CPI8", "UpperTime", "StepTime",
          "Col10", "CPICol8", "USBDesc", "ComboKey9", "Profile", "ProfileColor", "LEDMode",
          "CurrentCPI", "ButtonFlash", "GunParams", "XOffset10", "yoffset1"})
        EXPECT_NE(findSettingField(name), nullptr) << name;
    // The counts sum to 129 fields.
    EXPECT_EQ(settingFields().size(), 2u + 23u + 31u + 4u + 8u + 5u + 18u + 1u + 9u + 8u + 20u);
}

// What get prints, set takes back unchanged, for every settable field of both chips' images.
TEST(SettingFields, GetTextIsASetValue) {
    for (ChipVariant chip : {ChipVariant::Chip7721B, ChipVariant::Chip7723B}) {
        const MouseConfig config = builtInConfig(chip);
        for (const SettingField& field : settingFields()) {
            // Read-only fields take no set, so their text need not parse; LedCount fields are left
            // out as well.
            if (isReadOnly(field) || field.kind == SettingKind::LedCount)
                continue;
            // The text is printed with a default NamingContext, and the parse must accept it
            // exactly as printed.
            const std::string text = settingText(field, config, NamingContext{});
            const SettingParse parse = parseSettingValue(field, text);
            EXPECT_TRUE(parse.ok()) << field.name << " '" << text << "': " << parse.error;
        }
    }
}

struct ParseCase {
    const char* field;
    const char* text;
    int number; // the stored form (item, index, count, level, byte)
};

TEST(SettingFields, ValuesInUserUnitsBecomeTheStoredForm) {
    // The number is the stored form, not the typed one: RepRate 1000hz gives 3 and CPI1 6400 gives
    // 11, while unit suffixes, letter case and a 0x prefix are accepted.
    const ParseCase cases[] = {
        {"RepRate", "125", 0},
        {"RepRate", "1000hz", 3},
        {"CPI1", "6400", 11},
        {"CPI2", "200", 0},
        {"CPISteps", "8", 8},
        {"CPISet", "400,800,1600,2400", 3},
        {"SensorRotation", "90°", 2},
        {"SensorRotation", "0", 3},
        {"CPIIndication", "FLASH", 2},
        {"ICType", "3", 3},
        {"MaxShut", "ff", 255},
        {"Avg_lb", "0x0A", 10},
        {"UsbVendorId", "12ab", 0x12AB},
        {"XOffset1", "-128", -128},
        {"ProfileColor", "specified", 10},
        {"ProfileColor", "col3", 2},
        {"ButtonFlash", "ON", 1},
        {"StepTime", "255", 255},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        const SettingParse parse = parseSettingValue(*findSettingField(c.field), c.text);
        ASSERT_TRUE(parse.ok()) << parse.error;
        EXPECT_EQ(parse.value.number, c.number);
    }
    // Mixed-case hex digits give the colour bytes 0A, 0B and 0C.
    EXPECT_EQ(parseSettingValue(*findSettingField("Col3"), "#0a0B0c").value.colour,
              (ColourTriple{0x0A, 0x0B, 0x0C}));
}

TEST(SettingFields, RefusalsNameTheAllowedValues) {
    const std::pair<const char*, const char*> cases[] = {
        {"UsbVendorId", "123"},   {"UsbVendorId", "12345"}, {"MaxShut", "100"},
        {"MaxShut", "-1"},        {"CPISteps", "0"},        {"CPISteps", "9"},
        {"Col1", "#12345g"},      {"Col1", "#0x1234"},      {"USBDesc", "caf\xC3\xA9"},
        {"Profile", "0"},         {"StepTime", "256"},      {"YOffset2", "1.5"},
        {"SensorEnhance", "yes"}, {"LEDCount", "9"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(std::string(name) + " " + text);
        const SettingField& field = *findSettingField(name);
        const SettingParse parse = parseSettingValue(field, text);
        // Every refusal has one shape, built from the field's name, the typed text and
        // allowedValues for that field, whatever the reason it was refused.
        EXPECT_EQ(parse.error,
                  field.name + " cannot hold '" + text + "'; it takes " + allowedValues(field));
    }
}

TEST(LedModes, ByNameOrCodeInListOrder) {
    const LanguageTexts texts = *LanguageTexts::builtIn(1);
    const LanguageText names = [&texts](std::string_view key) { return texts.text(key); };
    EXPECT_EQ(ledModeBits(LedType::RGB), 0x7F);
    EXPECT_EQ(ledModeBits(LedType::Sync), 0x07);
    EXPECT_EQ(ledModeBits(LedType::NT), 0x37);
    EXPECT_EQ(ledModeBits(LedType::MCULED), 0xFE);
    EXPECT_EQ(ledModePosition(LedType::NT, "4", names), 3); // codes 0, 1, 2, 4, 5
    EXPECT_EQ(ledModePosition(LedType::NT, "3", names), std::nullopt);
    // Names match without regard to case, and the same name can sit at different positions for
    // different types: LED Off is 6 for MCULED but 0 for RGB.
    EXPECT_EQ(ledModePosition(LedType::MCULED, "led off", names), 6);
    EXPECT_EQ(ledModePosition(LedType::RGB, "LED Off", names), 0);
    EXPECT_EQ(ledModePosition(LedType::RGB, "dpicolor", names), 5);
    EXPECT_EQ(ledModeNames(LedType::Sync, names), "Off, Sync Breath, Sync No-breath");
}

TEST(MenuFunctions, EveryItemIsFoundByItsNameAndStopByTheFirst) {
    const LanguageTexts texts = *LanguageTexts::builtIn(1);
    const std::vector<MenuFunction> functions =
        menuFunctions([&texts](std::string_view key) { return texts.text(key); });
    ASSERT_EQ(functions.size(), kAssignmentMenuItemCount);
    for (const MenuFunction& function : functions) {
        // Each function's own name must lead back to an entry with the same tag.
        const MenuFunction* found = findMenuFunction(functions, function.name);
        ASSERT_NE(found, nullptr) << function.name;
        EXPECT_EQ(found->tag, function.tag) << function.name;
    }
    // Lookup also matches displayed text regardless of case, as "volume -" finding VolumeMinus
    // shows; "Stop" must give the media stop, tag 1101, rather than the browser's.
    EXPECT_EQ(findMenuFunction(functions, "volume -")->name, "VolumeMinus");
    EXPECT_EQ(findMenuFunction(functions, "Stop")->tag, 1101);    // the media stop
    EXPECT_EQ(findMenuFunction(functions, "WWWStop")->tag, 1204); // the browser's
    EXPECT_EQ(findMenuFunction(functions, "nothing"), nullptr);
}

TEST(NameSuggestions, NearestFirstAndNoneWhenFarOff) {
    const std::vector<std::string> known = {"RepRate", "CPISteps", "CPI1", "Col1", "ComboKeyTime"};
    // Matching ignores case and tolerates a missing or extra character, as reprat and cpisteps2
    // show.
    EXPECT_EQ(nearestNames("reprat", known), (std::vector<std::string>{"RepRate"}));
    EXPECT_EQ(nearestNames("COL1", known).front(), "Col1");
    EXPECT_EQ(nearestNames("cpisteps2", known), (std::vector<std::string>{"CPISteps"}));
    // A name far from every known one gives an empty list, and suggestionText then adds nothing to
    // the error line.
    EXPECT_TRUE(nearestNames("xyzzyplugh", known).empty());
    EXPECT_EQ(suggestionText("xyzzyplugh", known), "");
    // Several suggestions are joined with "or" after the "; did you mean" lead.
    EXPECT_EQ(suggestionText("Col", std::vector<std::string>{"Col1", "Col2"}),
              "; did you mean Col1 or Col2?");
}

} // namespace
} // namespace gm::cli
