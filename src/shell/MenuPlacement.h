#pragma once

namespace gm {

// Where the assignment menu's panels open. Every rectangle is in window coordinates (the pages
// lie at the window's origin), except an item, which is relative to its panel.
struct MenuRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const MenuRect&) const = default;
};

struct MenuPoint {
    int x = 0;
    int y = 0;
    bool operator==(const MenuPoint&) const = default;
};

struct MenuSize {
    int width = 0;
    int height = 0;
};

// The first level opened from a key label: its corner at the label's middle, towards the right
// and downwards unless the menu would reach the window's right or lower edge, in which case it
// ends at the label's middle instead.
[[nodiscard]] MenuPoint mainMenuPosition(const MenuRect& label, MenuSize menu, MenuSize window);

// The first level opened from an engineer-page button (button in window coordinates, the
// engineer parameter area `areaWidth` wide): above the button, 10 pixels in from its left edge,
// or ending 10 pixels past its right edge when the menu would leave the area.
[[nodiscard]] MenuPoint engineerMenuPosition(const MenuRect& button, MenuSize menu, int areaWidth);

// Whether a submenu opens to the right of its parent. The cascade (the first-level panel, the
// second level and a third level) goes right when all of it fits right of the first level's
// left edge, otherwise every level opens to the left; so the branch never doubles back over
// itself. `cascadeWidth` sums the widths of the first level, the second level and the widest
// third level of the branch (for a third level: the one opening).
[[nodiscard]] bool submenuOpensRight(int firstLevelLeft, int cascadeWidth, int windowWidth);

// A submenu beside item `item` of panel `parent`: right of the item (2 pixels past its right
// edge) or left of the parent; starting at the item's top, or ending at its bottom when it would
// reach the window's lower edge. Last, the panel is kept inside the window.
[[nodiscard]] MenuPoint submenuPosition(const MenuRect& parent, const MenuRect& item,
                                        MenuSize panel, bool toTheRight, MenuSize window);

} // namespace gm
