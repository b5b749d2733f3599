/*
 * Tests the per-page naming context and the device macro listing built from a mouse configuration.
 * The fire-key test fills the copy block and the function codes by hand, builds a NamingContext,
 * and uses it both to name a function code and to work out which fire keys the menu shows as
 * continuous for the current profile. The macro test adds one macro through DeviceMacroDirectory
 * and reads the block back as listings.
 */
#include "shell/PageNaming.h"

#include "macros/DeviceMacroDirectory.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

TEST(PageNaming, FireKeysComeFromTheBlockAndContinuityFromTheCurrentProfile) {
    MouseConfig config;
    // Fire key 2: 5 repeats (stored 4), 100 ms.
    config.copies.fireKeys[5] = 4;
    config.copies.fireKeys[6] = 0x00;
    config.copies.fireKeys[7] = 0x64;
    config.copies.user[0] = 0xF1; // profile 2
    // Every other code is "00000000", so the only code that refers to a fire key is the one at
    // index 15.
    config.functionCodes.fill("00000000");
    config.functionCodes[12 + 3] = "06940064"; // profile 2 key 4: fire key 2, continuous
    // The translator hands the key back unchanged, so names come out as language keys such as
    // "Str232" rather than as texts.
    const NamingContext naming =
        pageNamingContext(config, [](std::string_view key) { return std::string(key); }, {});
    EXPECT_EQ(naming.fireKeys[1].repeat, 5);
    EXPECT_EQ(naming.fireKeys[1].interval, 100);
    EXPECT_EQ(FunctionCodeName("06940064", naming).name, "Str232");

    const FireKeySettings menu = menuFireKeySettings(config, naming);
    EXPECT_TRUE(menu[1].continuous);
    EXPECT_FALSE(menu[0].continuous);
    // After switching profile, the code at index 15 is no longer the current profile's, and no
    // other code names fire key 2.
    config.copies.user[0] = 0x00; // profile 1 has no fire key
    EXPECT_FALSE(menuFireKeySettings(config, naming)[1].continuous);
}

TEST(PageNaming, DeviceMacrosAreListedWithTheirStartAddresses) {
    Macro7790Block block{};
    DeviceMacroDirectory directory;
    ASSERT_EQ(directory.addMacro(MacroNameStrToUnicode("Reload"),
                                 std::vector<std::uint8_t>{0xA1, 0x21, 0x00}, block),
              AddMacroResult::Added);
    // Listing i describes macro slot i; the first macro added goes to slot 0, which starts at 512.
    const auto listings = deviceMacroListingsOf(block);
    ASSERT_TRUE(listings[0].present);
    EXPECT_EQ(listings[0].name, "Reload");
    EXPECT_EQ(listings[0].startAddress, 512);
    EXPECT_FALSE(listings[1].present);
}

} // namespace
} // namespace gm
