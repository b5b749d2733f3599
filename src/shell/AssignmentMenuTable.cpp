#include "shell/AssignmentMenuTable.h"

#include <algorithm>
#include <array>

namespace gm {

namespace {

using K = MenuRowKind;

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
    {"Key_Left", K::Function, 900, "Str210", 0},   {"Key_Right", K::Function, 901, "Str211", 1},
    {"Key_Middle", K::Function, 902, "Str212", 2}, {"Key_B4", K::Function, 903, "Str213", 3},
    {"Key_B5", K::Function, 904, "Str214", 4},
};

// The leaf rows sit between the categories; the window moves Key_BtnEFT and Key_FireMacroKey
// between rows 9 and 12 by the product switches.
constexpr MenuRow kSpecialRows[] = {
    {"Key_CPIKey", K::Category, 7, "Str220", 0},
    {"Key_Fire", K::Category, 8, "Str230", 1},
    {"Key_ACPIKey", K::Category, 9, "Str240", 2},
    {"Key_ProfileKey", K::Category, 10, "Str250", 3},
    {"Key_AIM", K::Function, 1000, "Str260", 4},
    {"Key_LEDMode", K::Function, 1001, "Str261", 5},
    {"Key_LEDSwitch", K::Function, 1002, "Str262", 6},
    {"Key_ReportRate", K::Function, 1004, "Str264", 7},
    {"Key_KeyOff", K::Function, 1007, "Str277", 8},
    {"Key_FireMacroKey", K::Function, 1005, "Str265", 9},
    {"Key_FireMacroOff", K::Function, 1006, "Str266", 10},
    {"Key_AdjustXY", K::Category, 12, "Str267", 11},
    {"Key_BtnEFT", K::Function, 1003, "Str263", 12},
};

constexpr MenuRow kMediaRows[] = {
    {"Key_PlayPause", K::Function, 1100, "Str270", 0},
    {"Key_Stop", K::Function, 1101, "Str271", 1},
    {"Key_PreviousTrack", K::Function, 1102, "Str272", 2},
    {"Key_NextTrack", K::Function, 1103, "Str273", 3},
    {"Key_VolumePlus", K::Function, 1104, "Str274", 4},
    {"Key_VolumeMinus", K::Function, 1105, "Str275", 5},
    {"Key_Mute", K::Function, 1106, "Str276", 6},
};

constexpr MenuRow kWwwRows[] = {
    {"Key_WWWHome", K::Function, 1200, "Str280", 0},
    {"Key_WWWSearch", K::Function, 1201, "Str281", 1},
    {"Key_WWWBack", K::Function, 1202, "Str282", 2},
    {"Key_WWWForward", K::Function, 1203, "Str283", 3},
    {"Key_WWWStop", K::Function, 1204, "Str284", 4},
    {"Key_WWWRefresh", K::Function, 1205, "Str285", 5},
    {"Key_WWWFavorites", K::Function, 1206, "Str286", 6},
};

constexpr MenuRow kMyPcRows[] = {
    {"Key_Computer", K::Function, 1300, "Str290", 0},
    {"Key_Calculator", K::Function, 1301, "Str291", 1},
    {"Key_EMail", K::Function, 1302, "Str292", 2},
    {"Key_Desktop", K::Function, 1303, "Str293", 3},
};

constexpr MenuRow kCpiRows[] = {
    {"Key_CPI", K::Function, 2000, "Str221", 0},
    {"Key_CPII", K::Function, 2001, "Str222", 1},
    {"Key_CPID", K::Function, 2002, "Str223", 2},
};

constexpr MenuRow kFireKeyRows[] = {
    {"Key_Fire1", K::Function, 2100, "Str231", 0},
    {"Key_Fire2", K::Function, 2101, "Str232", 1},
    {"Key_Fire3", K::Function, 2102, "Str233", 2},
};

constexpr MenuRow kAcpiRows[] = {
    {"Key_PowerDown", K::Function, 2200, "Str241", 0},
    {"Key_Sleep", K::Function, 2201, "Str242", 1},
    {"Key_WakeUp", K::Function, 2202, "Str243", 2},
};

constexpr MenuRow kProfileRows[] = {
    {"Key_Profile1", K::Function, 2300, "Str251", 0},
    {"Key_Profile2", K::Function, 2301, "Str252", 1},
    {"Key_Profile3", K::Function, 2302, "Str253", 2},
    {"Key_Profile", K::Function, 2303, "Str254", 3},
};

constexpr MenuRow kAdjustXYRows[] = {
    {"Key_AdjustXYFn", K::Function, 2400, "Str268", 0},
    {"Key_AdjustXYSwitch", K::Function, 2401, "Str269", 1},
};

using L = MenuLevel;
using W = MenuWidthKey;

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
    return {};
}

std::size_t MenuPanelDefinition::rowCount() const {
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
    if (label.starts_with(kItemPrefix))
        label.remove_prefix(kItemPrefix.size());
    return std::string(kArrowPrefix) + std::string(label);
}

} // namespace gm
