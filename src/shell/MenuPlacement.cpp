#include "shell/MenuPlacement.h"

#include <algorithm>

namespace gm {

namespace {

constexpr int kSubmenuGap = 2;       // between an item's right edge and its submenu
constexpr int kEngineerInset = 10;   // the engineer menu's offset from the button's edge
constexpr int kEngineerOverlap = 38; // the engineer menu's lower edge below the button's top

// Keeps a panel inside the window where it can be; a panel larger than the window keeps its
// left and top edges inside.
MenuPoint keepInside(MenuPoint at, MenuSize panel, MenuSize window) {
    at.x = std::max(0, std::min(at.x, window.width - panel.width));
    at.y = std::max(0, std::min(at.y, window.height - panel.height));
    return at;
}

} // namespace

MenuPoint mainMenuPosition(const MenuRect& label, MenuSize menu, MenuSize window) {
    MenuPoint at{label.left + label.width / 2, label.top + label.height / 2};
    if (label.left + label.width + menu.width >= window.width)
        at.x -= menu.width;
    if (label.top + label.height + menu.height >= window.height)
        at.y -= menu.height;
    return keepInside(at, menu, window);
}

MenuPoint engineerMenuPosition(const MenuRect& button, MenuSize menu, int areaWidth) {
    MenuPoint at{button.left + kEngineerInset, button.top - menu.height + kEngineerOverlap};
    if (areaWidth < button.left + menu.width)
        at.x = button.left + button.width - menu.width + kEngineerInset;
    return at;
}

bool submenuOpensRight(int firstLevelLeft, int cascadeWidth, int windowWidth) {
    return firstLevelLeft + cascadeWidth < windowWidth;
}

MenuPoint submenuPosition(const MenuRect& parent, const MenuRect& item, MenuSize panel,
                          bool toTheRight, MenuSize window) {
    MenuPoint at;
    at.x =
        toTheRight ? parent.left + item.left + item.width + kSubmenuGap : parent.left - panel.width;
    const int itemTop = parent.top + item.top;
    at.y = itemTop + panel.height < window.height ? itemTop : itemTop + item.height - panel.height;
    return keepInside(at, panel, window);
}

} // namespace gm
