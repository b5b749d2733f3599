/*
 * Tests the mapping from each of guns 1 to 7 to its fire-macro records, and the four-byte code
 * built for a gun. gunCode and gunColumnRecord are checked against the same records for every gun
 * and column. Gun numbers outside 1..7, column 0 and record 10 map to nothing.
 */
#include "macros/GunModes.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// The second code byte is the gun's first record, plus 0x10 when the bool input is set. The third
// byte is the column count and the fourth is the mask, so gun 3 with the bool set and mask 0x08
// gives 0B 12 01 08. Gun 6 takes its count from the third input and gun 7 from the fourth, each
// clamped to 1..columns, so for gun 7 a count of 5 becomes 3 and 0 becomes 1.
TEST(GunModes, CodesCarryTheFirstRecordTheCountKeepLeftAndTheMask) {
    struct Case {
        GunCodeInput input;
        FunctionCodeBytes code;
    };
    const Case cases[] = {
        {{1, false, 2, 3, 0x00}, {0x0B, 0x00, 0x01, 0x00}},
        {{2, false, 2, 3, 0x00}, {0x0B, 0x01, 0x01, 0x00}},
        {{3, true, 2, 3, 0x08}, {0x0B, 0x12, 0x01, 0x08}},
        {{5, false, 2, 3, 0x00}, {0x0B, 0x04, 0x01, 0x00}},
        {{6, false, 2, 3, 0x00}, {0x0B, 0x05, 0x02, 0x00}},
        {{6, true, 1, 3, 0x04}, {0x0B, 0x15, 0x01, 0x04}},
        {{7, true, 2, 3, 0x08}, {0x0B, 0x17, 0x03, 0x08}},
        {{7, false, 2, 2, 0x00}, {0x0B, 0x07, 0x02, 0x00}},
        // The layout's counts are kept inside what the gun has.
        {{7, false, 2, 5, 0x00}, {0x0B, 0x07, 0x03, 0x00}},
        {{7, false, 2, 0, 0x00}, {0x0B, 0x07, 0x01, 0x00}},
        {{6, false, 0, 3, 0x00}, {0x0B, 0x05, 0x01, 0x00}},
        {{6, false, 9, 3, 0x00}, {0x0B, 0x05, 0x02, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.gun);
        EXPECT_EQ(gunCode(c.input), c.code);
    }
    EXPECT_FALSE(gunCode({0, false, 2, 3, 0}).has_value());
    EXPECT_FALSE(gunCode({8, false, 2, 3, 0}).has_value());
}

// Guns 1 to 5 have one column each, at records 0 to 4. Gun 6 uses records 5 and 6, and gun 7
// records 7 to 9. gunOfRecord must invert this for every record, and name keys run from Str600 to
// Str606.
TEST(GunModes, ColumnsMapToConsecutiveRecords) {
    struct Case {
        int gun;
        std::vector<std::size_t> records; // of columns 1, 2, 3
        std::string nameKey;
        int firstModeImage;
        int modeImages;
    };
    const Case cases[] = {
        {1, {0}, "Str600", 0, 0},       {2, {1}, "Str601", 0, 0}, {3, {2}, "Str602", 0, 0},
        {4, {3}, "Str603", 0, 0},       {5, {4}, "Str604", 0, 0}, {6, {5, 6}, "Str605", 1, 2},
        {7, {7, 8, 9}, "Str606", 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        const std::optional<GunDefinition> definition = gunDefinition(c.gun);
        ASSERT_TRUE(definition.has_value());
        EXPECT_EQ(definition->columns, c.records.size());
        EXPECT_EQ(definition->firstModeImage, c.firstModeImage);
        EXPECT_EQ(definition->modeImages, c.modeImages);
        for (std::size_t column = 1; column <= gun::kMaxColumns; ++column) {
            const std::optional<std::size_t> record = gunColumnRecord(c.gun, column);
            if (column <= c.records.size()) {
                EXPECT_EQ(record, c.records[column - 1]);
                EXPECT_EQ(gunOfRecord(*record), c.gun);
            } else {
                EXPECT_FALSE(record.has_value());
            }
        }
        EXPECT_EQ(gunNameKey(c.gun), c.nameKey);
    }
    EXPECT_FALSE(gunColumnRecord(1, 0).has_value());
    EXPECT_FALSE(gunDefinition(0).has_value());
    EXPECT_EQ(gunNameKey(8), "");
    EXPECT_EQ(gunOfRecord(10), 0);
}

} // namespace
} // namespace gm
