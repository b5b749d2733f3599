/*
 * Checks the key table that chains virtual-key codes to table indices, indices to names and usage
 * bytes, and usage bytes back to names. Parameterised rows probe the ends of each run in the
 * table. The other tests walk keyTableRows() and require unique names and keys, usages in range,
 * and lookups that land back on the same row. Indices 0 and 1 are the keyless None and Demo rows.
 */
#include "config/KeyTable.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace gm {
namespace {

// Rows at the ends of every run of the table, with what each lookup must give.
struct KeyCase {
    int virtualKey;
    int keyIndex;
    std::string_view name;
    // Usage 0 means the row carries no usage; its usageName is then empty.
    std::uint8_t usage;
    std::string_view usageName;
};

class KeyTableChain : public ::testing::TestWithParam<KeyCase> {};

// Each lookup feeds the next, so a wrong index also shows up as a wrong name and a wrong usage.
TEST_P(KeyTableChain, VirtualKeyToIndexToUsageToName) {
    const KeyCase c = GetParam();
    const int index = VirtualKeyToKeyIndex(c.virtualKey);
    EXPECT_EQ(index, c.keyIndex);
    EXPECT_EQ(KeyIndexName(index), c.name);
    EXPECT_EQ(KeyIndexToUsage(index), c.usage);
    EXPECT_EQ(KeyUsageName(KeyIndexToUsage(index)), c.usageName);
}

// Different rows may share a usage name: both Windows keys give usages named Win, and no row
// carries that name.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyTableChain,
    ::testing::Values(
        KeyCase{0xFF, 2, "255", 0x00, ""}, KeyCase{0x08, 3, "Backspace", 0x2A, "Backspace"},
        KeyCase{0x0C, 5, "Clear", 0x9C, "Clear"}, KeyCase{0x10, 7, "Shift", 0xE1, "Left Shift"},
        KeyCase{0x11, 8, "Ctrl", 0xE0, "Left Ctrl"}, KeyCase{0x12, 9, "Alt", 0xE2, "Left Alt"},
        KeyCase{0x2F, 26, "Help", 0x75, "Help"}, KeyCase{0x5B, 27, "Left Windows", 0xE3, "Win"},
        KeyCase{0x5C, 28, "Right Windows", 0xE7, "Win"},
        KeyCase{0x60, 30, "0 (numeric pad)", 0x62, "0 (numeric pad)"},
        KeyCase{0x61, 31, "1 (numeric pad)", 0x59, "1 (numeric pad)"},
        KeyCase{0x69, 39, "9 (numeric pad)", 0x61, "9 (numeric pad)"},
        KeyCase{0x6C, 42, "Separator (numeric pad)", 0x58, "Separator (numeric pad)"},
        KeyCase{0x6F, 45, "Divide (numeric pad)", 0x54, "Divide (numeric pad)"},
        KeyCase{0x70, 46, "F1", 0x3A, "F1"}, KeyCase{0x7B, 57, "F12", 0x45, "F12"},
        KeyCase{0x7C, 58, "F13", 0x68, "F13"}, KeyCase{0x87, 69, "F24", 0x73, "F24"},
        KeyCase{0x91, 71, "Scroll Lock", 0x47, "Scroll Lock"},
        KeyCase{0xA1, 73, "Right Shift", 0xE5, "Right Shift"},
        KeyCase{0xA3, 75, "Right Ctrl", 0xE4, "Right Ctrl"},
        KeyCase{0xA5, 77, "Right Alt", 0xE6, "Right Alt"}, KeyCase{0x41, 78, "A", 0x04, "A"},
        KeyCase{0x5A, 103, "Z", 0x1D, "Z"}, KeyCase{0x30, 104, "0", 0x27, "0"},
        KeyCase{0x31, 105, "1", 0x1E, "1"}, KeyCase{0x39, 113, "9", 0x26, "9"},
        KeyCase{0xBA, 114, "OEM_1", 0x33, "OEM_1"}, KeyCase{0xDF, 121, "OEM_8", 0x00, ""},
        KeyCase{0xBE, 125, "OEM_Period", 0x37, "OEM_Period"},
        KeyCase{0xA6, 126, "Browser_Back", 0xCA, "Browser_Back"},
        KeyCase{0xB3, 139, "Media_Play_Pause", 0xC3, "Media_Play_Pause"},
        KeyCase{0xB5, 141, "Launch_Media_Select", 0xD1, "Launch_Media_Select"},
        KeyCase{0xB7, 143, "Launch_App2", 0x00, ""}));

// Virtual keys with no row, including values outside 0–255, give index 0. Indices past the last
// row (143) give an empty name and usage 0, while indices 0 and 1 still name None and Demo.
TEST(KeyTable, OutsideTheTableGivesNoneOrEmpty) {
    for (int vk : {0x00, 0x07, 0x0A, 0x5E, 0xE0, -1, 256, 0x1FF})
        EXPECT_EQ(VirtualKeyToKeyIndex(vk), 0) << vk;
    EXPECT_EQ(KeyIndexName(0), "None");
    EXPECT_EQ(KeyIndexName(1), "Demo");
    for (int index : {-1, 144, 255, 100000}) {
        EXPECT_EQ(KeyIndexName(index), "") << index;
        EXPECT_EQ(KeyIndexToUsage(index), 0) << index;
    }
    // Usages that no row carries have no name.
    for (int usage : {0x00, 0x01, 0x32, 0xA5, 0xD0, 0xFF})
        EXPECT_EQ(KeyUsageName(static_cast<std::uint8_t>(usage)), "") << usage;
}

// Walks every row. Names must be non-empty and unique, and from index 2 on each virtual key must
// be unique and map back to its own index, so no entry shadows another.
TEST(KeyTable, NamesAndVirtualKeysAreUniqueAndEachFindsItsRow) {
    const auto rows = keyTableRows();
    std::set<std::string_view> names;
    std::set<int> virtualKeys;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int index = static_cast<int>(i);
        EXPECT_FALSE(rows[i].name.empty()) << i;
        EXPECT_TRUE(names.insert(rows[i].name).second) << rows[i].name;
        EXPECT_EQ(KeyIndexName(index), rows[i].name);
        EXPECT_EQ(KeyIndexToUsage(index), rows[i].usage);
        // None and Demo are skipped for the key checks because both carry key 0, which stands for
        // no row.
        if (i < 2) {
            EXPECT_EQ(rows[i].virtualKey, 0) << "None and Demo have no key";
            continue;
        }
        EXPECT_TRUE(virtualKeys.insert(rows[i].virtualKey).second) << rows[i].name;
        EXPECT_EQ(VirtualKeyToKeyIndex(rows[i].virtualKey), index) << rows[i].name;
    }
}

// Rows with usage 0 are skipped. Every other usage must lie in 0x04–0xA4, 0xC0–0xD1 or the
// modifiers 0xE0–0xE7.
TEST(KeyTable, UsagesStayInTheirRangesAndOnlyModifiersRepeat) {
    std::map<std::uint8_t, int> uses;
    for (const KeyTableRow& row : keyTableRows()) {
        if (row.usage == 0)
            continue;
        const bool keyboardPage = row.usage >= 0x04 && row.usage <= 0xA4;
        const bool firmwareMedia = row.usage >= 0xC0 && row.usage <= 0xD1;
        const bool modifier = row.usage >= 0xE0 && row.usage <= 0xE7;
        EXPECT_TRUE(keyboardPage || firmwareMedia || modifier) << row.name;
        ++uses[row.usage];
        // Every usage is named by a row that carries it.
        const std::string_view usageName = KeyUsageName(row.usage);
        ASSERT_FALSE(usageName.empty()) << row.name;
        // The two usages named Win are excluded because no row has that name. For every other
        // usage, the row named by the usage's name must carry that same usage.
        if (row.usage != 0xE3 && row.usage != 0xE7) {
            const auto named =
                std::find_if(keyTableRows().begin(), keyTableRows().end(),
                             [&](const KeyTableRow& other) { return other.name == usageName; });
            ASSERT_NE(named, keyTableRows().end());
            EXPECT_EQ(named->usage, row.usage) << row.name;
        }
    }
    // Only 0xE0–0xE2 may occur twice, once for the generic Shift, Ctrl and Alt rows and once for a
    // second row. Every other usage is carried exactly once.
    for (const auto& [usage, count] : uses) {
        const bool leftModifier = usage == 0xE0 || usage == 0xE1 || usage == 0xE2;
        EXPECT_EQ(count, leftModifier ? 2 : 1) << int{usage};
    }
}

} // namespace
} // namespace gm
