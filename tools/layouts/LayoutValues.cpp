#include "layouts/LayoutValues.h"

#include "skin/LayoutKeys.h"

#include <array>
#include <string_view>

namespace gm::layouts {
namespace {

// Picture sizes of the skin set the layouts are drawn for.
constexpr int kNavButtonW = 102;    // SetS_, BtnS_: 102 x 30
constexpr int kKeyFrameW = 152;     // KeyS_: 152 x 30
constexpr int kMousePictureW = 680; // L1_Back1, L2_Back1: 680 x 380
constexpr int kBar1W = 26;          // Bar1_D, the first picture of the pointer and speed rows
constexpr int kBar2W = 20;          // Bar2_D, the first picture of the CPI and AIM rows
constexpr std::array<int, 5> kGunModeSize = {42, 52, 42, 52, 62};

// Controls a layout does not want are parked below the window.
constexpr int kParkedY = 9154;

struct Colour {
    int r;
    int g;
    int b;
};

constexpr Colour kWhite = {255, 255, 255};
constexpr Colour kText = {220, 220, 220};
constexpr Colour kHeading = {235, 235, 235};
constexpr Colour kMuted = {120, 120, 120};
constexpr Colour kAccent = {31, 200, 255}; // the skin's cyan accent
// Behind white text: the accent darkened until white reads clearly on it.
constexpr Colour kAccentDeep = {0, 104, 140};
constexpr Colour kPanel = {30, 30, 34};
constexpr Colour kField = {24, 24, 28};
constexpr Colour kFieldBorder = {90, 90, 96};
constexpr Colour kButtonBack = {40, 40, 46};
constexpr Colour kDialogEditText = {20, 20, 20};

class Builder {
public:
    explicit Builder(LayoutValues& out) : m_out(out) {}

    void set(const std::string& key, int value) {
        if (!m_out.values.emplace(key, value).second)
            m_out.errors.push_back("key set twice: " + key);
    }
    void xy(const std::string& stem, int x, int y) {
        set(stem + "_X", x);
        set(stem + "_Y", y);
    }
    void enableXY(const std::string& stem, bool shown, int x, int y) {
        set(stem + "_Enable", shown ? 1 : 0);
        xy(stem, x, y);
    }
    void colour(const std::string& stem, Colour c) {
        set(stem + "_R", c.r);
        set(stem + "_G", c.g);
        set(stem + "_B", c.b);
    }
    // Label rule: position, colour, font size and width.
    void label(const std::string& stem, int x, int y, int size, int width, Colour c) {
        xy(stem, x, y);
        colour(stem, c);
        set(stem + "_Size", size);
        set(stem + "_Width", width);
    }
    void heading(const std::string& stem, int x, int y, int width) {
        label(stem, x, y, 10, width, kHeading);
    }
    void caption(const std::string& stem, int x, int y, int width) {
        label(stem, x, y, 9, width, kText);
    }

private:
    LayoutValues& m_out;
};

std::string numbered(std::string_view prefix, int n, std::string_view suffix = "") {
    return std::string(prefix) + std::to_string(n) + std::string(suffix);
}

// Navigation bar, the same on every page: page buttons in a row under the title, reset, file
// and language buttons along the bottom, minimize and exit in the top right corner.
void navigation(Builder& b, int captionSize) {
    b.set("Size_A", 10);
    b.colour("Color_A", kWhite);
    b.enableXY("Btn_A2", true, 40, 616);   // reset 1 ("Reset")
    b.enableXY("Btn_A3", false, 150, 616); // reset 2: the three 7721B images are the same
    b.enableXY("Btn_A5", false, 260, 616); // reset 3
    b.enableXY("Btn_A4", true, 994, 12);   // exit
    b.enableXY("Btn_A6", true, 964, 12);   // minimize

    b.set("Size_B", captionSize);
    b.colour("Color_B", kText);
    b.set("Btn_Space_F", 6);
    b.set("Btn_Space_B", 6);
    constexpr int kPitch = 110;
    b.enableXY("Btn_B1", true, 40, 56);               // Main (profile 1)
    b.enableXY("Btn_B2", true, 40 + kPitch, 56);      // Switch (profile 2)
    b.enableXY("Btn_B3", true, 40 + 2 * kPitch, 56);  // Fixed (profile 3)
    b.enableXY("Btn_B4", true, 40 + 3 * kPitch, 56);  // Adv
    b.enableXY("Btn_B5", true, 40 + 4 * kPitch, 56);  // Breath
    b.enableXY("Btn_B11", true, 40 + 5 * kPitch, 56); // Macro
    b.enableXY("Btn_B12", true, 40 + 6 * kPitch, 56); // Update
    b.enableXY("Btn_B6", true, 780, 616);             // Save
    b.enableXY("Btn_B7", true, 890, 616);             // Load
    // The language buttons are hidden; their places are kept so that enabling them is enough.
    b.enableXY("Btn_B8", false, 420, 616);
    b.enableXY("Btn_B9", false, 530, 616);
    b.enableXY("Btn_B10", false, 640, 616);
}

// Button page: the mouse picture centred, key labels on the frames the artist drew on it,
// combo-key entries in two columns below it.
//
// Img_P1 is at (175, 100). Key label k (152 x 30) lands at P1 + (0, 20 + (k - 1) * 60) for
// k = 1..6 and P1 + (528, 20 + (k - 7) * 60) for k = 7..12, that is on the window at
//   Key1 (175, 120)  Key2 (175, 180)  Key3 (175, 240)  Key4 (175, 300)  Key5 (175, 360)
//   Key6 (175, 420)  Key7 (703, 120)  Key8 (703, 180)  Key9 (703, 240)  Key10 (703, 300)
//   Key11 (703, 360) Key12 (703, 420).
// Layout key KeyN places label keyLabelForLayoutButton(N), so Key2_X/Y hold Key4's place.
void buttonPage(Builder& b, int keyFontSize, int comboFontSize) {
    constexpr int kP1X = (1030 - kMousePictureW) / 2;
    constexpr int kP1Y = 100;
    b.set("Size_C", keyFontSize);
    b.colour("Color_C", kWhite);
    b.xy("P1", kP1X, kP1Y);
    b.set("Key_Width", kKeyFrameW);
    for (int n = 1; n <= 12; ++n) {
        const int k = keyLabelForLayoutButton(n);
        const int column = k <= 6 ? 0 : kMousePictureW - kKeyFrameW;
        const int row = (k - 1) % 6;
        b.enableXY(numbered("Key", n), true, kP1X + column, kP1Y + 20 + row * 60);
    }
    b.set("ComboxKey_X_Offset", 24);
    b.set("ComboxKey_Y_Offset", -2);
    for (int n = 1; n <= 8; ++n) {
        const int column = (n - 1) / 4;
        const int row = (n - 1) % 4;
        b.enableXY(numbered("ComboKey", n), true, 110 + column * 420, 494 + row * 28);
    }
    b.set("Combox_Width", 380);
    b.set("Combox_Font_Size", comboFontSize);
}

void menus(Builder& b, int fontSize, int widthExtra) {
    b.set("Size_G", fontSize);
    b.colour("Color_G", {230, 230, 230});
    b.colour("Color_G_Back", kPanel);
    b.colour("Color_G_Border", kAccent);
    b.colour("Color_G_SF", kWhite);
    b.colour("Color_G_SP", kAccentDeep);
    b.set("M_L_W", 190 + widthExtra);
    b.set("SP_L_W", 200 + widthExtra);
    b.set("O_L_W", 180 + widthExtra);
}

// Advanced page: pointer settings on the left, CPI levels and the AIM level on the right, report
// rate, fire keys and the LED colours along the bottom.
void advancedPage(Builder& b) {
    b.set("Size_D", 8);
    b.colour("Color_D_Selected", kWhite);
    b.colour("Color_D_notSelected", kMuted);
    b.colour("Color_D_Back", kField);
    b.colour("Color_D_Border", kFieldBorder);
    b.xy("P2", 115, 96);

    // Fire keys: a row per key under a heading row.
    for (int k = 1; k <= 3; ++k) {
        const int y = 528 + (k - 1) * 26;
        b.xy(numbered("FK", k, "Cnt"), 560, y);
        b.xy(numbered("FK", k, "Delay"), 640, y);
        b.xy(numbered("FK", k, "Continue"), 740, y + 2);
    }
    for (int r = 1; r <= 4; ++r)
        b.xy(numbered("Rep", r), 130 + (r - 1) * 80, 512);

    // Pointer rows: 11 steps of 26 without gaps make 286 pixels, so their numbers stand under
    // the stops of the sliders, whose mouse-up ruler has a stop every 26 pixels.
    const auto row = [&b](const std::string& stem, int y) {
        b.xy(stem, 130, y);
        b.set(stem + "_D", 0);
    };
    row("Spd", 134);
    row("DbSpd", 210);
    row("ScrSpd", 286);
    b.xy("IsControl", 138, 344);
    b.xy("IsScreen", 138, 374);

    b.set("DPI_Orientation", 1);
    b.xy("DPI_Count", 640, kParkedY); // the level count is set on the engineer page only
    constexpr int kStepsX = 540;
    static_assert(kStepsX + 12 * kBar2W + 11 * 2 < 812, "CPI row runs into its value label");
    for (int n = 1; n <= 8; ++n) {
        const int y = 136 + (n - 1) * 30;
        b.xy(numbered("DPI", n, "_Color"), 870, y);
        b.xy(numbered("DPI", n, "_Check"), 470, y);
        b.xy(numbered("DPI", n), 494, y + 1);
        b.xy(numbered("DPI", n, "_Value"), 812, y + 1);
        b.xy(numbered("DPI", n, "_Steps"), kStepsX, y);
        b.set(numbered("DPI", n, "_Steps_D"), 2);
    }
    b.xy("AIMDPI", 470, 377);
    b.xy("AIMDPI_Value", 812, 377);
    b.xy("AIMDPI_Steps", kStepsX, 376);
    b.set("AIMDPI_Steps_D", 2);
    // The ten LED colours show on the Light page, in one row under its brightness radios.
    for (int c = 1; c <= 10; ++c)
        b.xy(numbered("LED_Color_", c, "_Lable"), 520 + (c - 1) * 30, 340);
    b.colour("Color_BG_Slider", {20, 20, 24});
}

// Breathing page: LED modes in a column on the left, speed row and MCU light modes on the right.
void breathingPage(Builder& b) {
    b.set("Size_E", 8);
    b.colour("Color_E", {200, 200, 200});
    b.xy("P3", 115, 96);
    // 10 steps of 26 with gaps of 4 make 296 pixels, the width of both sliders.
    b.xy("StepTime", 580, 150);
    b.set("StepTime_D", 4);
    b.set("StepTime_Width", 10 * kBar1W + 9 * 4);
    for (int m = 1; m <= 7; ++m) {
        const int y = 146 + (m - 1) * 32;
        b.xy(numbered("LEDMode", m), 160, y);
        b.xy(numbered("LEDMode", m, "_7723"), 160, y);
    }
    b.xy("LED3Control", 520, 256);
    b.xy("LED6Control", 700, 256);
}

// Macro page: PC library, event list and device list side by side, the delay group (or the
// insert panel, in its place) under the device list.
void macroPage(Builder& b) {
    b.set("Size_F", 9);
    b.colour("Color_F", kWhite);
    b.colour("Color_F_I", {230, 230, 230});
    b.colour("Color_F_LBorder", kFieldBorder);
    b.colour("Color_F_Font", {230, 230, 230});
    b.colour("Color_F_Back", kButtonBack);
    b.colour("Color_MACRO", kAccentDeep);
    b.colour("Color_F_LBack", kField);
    b.xy("P4", 115, 96);
    const auto bounds = [&b](const std::string& stem, int x, int y, int h, int w) {
        b.xy(stem, x, y);
        b.set(stem + "_H", h);
        b.set(stem + "_W", w);
    };
    bounds("PCMacroName", 130, 130, 300, 200);
    bounds("MacroContent", 350, 130, 300, 260);
    bounds("MseMacroName", 630, 130, 140, 260);
    b.set("MacroNameHeight", 20);
    b.set("Edit_PCMarco_Width", 130);
    b.xy("BtnNew", 130, 440);
    b.xy("BtnStart", 350, 440);
    b.xy("BtnDelete", 240, 440);
    b.xy("BtnAddMouse", 460, 440);
    b.xy("BtnDeleteMouse", 630, 278);

    // Gb_Delay, 260 wide; its contents fit in 160 rows.
    b.xy("DelayTime", 630, 316);
    b.set("DelayTime_W", 260);
    b.xy("RecDelay", 12, 18);
    b.set("RecDelay_H", 26);
    b.xy("DelaySetting", 12, 44);
    b.xy("NoDelay", 12, 70);
    b.xy("DelayEdit", 130, 40);
    b.xy("EditStopCount", 196, 126);
    b.xy("ReleaseStopEnter", 12, 104);
    b.xy("ReleaseStopCount", 12, 130);

    // Gb_Insert over Img_InsertBase (207 x 162), in the place of Gb_Delay.
    b.xy("Insert", 630, 316);
    b.xy("InsertList", 10, 8);
    b.xy("InsertRecDelay", 12, 38);
    b.set("InsertRecDelay_H", 20);
    b.set("InsertRecDelay_D", 20);
    b.xy("InsertDelayEdit", 90, 102);
    b.xy("InsertAxisEdit", 150, 60);
    b.xy("InsertBtnStart", 10, 132);
    b.xy("InsertBtnOK", 108, 130);
    b.xy("InsertBtnCancel", 156, 130);
}

void updatePage(Builder& b) {
    b.set("Size_I", 10);
    b.colour("Color_I", {230, 230, 230});
    b.xy("P5", 245, 180);
    b.xy("lbl_BINPath", 245, 310);
    b.xy("lbl_LoadBin", 245, 340);
    b.xy("Btn_LoadBin", 245, 390);
    b.xy("Btn_Program", 245 + 540 - kKeyFrameW, 390);
}

// Gun page: the guns in a column, the gun modes under them, the three records as columns of
// edits beside them, confirm and cancel at the bottom.
void gunPage(Builder& b) {
    b.set("Size_J", 9);
    b.colour("Color_J_Font", kWhite);
    b.colour("Color_J_Back", kField);
    b.colour("Color_J_Border", kFieldBorder);
    b.xy("P6", 155, 6);
    for (int g = 1; g <= 7; ++g)
        b.xy(numbered("Fire", g), 180, 30 + (g - 1) * 66);
    int x = 180;
    for (int m = 1; m <= 5; ++m) {
        const int size = kGunModeSize[static_cast<std::size_t>(m - 1)];
        b.xy(numbered("GunMode", m), x, 540 - size / 2);
        x += size + 10;
    }
    b.xy("IsHasLK", 526, 316);
    for (int k = 1; k <= 3; ++k) {
        const int column = 500 + (k - 1) * 90;
        b.xy(numbered("FireCnt", k), column, 60);
        b.xy(numbered("FireX", k), column, 96);
        b.xy(numbered("FireX", k, "_Offset"), column, 132);
        b.xy(numbered("FireY", k), column, 168);
        b.xy(numbered("FireY", k, "_Offset"), column, 204);
        b.xy(numbered("FireTime", k), column, 240);
        b.xy(numbered("FireColor", k), column + 26, 278);
    }
    b.xy("FireConfirm", 560, 600);
    b.xy("FireCancel", 560 + kNavButtonW + 18, 600);
}

void pageLabels(Builder& b) {
    // Advanced page.
    b.heading("Fire_Key_Lable", 470, 484, 200);
    for (int k = 1; k <= 3; ++k)
        b.caption(numbered("Fire_Key", k, "_Lable"), 470, 530 + (k - 1) * 26, 80);
    b.caption("Fire_Key_Count_Lable", 560, 506, 70);
    b.caption("Fire_Key_Time_Lable", 640, 506, 70);
    b.caption("Fire_Key_Continue_Lable", 720, 506, 90);
    b.heading("Mouse_Speed_Lable", 130, 108, 300);
    b.caption("Mouse_IsControl_Lable", 164, 344, 270);
    b.heading("Mouse_Double_Click_Lable", 130, 184, 300);
    b.heading("Mouse_Roller_Speed_Lable", 130, 260, 300);
    b.caption("Mouse_Roll_All_Screen_Lable", 164, 374, 270);
    b.heading("DPI_Setting_Lable", 470, 108, 200);
    b.caption("DPI_Count_Lable", 560, kParkedY, 80); // parked with combox_dpi_count
    b.caption("DPI_Value_Lable", 800, 108, 90);
    b.heading("Rating_Setting_Lable", 130, 484, 200);
    for (int r = 1; r <= 4; ++r)
        b.caption(numbered("Rating_Value_", r, "_Lable"), 150 + (r - 1) * 80, 510, 56);
    // Breathing page.
    b.heading("LED_Effect_Setting_Lable", 500, 112, 260);
    b.caption("LED_Effect_Slow_Lable", 520, 150, 52);
    b.caption("LED_Effect_Fast_Lable", 886, 150, 52);
    b.heading("LED_Mode_Lable", 150, 112, 200);
    b.heading("LED_Light_Lable", 500, 220, 260);
    b.heading("LED_Color_Lable", 500, 306, 150);
    // Macro page and its delay group.
    b.heading("Marco_List_Lable", 130, 106, 200);
    b.heading("Marco_Mouse_List_Lable", 630, 106, 260);
    b.heading("Marco_Content_Lable", 350, 106, 260);
    b.caption("Marco_Record_Delay_Lable", 34, 16, 200);
    b.caption("Marco_Delay_Setting_Lable", 34, 42, 90);
    b.caption("Marco_No_Delay_Lable", 34, 68, 200);
    b.caption("Marco_MS_Lable", 192, 42, 40);
    b.caption("Marco_Stop_Enter_Lable", 34, 102, 220);
    b.caption("Marco_Stop_Count_Lable", 34, 128, 160);
    // Gun page: one row per parameter, the three records as columns.
    b.caption("Gun_Marco_Fire_Count_Lable", 340, 62, 150);
    b.caption("Gun_Marco_Fire_X_Lable", 340, 98, 150);
    b.caption("Gun_Marco_X_Offset_Lable", 340, 134, 150);
    b.caption("Gun_Marco_Fire_Y_Lable", 340, 170, 150);
    b.caption("Gun_Marco_Y_Offset_Lable", 340, 206, 150);
    b.caption("Gun_Marco_Fire_Delay_Lable", 340, 242, 150);
    b.caption("Gun_Marco_Keep_Left_Lable", 340, 316, 150);
    b.caption("Gun_Marco_Color_Lable", 340, 278, 150);
    // LED-mode captions beside their radios; the 7723B set sits where the 7721B set does.
    b.colour("LED_Mode_Option_Lable", {230, 230, 230});
    b.set("LED_Mode_Option_Lable_Size", 9);
    for (int m = 1; m <= 7; ++m) {
        const int y = 144 + (m - 1) * 32;
        b.xy(numbered("LED_Mode_", m, "_Lable"), 182, y);
        b.xy(numbered("LED_Mode_", m, "_7723_Lable"), 182, y);
        b.set(numbered("LED_Mode_", m, "_Lable_Width"), 220);
    }
    for (const auto& [stem, x] : {std::pair{"LED_Mode_Light_All_Lable", 542},
                                  std::pair{"LED_Mode_Light_Half_Lable", 722}}) {
        b.xy(stem, x, 254);
        b.set(std::string(stem) + "_Size", 9);
        b.set(std::string(stem) + "_Width", 120);
    }
}

// The five dialogs draw on the 530 x 200 Msg picture: title, input, confirm and clear centred
// at the bottom, close in the top right corner.
void dialogs(Builder& b) {
    b.set("Size_K", 9);
    b.colour("Color_K", kWhite);
    b.colour("Color_K_AK", kDialogEditText);
    b.xy("AKT", 30, 20);
    b.xy("AKC", 30, 62);
    b.set("AKC_W", 470);
    b.xy("MK_C", 30, 100);
    b.xy("MK_S", 140, 100);
    b.xy("MK_A", 250, 100);
    b.xy("MK_W", 360, 100);
    b.xy("AK_Cfm", 150, 150);
    b.xy("AK_Clear", 278, 150);
    b.xy("AK_Close", 498, 10);

    b.set("Size_L", 9);
    b.colour("Color_L", kWhite);
    b.colour("Color_L_MN", kDialogEditText);
    b.xy("MNT", 30, 24);
    b.xy("MNC", 30, 72);
    b.set("MNC_W", 470);
    b.xy("MN_Cfm", 150, 140);
    b.xy("MN_Clear", 278, 140);
    b.xy("MN_Close", 498, 10);

    b.set("Size_M", 9);
    b.colour("Color_M", kWhite);
    b.colour("Color_M_MN", kDialogEditText);
    b.xy("NewX", 30, 24);
    b.xy("NewY", 280, 24);
    b.xy("NewXVal", 30, 72);
    b.set("NewXVal_W", 220);
    b.xy("NewYVal", 280, 72);
    b.set("NewYVal_W", 220);
    b.xy("NewXY_Cfm", 150, 140);
    b.xy("NewXY_Clear", 278, 140);
    b.xy("NewXY_Close", 498, 10);
}

} // namespace

LayoutValues buildLayoutValues(int layoutIndex) {
    LayoutValues out;
    Builder b(out);
    // Spanish captions run longer: layout 2 sets the bar, key and combo captions one point
    // smaller and widens the menus.
    const bool spanish = layoutIndex == 2;
    navigation(b, spanish ? 9 : 10);
    buttonPage(b, spanish ? 9 : 10, spanish ? 8 : 9);
    menus(b, spanish ? 8 : 9, spanish ? 30 : 0);
    advancedPage(b);
    breathingPage(b);
    macroPage(b);
    updatePage(b);
    gunPage(b);
    pageLabels(b);
    dialogs(b);
    return out;
}

} // namespace gm::layouts
