// The shipped page layouts org1..org3: complete, convertible, with the built-in Enable values,
// and placing what they show inside the window by the layout rules.

#include "skin/EmbeddedResources.h"
#include "skin/IniFile.h"
#include "skin/LayoutKeys.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gm {
namespace {

constexpr int kWindowW = 1030;
constexpr int kWindowH = 662;
constexpr int kDialogW = 530; // the Msg picture
constexpr int kDialogH = 200;
// Gb_Delay's height is the window's, not the layout's; its contents must fit in this much.
constexpr int kDelayGroupH = 160;

class Layout {
public:
    explicit Layout(int index) : m_section(layoutSectionName(index)) {
        const auto bytes = findResource(m_section);
        m_found = bytes.has_value();
        if (m_found)
            m_ini = IniFile::parse(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }

    [[nodiscard]] bool found() const { return m_found; }
    [[nodiscard]] const IniFile& ini() const { return m_ini; }
    [[nodiscard]] const std::string& section() const { return m_section; }

    // The number of a key; a failure is reported and reads as 0.
    [[nodiscard]] int operator[](const std::string& key) const {
        const IniIntResult number = m_ini.integer(m_section, key);
        EXPECT_TRUE(number.ok()) << number.error()->message();
        return number.value();
    }

private:
    std::string m_section;
    bool m_found = false;
    IniFile m_ini;
};

class BuiltInLayout : public testing::TestWithParam<int> {
protected:
    Layout m_layout{GetParam()};
};

TEST_P(BuiltInLayout, DefinesEveryKeyWithAValueOfItsKind) {
    ASSERT_TRUE(m_layout.found());
    ASSERT_TRUE(m_layout.ini().hasSection(m_layout.section()));
    for (const LayoutKey& key : layoutKeys()) {
        SCOPED_TRACE(key.name);
        if (key.kind != LayoutKeyKind::Colour) {
            const IniIntResult value = m_layout.ini().integer(m_layout.section(), key.name);
            ASSERT_TRUE(value.ok()) << value.error()->message();
            if (key.kind == LayoutKeyKind::Enable) {
                EXPECT_TRUE(value.value() == 0 || value.value() == 1) << value.value();
            }
            continue;
        }
        int colourValue = 0;
        int weight = 1;
        for (const std::string_view channel : kColourChannelSuffixes) {
            const IniIntResult value =
                m_layout.ini().integer(m_layout.section(), key.name + std::string(channel));
            ASSERT_TRUE(value.ok()) << value.error()->message();
            EXPECT_GE(value.value(), 0);
            EXPECT_LE(value.value(), 255);
            colourValue += weight * value.value();
            weight *= 256;
        }
        EXPECT_NE(colourValue, kWindowKeyColourValue) << "the window's transparent colour";
    }
    for (const IcConfigType ic :
         {IcConfigType::BothChips, IcConfigType::Only7721B, IcConfigType::Only7723B}) {
        const auto error = checkLayout(m_layout.ini(), m_layout.section(), ic);
        EXPECT_FALSE(error.has_value()) << error->message();
    }
}

// The built-in configuration: the language buttons and the two extra resets hidden, everything
// else shown. Combo key 8 is enabled; with GD_Enable = 0 no profile page shows it.
TEST_P(BuiltInLayout, EnableValuesAreTheBuiltInConfiguration) {
    std::map<std::string, int> expected = {
        {"Btn_A2_Enable", 1}, {"Btn_A3_Enable", 0}, {"Btn_A5_Enable", 0}, {"Btn_A4_Enable", 1},
        {"Btn_A6_Enable", 1}, {"Btn_B8_Enable", 0}, {"Btn_B9_Enable", 0}, {"Btn_B10_Enable", 0},
    };
    for (const int b : {1, 2, 3, 4, 5, 6, 7, 11, 12})
        expected["Btn_B" + std::to_string(b) + "_Enable"] = 1;
    for (int n = 1; n <= 12; ++n)
        expected["Key" + std::to_string(n) + "_Enable"] = 1;
    for (int n = 1; n <= 8; ++n)
        expected["ComboKey" + std::to_string(n) + "_Enable"] = 1;

    int enableKeys = 0;
    for (const LayoutKey& key : layoutKeys()) {
        if (key.kind != LayoutKeyKind::Enable)
            continue;
        ++enableKeys;
        const auto want = expected.find(key.name);
        ASSERT_NE(want, expected.end()) << key.name << " has no built-in value in this test";
        EXPECT_EQ(m_layout[key.name], want->second) << key.name;
    }
    EXPECT_EQ(enableKeys, static_cast<int>(expected.size()));
}

// The artist draws key label k's frame (152 x 30) on the mouse picture at (0, 20 + (k-1)*60)
// for k = 1..6 and (528, 20 + (k-7)*60) for k = 7..12. Layout key KeyN places label
// keyLabelForLayoutButton(N) and its Img_Key, Key_Width wide and as high as the frame.
TEST_P(BuiltInLayout, KeyLabelsLandOnTheFramesOfTheMousePicture) {
    const int p1X = m_layout["P1_X"];
    const int p1Y = m_layout["P1_Y"];
    EXPECT_EQ(m_layout["Key_Width"], 152);
    std::vector<int> placedLabels;
    for (int n = 1; n <= 12; ++n) {
        const std::string stem = "Key" + std::to_string(n);
        const int k = keyLabelForLayoutButton(n);
        placedLabels.push_back(k);
        const int frameX = k <= 6 ? 0 : 528;
        const int frameY = 20 + (k <= 6 ? k - 1 : k - 7) * 60;
        EXPECT_EQ(m_layout[stem + "_X"] - p1X, frameX) << stem << " (label Key" << k << ")";
        EXPECT_EQ(m_layout[stem + "_Y"] - p1Y, frameY) << stem << " (label Key" << k << ")";
    }
    std::sort(placedLabels.begin(), placedLabels.end());
    EXPECT_EQ(placedLabels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

struct Rect {
    int x;
    int y;
    int w;
    int h;
};

// Sizes the window gives controls whose size the layout does not set (edits, combo boxes,
// labels sized to their text); a layout must leave at least this much room for them.
constexpr int kEditW = 56;
constexpr int kEditH = 22;
constexpr int kTextW = 40;
constexpr int kTextH = 18;

// The rectangles, in the parent's coordinates, of what the member placed by stem_X/stem_Y
// shows; empty when no rule for the family is known (the test then fails).
std::vector<Rect> placed(const Layout& layout, const LayoutKey& key, const std::string& stem) {
    const int x = layout[stem + "_X"];
    const int y = layout[stem + "_Y"];
    const std::string_view f = key.family;
    const auto fixed = [&](int w, int h) { return std::vector<Rect>{{x, y, w, h}}; };
    const auto check = [&](int labelDx) {
        return std::vector<Rect>{{x, y, 19, 19}, {x + labelDx, y, 23, 23}};
    };
    // A row of n step pictures (first picture w x h), horizontal or rising from Y.
    const auto stepRow = [&](int n, int w, int h, bool numbers, bool vertical) {
        const int d = layout[stem + "_D"];
        if (vertical)
            return std::vector<Rect>{{x, y - (n - 1) * (h + d), w, n * h + (n - 1) * d}};
        const int textH = numbers ? 24 + 2 * layout["Size_D"] : h;
        return std::vector<Rect>{{x, y, n * w + (n - 1) * d, textH}};
    };

    if (f == "Btn_A2" || f == "Btn_A3" || f == "Btn_A5")
        return fixed(102, 30);
    if (f == "Btn_A4" || f == "Btn_A6")
        return fixed(22, 22);
    if (f == "Btn_B#" || f == "FireConfirm" || f == "FireCancel" || f == "AK_Cfm" ||
        f == "AK_Clear" || f == "MN_Cfm" || f == "MN_Clear" || f == "NewXY_Cfm" ||
        f == "NewXY_Clear")
        return fixed(102, 30);
    if (f == "AK_Close" || f == "MN_Close" || f == "NewXY_Close")
        return fixed(22, 22);
    if (f == "Fire#")
        return fixed(120, 56);
    if (f == "P1")
        return fixed(680, 380);
    if (f == "P2" || f == "P3" || f == "P4")
        return fixed(800, 378);
    if (f == "P5")
        return fixed(540, 102);
    if (f == "P6")
        return fixed(720, 650);
    if (f == "Key#")
        return fixed(layout["Key_Width"], 30);
    if (f == "Btn_LoadBin" || f == "Btn_Program")
        return fixed(152, 30);
    if (f == "ComboKey#")
        return {{x, y, 19, 19},
                {x + layout["ComboxKey_X_Offset"], y + layout["ComboxKey_Y_Offset"],
                 layout["Combox_Width"], 2 * layout["Combox_Font_Size"]}};
    if (f == "FK#Cnt" || f == "FK#Delay" || f == "DelayEdit" || f == "EditStopCount")
        return fixed(kEditW, kEditH);
    if (f == "FireCnt#" || f == "FireX#" || f == "FireX#_Offset" || f == "FireY#" ||
        f == "FireY#_Offset" || f == "FireTime#")
        return fixed(70, kEditH);
    if (f == "FK#Continue" || f == "IsScreen" || f == "IsHasLK")
        return check(-2);
    if (f == "IsControl")
        return check(-8);
    if (f == "Rep#" || f == "LEDMode#" || f == "LEDMode#_7723" || f == "LED3Control" ||
        f == "LED6Control" || f == "RecDelay" || f == "DelaySetting" || f == "NoDelay" ||
        f == "ReleaseStopEnter" || f == "ReleaseStopCount")
        return fixed(15, 15);
    if (f == "Spd" || f == "DbSpd" || f == "ScrSpd")
        return stepRow(11, 26, 18, true, false);
    if (f == "DPI#_Steps" || f == "AIMDPI_Steps")
        return stepRow(12, 20, 18, false, layout["DPI_Orientation"] == 0);
    if (f == "StepTime") {
        std::vector<Rect> rows = stepRow(10, 26, 18, true, false);
        rows.push_back({x, y, layout["StepTime_Width"], 25});
        return rows;
    }
    if (f == "DPI#_Color" || f == "LED_Color_#_Lable" || f == "FireColor#")
        return fixed(18, 18);
    if (f == "DPI#_Check")
        return fixed(19, 19);
    if (f == "DPI#" || f == "DPI#_Value" || f == "AIMDPI" || f == "AIMDPI_Value" ||
        f == "lbl_BINPath" || f == "NewX" || f == "NewY")
        return fixed(kTextW, kTextH);
    if (f == "lbl_LoadBin")
        return fixed(540, kTextH);
    if (f == "PCMacroName" || f == "MacroContent" || f == "MseMacroName")
        return fixed(layout[stem + "_W"], layout[stem + "_H"]);
    if (f == "BtnNew" || f == "BtnStart" || f == "BtnDelete" || f == "BtnAddMouse" ||
        f == "BtnDeleteMouse" || f == "InsertBtnStart")
        return fixed(90, 25);
    if (f == "InsertBtnOK" || f == "InsertBtnCancel")
        return fixed(44, 27);
    if (f == "DelayTime")
        return fixed(layout["DelayTime_W"], kDelayGroupH);
    if (f == "Insert")
        return fixed(207, 162);
    if (f == "InsertList")
        return fixed(187, kEditH);
    if (f == "InsertRecDelay") {
        const int h = layout[stem + "_H"];
        const int d = layout[stem + "_D"];
        return {{x, y, 15, 2 * h + 15}, {x + d, y, 110, 2 * h + kTextH}};
    }
    if (f == "InsertDelayEdit")
        return {{x, y, 40, kEditH}, {x - 74, y + 2, 70, kTextH}, {x + 44, y + 2, 20, kTextH}};
    if (f == "InsertAxisEdit")
        return {{x - 80, y, 40, kEditH},
                {x - 120, y + 2, kTextW, kTextH},
                {x, y, 40, kEditH},
                {x - 32, y + 2, 30, kTextH},
                {x - 64, y + 2, 60, kTextH}};
    if (f == "GunMode#") {
        const int size = key.member == 5 ? 62 : key.member % 2 == 0 ? 52 : 42;
        return fixed(size, size);
    }
    if (f.ends_with("_Lable") && layout.ini().hasKey(layout.section(), stem + "_Width")) {
        // Label rule; the LED-mode captions share one size and a width per mode.
        const bool ledMode = f.starts_with("LED_Mode_#_");
        const std::string sizeKey = ledMode ? "LED_Mode_Option_Lable_Size" : stem + "_Size";
        return fixed(layout[stem + "_Width"], 2 * layout[sizeKey]);
    }
    if (f.starts_with("LED_Mode_#_"))
        return fixed(layout["LED_Mode_" + std::to_string(key.member) + "_Lable_Width"],
                     2 * layout["LED_Mode_Option_Lable_Size"]);
    if (f == "AKT" || f == "MNT")
        return fixed(300, 28);
    if (f == "AKC" || f == "MNC" || f == "NewXVal" || f == "NewYVal")
        return fixed(layout[stem + "_W"], 26);
    if (f == "MK_C" || f == "MK_S" || f == "MK_A" || f == "MK_W")
        return fixed(90, 20);
    return {};
}

// Controls the built-in layouts park outside the window: the level count is set on the
// engineer page only.
bool parked(std::string_view family) {
    return family == "DPI_Count" || family == "DPI_Count_Lable";
}

TEST_P(BuiltInLayout, WhatIsShownLiesInsideItsParent) {
    for (const LayoutKey& key : layoutKeys()) {
        if (!key.name.ends_with("_X") || key.parent.empty())
            continue;
        const std::string stem = key.name.substr(0, key.name.size() - 2);
        SCOPED_TRACE(stem);
        const int x = m_layout[stem + "_X"];
        const int y = m_layout[stem + "_Y"];
        if (parked(key.family)) {
            const auto outside = [](int v) { return v >= 2500 && v <= 9600; };
            EXPECT_TRUE(outside(x) || outside(y)) << x << ", " << y;
            continue;
        }
        if (!key.enableKey.empty() && m_layout[key.enableKey] != 1)
            continue;

        int parentW = kWindowW;
        int parentH = kWindowH;
        if (key.parent == "Gb_Delay") {
            parentW = m_layout["DelayTime_W"];
            parentH = kDelayGroupH;
        } else if (key.parent == "Gb_Insert") {
            parentW = 207;
            parentH = 162;
        } else if (key.parent.starts_with("TForm")) {
            parentW = kDialogW;
            parentH = kDialogH;
        }
        const std::vector<Rect> rects = placed(m_layout, key, stem);
        ASSERT_FALSE(rects.empty()) << "no placement rule for family " << key.family;
        for (const Rect& r : rects) {
            EXPECT_GE(r.x, 0) << "left " << r.x;
            EXPECT_GE(r.y, 0) << "top " << r.y;
            EXPECT_LE(r.x + r.w, parentW) << "right " << r.x + r.w << " in " << key.parent;
            EXPECT_LE(r.y + r.h, parentH) << "bottom " << r.y + r.h << " in " << key.parent;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, BuiltInLayout, testing::Values(1, 2, 3),
                         [](const auto& p) { return "org" + std::to_string(p.param); });

// Layouts 2 and 3 place everything where layout 1 does: the L2_ pictures have the L1_ sizes and
// the placeholders of layout 3 take layout 1's places. Only fonts and menu widths differ.
TEST(BuiltInLayouts, LaterLayoutsPlaceControlsAsLayoutOne) {
    const Layout first(1);
    for (const int index : {2, 3}) {
        const Layout other(index);
        for (const LayoutKey& key : layoutKeys()) {
            if (key.kind != LayoutKeyKind::Integer || key.parent.empty())
                continue;
            EXPECT_EQ(other[key.name], first[key.name]) << key.name << " in org" << index;
        }
    }
}

} // namespace
} // namespace gm
