#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gm {

// The cascading assignment menu of the button page and the engineer page: its panels, the rows
// each shows from top to bottom, and what a row does.

enum class MenuRowKind : std::uint8_t {
    Category,       // hovering opens the panel of its Tag (panelOfCategory)
    Function,       // a click assigns the code of its Tag (CodeForMenuTag)
    KeyCombination, // Key_Assembly: a click opens the key-combination dialog
    GunPage,        // Key_FireMacro: a click opens the gun page (button page only)
};

// First level: Pnl_Main. Second: the panels Pnl_Main's categories open, and the two macro lists.
// Third: the panels Pnl_Special's categories open.
enum class MenuLevel : std::uint8_t { First, Second, Third };

// The layout key that gives a panel its width (its items are 4 pixels narrower).
enum class MenuWidthKey : std::uint8_t { Main, Special, Other };
[[nodiscard]] std::string_view menuWidthKeyName(MenuWidthKey key); // "M_L_W", "SP_L_W", "O_L_W"

struct MenuRow {
    std::string_view label;   // the item's control name
    MenuRowKind kind;         //
    int tag;                  // category number or function Tag; 0 for the two actions
    std::string_view nameKey; // language key of the caption
    int position;             // row 0.. from the top; Key_FireMacro and Key_TLFireMacro share one
};

struct MenuPanelDefinition {
    std::string_view name; // Pnl_Main ..., or LB_Name / LB_Script for the two lists
    MenuLevel level;
    MenuWidthKey width;
    std::span<const MenuRow> rows; // empty for the lists
    [[nodiscard]] bool isList() const { return rows.empty(); }
    // Rows from the top, a shared row counted once.
    [[nodiscard]] std::size_t rowCount() const;
};

// Every panel and list, Pnl_Main first.
[[nodiscard]] std::span<const MenuPanelDefinition> assignmentMenuPanels();
[[nodiscard]] const MenuPanelDefinition* findMenuPanel(std::string_view name);

// The panel (or list) a category Tag opens: Tags 1..10, 12 and 13; empty for any other Tag.
[[nodiscard]] std::string_view panelOfCategory(int tag);

// The ">>" label of a category row: "ST_" + the label without its "Key_" ("ST_TLFireMacro").
[[nodiscard]] std::string arrowNameOf(std::string_view label);

// Geometry of the items: one row every 24 pixels from y = 1, 2 pixels in from the left edge,
// the panel's width less 4 wide; a panel of n rows is n * 24 + 2 high (a 1-pixel border).
inline constexpr int kMenuItemPitch = 24;
inline constexpr int kMenuItemInset = 2;
inline constexpr int kMenuBorder = 1;
[[nodiscard]] constexpr int menuItemTop(std::size_t position) {
    return kMenuBorder + kMenuItemPitch * static_cast<int>(position);
}
[[nodiscard]] constexpr int menuPanelHeight(std::size_t rows) {
    return kMenuItemPitch * static_cast<int>(rows) + 2 * kMenuBorder;
}
// A panel shows only the items that fit whole above its lower border: the window makes a
// panel shorter to drop its last rows.
[[nodiscard]] constexpr bool menuItemFits(int top, int panelHeight) {
    return top >= 0 && top + kMenuItemPitch <= panelHeight - kMenuBorder;
}

} // namespace gm
