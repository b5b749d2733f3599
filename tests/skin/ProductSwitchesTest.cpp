/*
 * Tests reading the [org] section into ProductSwitches. readWith builds the INI text from the
 * shipped keys in file order, with some values replaced or removed, and passes it through
 * IniFile::parse and readProductSwitches. The result carries the switches read so far and, on
 * failure, an error naming its kind, section and key. The cases check which keys are clamped,
 * which are kept as written, which may be missing or are ignored, and that reading stops at the
 * first broken numeric key in section order.
 */
#include "skin/ProductSwitches.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace gm {
namespace {

// The [org] section as the product ships it, in file order.
const std::vector<std::pair<std::string, std::string>> kShippedKeys = {
    {"Web_Enable", "0"},
    {"Web", ""},
    {"Web_X", "8400"},
    {"Web_Y", "16"},
    {"Rev_Manu_ID", "0"},
    {"Rev_Pro_ID", "0"},
    {"Path", ""},
    {"TR_Enable", "0"},
    {"BE_Enable", "0"},
    {"GD_Enable", "0"},
    {"DPILED_Status", "1"},
    {"Gun6_Num", "2"},
    {"Gun7_Num", "3"},
    {"Num_Order", "1"},
    {"Num_Mouse_Order", "0"},
    {"IC_Config_Type", "1"},
    {"Bar_Config_Type", "1"},
};

// The switches the shipped keys must give. Fields not set here must read back as their
// default-constructed values.
ProductSwitches shippedSwitches() {
    ProductSwitches s;
    s.webX = 8400;
    s.webY = 16;
    s.dpiLedStatus = 1;
    s.gun6Num = 2;
    s.gun7Num = 3;
    s.numOrder = 1;
    s.icConfigType = IcConfigType::Only7721B;
    s.barConfigType = 1;
    return s;
}

// The shipped section with some keys changed; std::nullopt removes a key.
using Overrides = std::map<std::string, std::optional<std::string>>;

ProductSwitchesResult readWith(const Overrides& overrides) {
    std::string text = "[org]\n";
    // Keys are written in kShippedKeys order, not in the map's sorted order, so which key is read
    // first never depends on the overrides.
    for (const auto& [key, value] : kShippedKeys) {
        const auto changed = overrides.find(key);
        if (changed == overrides.end())
            text += key + "=" + value + "\n";
        else if (changed->second)
            text += key + "=" + *changed->second + "\n";
    }
    return readProductSwitches(IniFile::parse(text));
}

TEST(ProductSwitches, ShippedValuesRead) {
    const ProductSwitchesResult result = readWith({});
    ASSERT_TRUE(result.ok()) << result.error->message();
    EXPECT_EQ(result.switches, shippedSwitches());
}

TEST(ProductSwitches, BuiltInResourceHoldsTheShippedValues) {
    const ProductSwitchesResult result = readBuiltInProductSwitches();
    ASSERT_TRUE(result.ok()) << result.error->message();
    EXPECT_EQ(result.switches, shippedSwitches());
}

struct ValueCase {
    const char* name;
    const char* key;
    const char* value;
    // Pointer to the int member under test, so one test body can check any of these fields.
    int ProductSwitches::*field;
    int expected;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

// Gun6_Num is held to 1..2, Gun7_Num to 1..3 and Num_Order to 0..1, and a value outside lands on
// the nearer end. For example, Gun7 5 gives 3 and Num_Order -1 gives 0.
const ValueCase kValueCases[] = {
    {"Gun6Zero", "Gun6_Num", "0", &ProductSwitches::gun6Num, 1},
    {"Gun6Negative", "Gun6_Num", "-4", &ProductSwitches::gun6Num, 1},
    {"Gun6One", "Gun6_Num", "1", &ProductSwitches::gun6Num, 1},
    {"Gun6Above", "Gun6_Num", "3", &ProductSwitches::gun6Num, 2},
    {"Gun7Zero", "Gun7_Num", "0", &ProductSwitches::gun7Num, 1},
    {"Gun7Two", "Gun7_Num", "2", &ProductSwitches::gun7Num, 2},
    {"Gun7Five", "Gun7_Num", "5", &ProductSwitches::gun7Num, 3},
    {"NumOrderNegative", "Num_Order", "-1", &ProductSwitches::numOrder, 0},
    {"NumOrderZero", "Num_Order", "0", &ProductSwitches::numOrder, 0},
    {"NumOrderAbove", "Num_Order", "7", &ProductSwitches::numOrder, 1},
    // Keys without a stated range are kept as written.
    {"WebXNegative", "Web_X", "-3", &ProductSwitches::webX, -3},
    {"DpiLedStatusUnclamped", "DPILED_Status", "5", &ProductSwitches::dpiLedStatus, 5},
    {"RevProId", "Rev_Pro_ID", "4660", &ProductSwitches::revProId, 4660},
};

class ProductSwitchesValue : public testing::TestWithParam<ValueCase> {};

TEST_P(ProductSwitchesValue, ClampsOnlyTheRangedKeys) {
    const ValueCase& c = GetParam();
    const ProductSwitchesResult result = readWith({{c.key, c.value}});
    ASSERT_TRUE(result.ok()) << result.error->message();
    EXPECT_EQ(result.switches.*c.field, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProductSwitchesValue, testing::ValuesIn(kValueCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ProductSwitches, TextKeysMayBeMissingOrHoldAnything) {
    const ProductSwitchesResult missing = readWith({{"Web", std::nullopt}, {"Path", std::nullopt}});
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(missing.switches, shippedSwitches());

    const ProductSwitchesResult set =
        readWith({{"Web", "https://example.com/?a=b"}, {"Path", "/home/u/macros/"}});
    ASSERT_TRUE(set.ok());
    EXPECT_EQ(set.switches.web, "https://example.com/?a=b");
    EXPECT_EQ(set.switches.path, "/home/u/macros/");
}

TEST(ProductSwitches, UnusedKeyIsNotRead) {
    // Num_Mouse_Order may be garbage or absent without failing the read.
    EXPECT_TRUE(readWith({{"Num_Mouse_Order", "abc"}}).ok());
    EXPECT_TRUE(readWith({{"Num_Mouse_Order", std::nullopt}}).ok());
}

TEST(ProductSwitches, KeepsAnyChipSetting) {
    const ProductSwitchesResult result = readWith({{"IC_Config_Type", "7"}});
    ASSERT_TRUE(result.ok());
    // 7 is kept through the enum cast rather than refused or clamped.
    EXPECT_EQ(static_cast<int>(result.switches.icConfigType), 7);
}

struct FailureCase {
    const char* name;
    Overrides overrides;
    const char* failingKey;
    IniIntError::Kind kind;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// Web_Enable is the first key and Bar_Config_Type the last. When both gun keys are broken, the one
// earlier in the section is reported. 99999999999 exceeds the int range.
const FailureCase kFailureCases[] = {
    {"FirstKeyMissing",
     {{"Web_Enable", std::nullopt}},
     "Web_Enable",
     IniIntError::Kind::MissingKey},
    {"LastKeyEmpty", {{"Bar_Config_Type", ""}}, "Bar_Config_Type", IniIntError::Kind::EmptyValue},
    {"EarlierOfTwoBrokenKeys",
     {{"Gun7_Num", "xyz"}, {"Gun6_Num", "abc"}},
     "Gun6_Num",
     IniIntError::Kind::NotAnInteger},
    {"OutOfRange", {{"Web_Y", "99999999999"}}, "Web_Y", IniIntError::Kind::OutOfRange},
};

class ProductSwitchesFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ProductSwitchesFailure, StopsAtTheFirstBrokenNumericKey) {
    const FailureCase& c = GetParam();
    const ProductSwitchesResult result = readWith(c.overrides);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error->kind, c.kind);
    EXPECT_EQ(result.error->key, c.failingKey);
    EXPECT_EQ(result.error->section, "org");
}

INSTANTIATE_TEST_SUITE_P(Cases, ProductSwitchesFailure, testing::ValuesIn(kFailureCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ProductSwitches, KeysBeforeTheFailureAreReadAndLaterOnesAreNot) {
    const ProductSwitchesResult result = readWith({{"Gun6_Num", "abc"}});
    ASSERT_FALSE(result.ok());
    // Gun6_Num fails, so it and every key read after it keep their initial values, while the keys
    // before it hold what was read.
    ProductSwitches expected = shippedSwitches();
    const ProductSwitches initial;
    expected.gun6Num = initial.gun6Num;
    expected.gun7Num = initial.gun7Num;
    expected.numOrder = initial.numOrder;
    expected.icConfigType = initial.icConfigType;
    expected.barConfigType = initial.barConfigType;
    EXPECT_EQ(result.switches, expected);
}

} // namespace
} // namespace gm
