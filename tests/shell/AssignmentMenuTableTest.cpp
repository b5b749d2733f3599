#include "shell/AssignmentMenuTable.h"

#include "config/MenuTag.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace gm {
namespace {

// Every function item of the menu code table is a row of its panel with the same Tag and name,
// and the panels hold no other function rows.
TEST(AssignmentMenuTable, FunctionRowsAreTheMenuCodeItems) {
    std::size_t functionRows = 0;
    for (const MenuPanelDefinition& panel : assignmentMenuPanels()) {
        for (const MenuRow& row : panel.rows) {
            if (row.kind != MenuRowKind::Function)
                continue;
            ++functionRows;
            bool found = false;
            for (const AssignmentMenuItem& item : assignmentMenuItems()) {
                if (item.label == row.label) {
                    found = true;
                    EXPECT_EQ(item.panel, panel.name) << row.label;
                    EXPECT_EQ(item.tag, row.tag) << row.label;
                    EXPECT_EQ(item.nameKey, row.nameKey) << row.label;
                }
            }
            EXPECT_TRUE(found) << row.label;
        }
    }
    EXPECT_EQ(functionRows, kAssignmentMenuItemCount);
}

TEST(AssignmentMenuTable, EveryCategoryOpensAPanelOfTheNextLevel) {
    std::set<std::string> opened;
    for (const MenuPanelDefinition& panel : assignmentMenuPanels()) {
        for (const MenuRow& row : panel.rows) {
            if (row.kind != MenuRowKind::Category)
                continue;
            const MenuPanelDefinition* target = findMenuPanel(panelOfCategory(row.tag));
            ASSERT_NE(target, nullptr) << row.label;
            EXPECT_EQ(static_cast<int>(target->level), static_cast<int>(panel.level) + 1)
                << row.label;
            opened.insert(std::string(target->name));
        }
    }
    EXPECT_EQ(opened.size(), assignmentMenuPanels().size() - 1); // all but Pnl_Main
    EXPECT_TRUE(panelOfCategory(11).empty());
}

TEST(AssignmentMenuTable, RowsHeightsAndArrows) {
    const struct {
        const char* panel;
        std::size_t rows;
        int height;
    } cases[] = {{"Pnl_Main", 8, 194},  {"Pnl_Special", 13, 314}, {"Pnl_MseKey", 5, 122},
                 {"Pnl_Media", 7, 170}, {"Pnl_Profile", 4, 98},   {"Pnl_AdjustXY", 2, 50},
                 {"LB_Name", 0, 2}};
    for (const auto& c : cases) {
        const MenuPanelDefinition* panel = findMenuPanel(c.panel);
        ASSERT_NE(panel, nullptr) << c.panel;
        EXPECT_EQ(panel->rowCount(), c.rows) << c.panel;
        EXPECT_EQ(menuPanelHeight(panel->rowCount()), c.height) << c.panel;
    }
    // The window's row tops for Key_FireMacroKey / Key_BtnEFT are rows 9 and 12.
    EXPECT_EQ(menuItemTop(9), 217);
    EXPECT_EQ(menuItemTop(12), 289);
    // A panel 242 high shows rows 0..9 whole; row 10 would only touch its border.
    EXPECT_TRUE(menuItemFits(menuItemTop(9), 242));
    EXPECT_FALSE(menuItemFits(menuItemTop(10), 242));
    EXPECT_EQ(arrowNameOf("Key_TLFireMacro"), "ST_TLFireMacro");
    EXPECT_EQ(menuWidthKeyName(findMenuPanel("Pnl_Special")->width), "SP_L_W");
}

} // namespace
} // namespace gm
