#include "macros/ScriptScan.h"
#include "skin/EmbeddedResources.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

constexpr std::size_t kSlots = 100;
constexpr std::size_t kNameLength = 16;
constexpr std::size_t kScriptLength = 256;
constexpr std::size_t kRecordLength = kNameLength + kScriptLength;

TEST(DefaultMacroLibrary, HoldsOneHundredUnusedSlots) {
    const auto library = findResource("PCMacroData");
    ASSERT_TRUE(library.has_value());
    ASSERT_EQ(library->size(), kSlots * kRecordLength);
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        SCOPED_TRACE(slot);
        const auto record = library->subspan(slot * kRecordLength, kRecordLength);
        // A slot is in use when its first two name bytes are not both zero.
        EXPECT_EQ(record[0], 0x00);
        EXPECT_EQ(record[1], 0x00);
        // Opening it shows an empty macro, not a scan to the slot's end.
        EXPECT_EQ(script::scriptLength(record.subspan(kNameLength)), 1u);
    }
}

} // namespace
} // namespace gm
