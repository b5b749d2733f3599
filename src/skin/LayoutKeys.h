#pragma once

#include "skin/IniFile.h"
#include "skin/ProductSwitches.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gm {

// Every key the window reads from a page layout (resources "org1".."org3", sections
// [org1]..[org3]): the page pass in the order it reads them, then the keys of the five dialogs.
// The layout pass iterates this table, and the resource check proves every shipped layout
// complete against it.

// The families of keys, by the part of the window they lay out. The page pass reads them in
// this order (there is no group H); the dialogs read K, L and M when they open.
enum class LayoutGroup : std::uint8_t {
    A,          // reset, exit and minimize buttons of the navigation bar
    B,          // page, file and language buttons of the navigation bar
    C,          // mouse picture, key labels and combo-key entries of the button page
    G,          // key-assignment menus
    D,          // advanced page gbPage2
    E,          // breathing-light page gbPage3
    F,          // macro page gbPage4
    I,          // update page gbPage5
    J,          // gun page gbPage6
    PageLabels, // captions placed by the label rule, on every page
    K,          // key-combination dialog TForm2
    L,          // macro-name, edit-key and edit-delay dialogs TForm3, TForm4, TForm5
    M,          // X/Y value dialog TForm6
};

enum class LayoutKeyKind : std::uint8_t {
    Integer, // pixels, point sizes, gaps, counts: a signed decimal integer
    Colour,  // a colour triple: the keys <name>_R, <name>_G, <name>_B, 0..255 each
    Enable,  // 1 shows the family member, any other value hides it
};

// Which chip's set of LED-mode position keys a key belongs to. The pass reads the plain set when
// the [org] switch IC_Config_Type is 1 and the _7723 set otherwise.
enum class LedModeKeySet : std::uint8_t { Both, Plain, Chip7723 };

struct LayoutKey {
    std::string name; // the key; for a colour triple the stem before _R, _G, _B
    LayoutKeyKind kind = LayoutKeyKind::Integer;
    LayoutGroup group = LayoutGroup::A;
    // The family as a pattern, '#' standing for the member number ("Key#", "Btn_B#").
    std::string_view family;
    int member = 0; // the number '#' stands for; 0 in a family without members
    // The control the coordinates are relative to ("gbPage1", "Gb_Delay", "TForm2"); empty for
    // keys that place nothing (fonts, colours, widths of run-time menus).
    std::string_view parent;
    // What the family places or sets and by which rule, '#' standing for the member number.
    std::string_view what;
    // For the _X and _Y keys of a family with an Enable key: that key. The pass reads them only
    // when it holds 1.
    std::string enableKey;
    LedModeKeySet ledModeSet = LedModeKeySet::Both;
};

// The table, in reading order. Built on first use; lives for the whole run.
[[nodiscard]] std::span<const LayoutKey> layoutKeys();

// The table entry of a key (or colour stem), compared without regard to case; nullptr when the
// window does not read it.
[[nodiscard]] const LayoutKey* findLayoutKey(std::string_view name);

inline constexpr std::array<std::string_view, 3> kColourChannelSuffixes = {"_R", "_G", "_B"};

// The key colour of the window and the dialogs: a pixel of this colour is cut out of the window,
// so no layout colour may be it.
inline constexpr int kWindowKeyColourValue = 128;

// The resource and section of page layout L (1..3): "org1".."org3".
[[nodiscard]] std::string layoutSectionName(int layoutIndex);

// The key label a layout button places: layout keys Key1..Key12 follow the physical button
// order, the labels Key1..Key12 the function-code slots. Returns 0 for n outside 1..12.
[[nodiscard]] constexpr int keyLabelForLayoutButton(int n) {
    constexpr std::array<int, 12> kLabelOfButton = {1, 4, 7, 2, 5, 8, 3, 6, 9, 10, 11, 12};
    return n >= 1 && n <= 12 ? kLabelOfButton[static_cast<std::size_t>(n - 1)] : 0;
}

// The navigation family a key Btn_B<n> places (n = 1..12): "Main" for Btn_B1 places
// Img_Main_1..5 / Btn_Main_1..5. Empty for n outside 1..12.
[[nodiscard]] constexpr std::string_view navigationFamilyOfButtonKey(int n) {
    constexpr std::array<std::string_view, 12> kFamilies = {"Main",   "Switch", "Fixed", "Adv",
                                                            "Breath", "Save",   "Load",  "Lang1",
                                                            "Lang2",  "Lang3",  "Macro", "Update"};
    return n >= 1 && n <= 12 ? kFamilies[static_cast<std::size_t>(n - 1)] : std::string_view();
}

// A layout colour. The window uses it as the value R + 256·G + 65536·B.
struct LayoutColour {
    int r = 0;
    int g = 0;
    int b = 0;

    [[nodiscard]] constexpr int value() const { return r + 256 * g + 65536 * b; }
    bool operator==(const LayoutColour&) const = default;
};

// The values the page pass keeps for later use by the pages.
struct LayoutKeptValues {
    LayoutColour menuFont;            // Color_G: menu items, restored after hover
    LayoutColour menuBack;            // Color_G_Back: menu panels, LB_Name and LB_Script
    LayoutColour menuHoverFont;       // Color_G_SF: hovered menu item and list line
    LayoutColour menuHoverBack;       // Color_G_SP: hovered menu item and list line
    LayoutColour cpiSelected;         // Color_D_Selected: label of a CPI level inside the count
    LayoutColour cpiNotSelected;      // Color_D_notSelected: label of a CPI level outside it
    LayoutColour insertPanelFont;     // Color_F_I: insert panel of the macro editor
    LayoutColour macroFont;           // Color_F_Font: macro buttons and lists
    LayoutColour macroButtonBack;     // Color_F_Back: macro buttons when the pointer leaves
    LayoutColour selectedLineBack;    // Color_MACRO: selected line of the macro lists
    LayoutColour listBack;            // Color_F_LBack: PC and device macro name lists
    int macroNameHeight = 0;          // MacroNameHeight: item height of the five macro lists
    int btnSpaceF = 0;                // Btn_Space_F: front inset of the navigation-button labels
    int btnSpaceB = 0;                // Btn_Space_B: back inset
    int dpiOrientation = 0;           // DPI_Orientation: 0 vertical CPI rows, 1 horizontal
    bool profile2ButtonShown = false; // Btn_B2_Enable = 1
    bool profile3ButtonShown = false; // Btn_B3_Enable = 1
    bool comboKey8Enabled = false;    // ComboKey8_Enable = 1

    bool operator==(const LayoutKeptValues&) const = default;
};

struct [[nodiscard]] LayoutKeptValuesResult {
    // On failure the values before the failing key are read, the rest keep their initial values.
    LayoutKeptValues values;
    std::optional<IniIntError> error;

    [[nodiscard]] bool ok() const { return !error.has_value(); }
};

// Reads the kept values of a layout section (e.g. "org1"), stopping at the first key that is
// missing or not an integer.
[[nodiscard]] LayoutKeptValuesResult readLayoutKeptValues(const IniFile& ini,
                                                          std::string_view section);

// What the page pass and the three dialog families would stop at in a layout section: the first
// key, in table order, that is missing or not an integer. Keys the pass skips are not required:
// the _X and _Y keys of a family member whose Enable key is not 1, and the LED-mode position set
// of the other chip. Nothing when the whole layout reads.
[[nodiscard]] std::optional<IniIntError> checkLayout(const IniFile& ini, std::string_view section,
                                                     IcConfigType icConfigType);

} // namespace gm
