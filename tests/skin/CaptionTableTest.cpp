/*
 * Checks the built-in caption table, which has 155 rows of English, traditional Chinese and
 * simplified Chinese text. builtInCaption looks a row up by index and column and gives empty text
 * outside 0..154. builtInCaptionColumn picks the simplified column only when passed true.
 * builtInCaptionButton maps low rows to button names and gives empty text for other rows.
 */
#include "skin/CaptionTable.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace gm {
namespace {

// Pairs a row index with the exact English text expected there, so a wrong spelling or a shifted
// row fails.
struct EnglishCase {
    int row;
    const char* english;
};

// Rows as the engineer page shows them, misspellings included.
const EnglishCase kEnglishCases[] = {
    {0, "Office Mode"},
    {2, "Profile3"},
    {7, "Engineer Mode"},
    {13, "Load Patch Code"},
    {20, "ZK LED"},
    {33, "Sync No-breath"},
    {41, "Floe Light"},
    {47, "Current CPI:"},
    {48, "CPI 1:"},
    {55, "CPI 8:"},
    {61, "Time (*1ms)"},
    {63, "VID/PID/USB Description"},
    {65, "(Hex)"},
    {70, "Color1 R:"},
    {72, "Color1 B:"},
    {73, "Color2 R:"},
    {98, "Color10 G:"},
    {99, "Color10 B:"},
    {109, "'Back'+'Right Key'"},
    {118, "Enable Gun Key Switch Gaimg Mode"},
    {126, "Color 1"},
    {135, "Color 10"},
    {136, "Fixed Color"},
    {144, "Profile 3"},
    {150, "Is Left Key in Fire Key:"},
    {154, "Delect Fire Key"},
};

// The streamed row number names the failing entry, because a range-for gives no index of its own.
TEST(BuiltInCaptionTable, EnglishTextsByRow) {
    for (const EnglishCase& c : kEnglishCases)
        EXPECT_EQ(builtInCaption(c.row, CaptionColumn::English), c.english) << "row " << c.row;
}

TEST(BuiltInCaptionTable, HasEveryRowInThreeLanguages) {
    const auto table = builtInCaptionTable();
    // 155 rows means valid indices 0 to 154. The loop below and RowsOutsideTheTableAreEmpty both
    // rely on that bound.
    ASSERT_EQ(table.size(), 155u);
    std::set<int> differingRows;
    for (int row = 0; row < 155; ++row) {
        SCOPED_TRACE(row);
        const CaptionRow& entry = table[static_cast<std::size_t>(row)];
        EXPECT_FALSE(entry.english.empty());
        EXPECT_FALSE(entry.traditionalChinese.empty());
        EXPECT_FALSE(entry.simplifiedChinese.empty());
        // The entry's own Chinese columns must match what builtInCaption returns, so the two
        // lookups cannot drift apart.
        EXPECT_EQ(builtInCaption(row, CaptionColumn::TraditionalChinese), entry.traditionalChinese);
        EXPECT_EQ(builtInCaption(row, CaptionColumn::SimplifiedChinese), entry.simplifiedChinese);
        // Captions made only of names and digits ("VID:", "CPI") may be the same everywhere; a
        // row of words shows Chinese characters (three-byte UTF-8 sequences).
        const auto hasCjk = [](std::string_view text) {
            for (const char c : text) {
                // A lead byte of the form 1110xxxx starts a three-byte sequence. For example 0xE6
                // & 0xF0 = 0xE0 gives true, while ASCII 'C' (0x43) & 0xF0 = 0x40 gives false.
                if ((static_cast<unsigned char>(c) & 0xF0) == 0xE0)
                    return true;
            }
            return false;
        };
        // Only rows whose simplified text differs from the English are counted and must carry
        // Chinese characters in both Chinese columns. Rows equal to English skip the check.
        if (entry.simplifiedChinese != entry.english) {
            differingRows.insert(row);
            EXPECT_TRUE(hasCjk(entry.simplifiedChinese));
            EXPECT_TRUE(hasCjk(entry.traditionalChinese));
        }
    }
    // Only "CPI", "VID:" and "PID:" stay untranslated.
    EXPECT_EQ(differingRows.size(), 152u);
}

TEST(BuiltInCaptionTable, RowsOutsideTheTableAreEmpty) {
    // -1 and 155 sit just past each end and 1000 lies far out, so a bounds check is needed on both
    // sides.
    for (const int row : {-1, 155, 1000}) {
        EXPECT_EQ(builtInCaption(row, CaptionColumn::English), "") << row;
        EXPECT_EQ(builtInCaption(row, CaptionColumn::SimplifiedChinese), "") << row;
    }
}

TEST(BuiltInCaptionTable, SimplifiedChineseOnlyForASimplifiedChineseLocale) {
    EXPECT_EQ(builtInCaptionColumn(true), CaptionColumn::SimplifiedChinese);
    EXPECT_EQ(builtInCaptionColumn(false), CaptionColumn::English);
    // Row 1 has different simplified and traditional text, so it shows which column true selects.
    EXPECT_EQ(builtInCaption(1, builtInCaptionColumn(true)), "游戏模式");
    EXPECT_EQ(builtInCaption(1, CaptionColumn::TraditionalChinese), "遊戲模式");
    EXPECT_EQ(kBuiltInCaptionFont, "MS Sans Serif");
}

TEST(BuiltInCaptionTable, FirstFourteenRowsCaptionTheEngineerButtons) {
    EXPECT_EQ(builtInCaptionButton(0), "Btn_Main_6");
    EXPECT_EQ(builtInCaptionButton(7), "Btn_Engineer_6");
    EXPECT_EQ(builtInCaptionButton(8), "Btn_Load_6");
    EXPECT_EQ(builtInCaptionButton(9), "Btn_Save_6");
    EXPECT_EQ(builtInCaptionButton(13), "Btn_PatchCode");
    // Row 14 is the first row with no button, and a negative row gives empty text as well.
    EXPECT_EQ(builtInCaptionButton(14), "");
    EXPECT_EQ(builtInCaptionButton(-1), "");
}

} // namespace
} // namespace gm
