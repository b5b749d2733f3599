/*
 * Holds the assignment menu as constant tables. Each panel names its level, width key and rows.
 * Category rows carry a Tag that panelOfCategory maps to the panel they open, and function rows
 * take their Tag and caption key from kAssignmentMenuItems through item(). The lookups are linear
 * scans over these small tables; they return views and pointers into static storage, or an empty
 * or null result when nothing matches.
 */
#include "shell/AssignmentMenuTable.h"

#include "config/MenuTag.h"

#include <algorithm>
#include <array>

namespace gm {

namespace {

using K = MenuRowKind;

// A function row: its Tag and caption key come from the menu code table, so the menus and the
// codes cannot drift apart. A label missing from that table gives Tag 0 (a test guards it).
constexpr MenuRow item(std::string_view label, int position) {
    // This linear search runs at compile time for the constexpr row tables, and the first entry
    // with a matching label wins.
    for (const AssignmentMenuItem& entry : kAssignmentMenuItems) {
        if (entry.label == label)
            return {label, K::Function, entry.tag, entry.nameKey, position};
    }
    return {label, K::Function, 0, {}, position};
}

// Key_FireMacro and Key_TLFireMacro both sit at position 7, so this panel spans eight rows, not
// nine. Key_Assembly and Key_FireMacro carry Tag 0 and act through their kinds rather than through
// a category panel.
constexpr MenuRow kMainRows[] = {
    {"Key_Standard", K::Category, 1, "Str201", 0},
    {"Key_Special", K::Category, 2, "Str202", 1},
    {"Key_Media", K::Category, 3, "Str203", 2},
    {"Key_WWW", K::Category, 4, "Str204", 3},
    {"Key_MyPC", K::Category, 5, "Str207", 4},
    {"Key_Assembly", K::KeyCombination, 0, "Str205", 5},
    {"Key_Macro", K::Category, 6, "Str206", 6},
    {"Key_FireMacro", K::GunPage, 0, "Str208", 7},
    {"Key_TLFireMacro", K::Category, 13, "Str208", 7},
};

constexpr MenuRow kMouseKeyRows[] = {
    item("Key_Left", 0), item("Key_Right", 1), item("Key_Middle", 2),
    item("Key_B4", 3),   item("Key_B5", 4),
};

// The leaf rows sit between the categories; the window moves Key_BtnEFT and Key_FireMacroKey
// between rows 9 and 12 by the product switches.
constexpr MenuRow kSpecialRows[] = {
    {"Key_CPIKey", K::Category, 7, "Str220", 0},
    {"Key_Fire", K::Category, 8, "Str230", 1},
    {"Key_ACPIKey", K::Category, 9, "Str240", 2},
    {"Key_ProfileKey", K::Category, 10, "Str250", 3},
    item("Key_AIM", 4),
    item("Key_LEDMode", 5),
    item("Key_LEDSwitch", 6),
    item("Key_ReportRate", 7),
    item("Key_KeyOff", 8),
    item("Key_FireMacroKey", 9),
    item("Key_FireMacroOff", 10),
    {"Key_AdjustXY", K::Category, 12, "Str267", 11},
    item("Key_BtnEFT", 12),
};

constexpr MenuRow kMediaRows[] = {
    item("Key_PlayPause", 0), item("Key_Stop", 1),       item("Key_PreviousTrack", 2),
    item("Key_NextTrack", 3), item("Key_VolumePlus", 4), item("Key_VolumeMinus", 5),
    item("Key_Mute", 6),
};

constexpr MenuRow kWwwRows[] = {
    item("Key_WWWHome", 0),      item("Key_WWWSearch", 1), item("Key_WWWBack", 2),
    item("Key_WWWForward", 3),   item("Key_WWWStop", 4),   item("Key_WWWRefresh", 5),
    item("Key_WWWFavorites", 6),
};

constexpr MenuRow kMyPcRows[] = {
    item("Key_Computer", 0),
    item("Key_Calculator", 1),
    item("Key_EMail", 2),
    item("Key_Desktop", 3),
};

constexpr MenuRow kCpiRows[] = {
    item("Key_CPI", 0),
    item("Key_CPII", 1),
    item("Key_CPID", 2),
};

constexpr MenuRow kFireKeyRows[] = {
    item("Key_Fire1", 0),
    item("Key_Fire2", 1),
    item("Key_Fire3", 2),
};

constexpr MenuRow kAcpiRows[] = {
    item("Key_PowerDown", 0),
    item("Key_Sleep", 1),
    item("Key_WakeUp", 2),
};

constexpr MenuRow kProfileRows[] = {
    item("Key_Profile1", 0),
    item("Key_Profile2", 1),
    item("Key_Profile3", 2),
    item("Key_Profile", 3),
};

constexpr MenuRow kAdjustXYRows[] = {
    item("Key_AdjustXYFn", 0),
    item("Key_AdjustXYSwitch", 1),
};

using L = MenuLevel;
using W = MenuWidthKey;

// The two lists, LB_Name and LB_Script, have no rows, which makes isList() true and rowCount() 0
// for them.
const std::array<MenuPanelDefinition, 13> kPanels{{
    {"Pnl_Main", L::First, W::Main, kMainRows},
    {"Pnl_MseKey", L::Second, W::Other, kMouseKeyRows},
    {"Pnl_Special", L::Second, W::Special, kSpecialRows},
    {"Pnl_Media", L::Second, W::Other, kMediaRows},
    {"Pnl_WWW", L::Second, W::Other, kWwwRows},
    {"Pnl_MyPC", L::Second, W::Other, kMyPcRows},
    {"LB_Name", L::Second, W::Other, {}},
    {"LB_Script", L::Second, W::Other, {}},
    {"Pnl_CPIKey", L::Third, W::Other, kCpiRows},
    {"Pnl_FireKey", L::Third, W::Other, kFireKeyRows},
    {"Pnl_ACPI", L::Third, W::Other, kAcpiRows},
    {"Pnl_Profile", L::Third, W::Other, kProfileRows},
    {"Pnl_AdjustXY", L::Third, W::Other, kAdjustXYRows},
}};

struct CategoryPanel {
    int tag;
    std::string_view panel;
};
// Tag 11 has no entry, so panelOfCategory(11) gives an empty view. Tags 6 and 13 open the two
// lists rather than row panels.
constexpr std::array<CategoryPanel, 12> kCategoryPanels{{
    {1, "Pnl_MseKey"},
    {2, "Pnl_Special"},
    {3, "Pnl_Media"},
    {4, "Pnl_WWW"},
    {5, "Pnl_MyPC"},
    {6, "LB_Name"},
    {7, "Pnl_CPIKey"},
    {8, "Pnl_FireKey"},
    {9, "Pnl_ACPI"},
    {10, "Pnl_Profile"},
    {12, "Pnl_AdjustXY"},
    {13, "LB_Script"},
}};

constexpr std::string_view kItemPrefix = "Key_";
constexpr std::string_view kArrowPrefix = "ST_";

} // namespace

std::string_view menuWidthKeyName(MenuWidthKey key) {
    switch (key) {
    case MenuWidthKey::Main:
        return "M_L_W";
    case MenuWidthKey::Special:
        return "SP_L_W";
    case MenuWidthKey::Other:
        return "O_L_W";
    }
    // This line is only reached for a value outside the three enumerators, and it gives an empty
    // name.
    return {};
}

std::size_t MenuPanelDefinition::rowCount() const {
    // Counts up to the highest position rather than counting rows, so a shared position is counted
    // once. Pnl_Main's nine rows reach position 7 and give 8; an empty list gives -1 + 1 = 0.
    int last = -1;
    for (const MenuRow& row : rows)
        last = std::max(last, row.position);
    return static_cast<std::size_t>(last + 1);
}

std::span<const MenuPanelDefinition> assignmentMenuPanels() {
    return kPanels;
}

const MenuPanelDefinition* findMenuPanel(std::string_view name) {
    for (const MenuPanelDefinition& panel : assignmentMenuPanels()) {
        // Returns a pointer into the static table, valid for the program's whole run; the result
        // is null when no panel has that name.
        if (panel.name == name)
            return &panel;
    }
    return nullptr;
}

std::string_view panelOfCategory(int tag) {
    for (const CategoryPanel& entry : kCategoryPanels) {
        if (entry.tag == tag)
            return entry.panel;
    }
    return {};
}

std::string arrowNameOf(std::string_view label) {
    // Only a leading "Key_" is dropped: "Key_Special" gives "ST_Special", while "Foo" keeps its
    // whole text and gives "ST_Foo".
    if (label.starts_with(kItemPrefix))
        label.remove_prefix(kItemPrefix.size());
    return std::string(kArrowPrefix) + std::string(label);
}

} // namespace gm
