#include "shell/MenuPlacement.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

constexpr MenuSize kWindow{1030, 662};

TEST(MenuPlacement, FirstLevelOpensAtTheLabelsMiddleAwayFromTheEdges) {
    const struct {
        MenuRect label;
        MenuSize menu;
        MenuPoint expected;
    } cases[] = {
        {{175, 120, 152, 30}, {190, 170}, {251, 135}}, // right and down
        {{703, 120, 152, 30}, {190, 170}, {589, 135}}, // would reach the right edge: left
        {{175, 470, 152, 30}, {190, 170}, {251, 315}}, // would reach the lower edge: up
        {{950, 600, 152, 30}, {190, 194}, {836, 421}}, // both
    };
    for (const auto& c : cases)
        EXPECT_EQ(mainMenuPosition(c.label, c.menu, kWindow), c.expected)
            << c.label.left << "," << c.label.top;
}

TEST(MenuPlacement, SubmenusFollowTheCascadeSideAndStayInside) {
    const MenuRect main{251, 135, 190, 170};
    const MenuRect special{2, 25, 186, 24}; // Key_Special, row 1
    // Right of the item; starting at its top.
    EXPECT_EQ(submenuPosition(main, special, {200, 218}, true, kWindow), (MenuPoint{441, 160}));
    // Left of the parent; ending at the item's bottom when it would leave the window below.
    const MenuRect low{589, 435, 190, 170};
    EXPECT_EQ(submenuPosition(low, special, {200, 314}, false, kWindow), (MenuPoint{389, 170}));
    // A panel that would leave the window on the left is kept inside.
    EXPECT_EQ(submenuPosition({100, 135, 200, 218}, special, {180, 98}, false, kWindow).x, 0);

    EXPECT_TRUE(submenuOpensRight(251, 190 + 200 + 180, 1030));
    EXPECT_FALSE(submenuOpensRight(589, 190 + 200 + 180, 1030));
}

TEST(MenuPlacement, EngineerMenuOpensAboveTheButton) {
    // x + 10 while the menu fits the area, else ending 10 pixels past the button's right edge.
    EXPECT_EQ(engineerMenuPosition({100, 400, 120, 24}, {190, 194}, 1200), (MenuPoint{110, 244}));
    EXPECT_EQ(engineerMenuPosition({1100, 400, 120, 24}, {190, 194}, 1200), (MenuPoint{1040, 244}));
}

} // namespace
} // namespace gm
