/*
 * Table-checks two mappings from IcConfigType. Type 1 admits only the 7721B and is the only type
 * that picks the 7721B layout, and type 2 admits only the 7723B. Types 0 and 3 and the
 * out-of-range -1 admit both chips and use the 7723B layout.
 */
#include "config/ChipVariant.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

struct ChipCase {
    int type;
    bool admits7721B;
    bool admits7723B;
    ChipVariant layout;
};

TEST(IcConfigType, AdmitsChipsAndPicksTheLayoutChip) {
    const ChipCase cases[] = {
        {0, true, true, ChipVariant::Chip7723B},  {1, true, false, ChipVariant::Chip7721B},
        {2, false, true, ChipVariant::Chip7723B}, {3, true, true, ChipVariant::Chip7723B},
        {-1, true, true, ChipVariant::Chip7723B},
    };
    for (const ChipCase& c : cases) {
        SCOPED_TRACE(c.type);
        // Casting -1 covers a value outside the enumerators.
        const auto type = static_cast<IcConfigType>(c.type);
        EXPECT_EQ(admitsChip(type, ChipVariant::Chip7721B), c.admits7721B);
        EXPECT_EQ(admitsChip(type, ChipVariant::Chip7723B), c.admits7723B);
        EXPECT_EQ(layoutChip(type), c.layout);
    }
}

} // namespace
} // namespace gm
