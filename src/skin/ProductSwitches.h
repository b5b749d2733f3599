#pragma once

#include "skin/IniFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace gm {

// Which chips the product admits (key IC_Config_Type). The value is kept as the file has it:
// only 1 and 2 restrict, every other value admits both chips as 0 does.
enum class IcConfigType : int { BothChips = 0, Only7721B = 1, Only7723B = 2 };

// The product-wide switches of the [org] section of the built-in layout "org". Read once at
// start-up. Flags are kept as the numbers the file holds (0 or 1).
struct ProductSwitches {
    // Web_Enable: 1 lets the web buttons open `web`.
    int webEnable = 0;
    // Web: the address the web buttons open.
    std::string web;
    // Web_X, Web_Y: where the web buttons sit.
    int webX = 0;
    int webY = 0;
    // Rev_Manu_ID, Rev_Pro_ID: kept; nothing uses them.
    int revManuId = 0;
    int revProId = 0;
    // Path: folder prefix of the PC macro library, used as written; empty means the program's
    // own folder.
    std::string path;
    // TR_Enable: caption text rolls while a button or key label is hovered.
    int trEnable = 0;
    // BE_Enable: the button-effect menu item and its value in profile writes.
    int beEnable = 0;
    // GD_Enable: gun display (fire-macro menu item, gun key, combo key 8 on profile 2).
    int gdEnable = 0;
    // DPILED_Status: 1 marks only the step of a value, 0 every step up to it.
    int dpiLedStatus = 0;
    // Gun6_Num, Gun7_Num: records of guns 6 and 7, clamped to 1..2 and 1..3.
    int gun6Num = 0;
    int gun7Num = 0;
    // Num_Order: 0 places the lighting-speed numbers under their steps, 1 hides them; clamped.
    int numOrder = 0;
    // IC_Config_Type.
    IcConfigType icConfigType = IcConfigType::BothChips;
    // Bar_Config_Type: 0 shows value rows as step pictures, 1 as sliders.
    int barConfigType = 0;

    bool operator==(const ProductSwitches&) const = default;
};

inline constexpr std::string_view kProductSwitchesResource = "org";
inline constexpr std::string_view kProductSwitchesSection = "org";

struct [[nodiscard]] ProductSwitchesResult {
    // On failure, the keys before the failing one are read and the rest keep their initial
    // values, as the window keeps whatever the start-up pass applied before the error.
    ProductSwitches switches;
    std::optional<IniIntError> error; // the numeric key that stopped the read

    [[nodiscard]] bool ok() const { return !error.has_value(); }
};

// Reads the [org] keys in file order, stopping at the first numeric key that is missing or not
// an integer. The text keys Web and Path may be missing or empty.
[[nodiscard]] ProductSwitchesResult readProductSwitches(const IniFile& ini);

// The values a layout file may give a numeric [org] key (the flags 0 or 1, IC_Config_Type 0..2;
// keys the program clamps itself take any integer). Nothing for Web, Path and keys the program
// does not read.
struct SwitchRange {
    int min = 0;
    int max = 0;
    bool operator==(const SwitchRange&) const = default;
};
[[nodiscard]] std::optional<SwitchRange> productSwitchRange(std::string_view key);

// The same from the built-in layout "org", with the keys of the layout file in force in place of
// its own (LayoutFile.h). Its view is discarded afterwards. A build without the resource reads an
// empty layout, so the first numeric key reports itself missing.
[[nodiscard]] ProductSwitchesResult readBuiltInProductSwitches();

} // namespace gm
