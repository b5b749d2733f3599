/*
 * Expands the kFamilies table into the flat list of layout keys in reading order, and reads those
 * keys from an IniFile section. Each family has a stem, a member range substituted for '#', and a
 * suffix list. Each member and suffix pair gives one LayoutKey, which carries the family's group,
 * parent, description and LED-mode set. keyTable builds the list once, with a case-insensitive
 * name index used by findLayoutKey. checkLayout walks the list to prove that every key the product
 * reads parses, and readLayoutKeptValues picks out the kKeptKeys entries and stores them in a
 * LayoutKeptValues.
 */
#include "skin/LayoutKeys.h"

#include "skin/AsciiCase.h"

#include <unordered_map>
#include <vector>

namespace gm {
namespace {

using Kind = LayoutKeyKind;
using Group = LayoutGroup;

// One key of a family member: the text after the member's stem and what the key holds.
struct Suffix {
    // Appended to the member stem unchanged. An empty text makes the key name the stem itself.
    std::string_view text;
    // Colour means the key stands for several channel keys, each the key name plus one of
    // kColourChannelSuffixes. Every other kind is one integer under the key's own name.
    Kind kind;
};

// For a key that is one integer under the stem's own name, e.g. Size_A.
constexpr Suffix kSingle[] = {{"", Kind::Integer}};
// For a colour named by the stem alone, e.g. Color_A, whose values are read from Color_A plus each
// channel suffix.
constexpr Suffix kColour[] = {{"", Kind::Colour}};
// Position only: P1 gives the keys P1_X and P1_Y.
constexpr Suffix kXY[] = {{"_X", Kind::Integer}, {"_Y", Kind::Integer}};
// _Enable comes first so that, in table order, a member's enable flag is read before the _X and _Y
// keys it gates.
constexpr Suffix kEnableXY[] = {
    {"_Enable", Kind::Enable}, {"_X", Kind::Integer}, {"_Y", Kind::Integer}};
// Position plus a D value, used by the step-row families, e.g. Spd_X, Spd_Y and Spd_D.
constexpr Suffix kXYD[] = {{"_X", Kind::Integer}, {"_Y", Kind::Integer}, {"_D", Kind::Integer}};
// Position plus width, e.g. AKC_X, AKC_Y and AKC_W.
constexpr Suffix kXYW[] = {{"_X", Kind::Integer}, {"_Y", Kind::Integer}, {"_W", Kind::Integer}};
// Position plus height; RecDelay is the only family that uses it.
constexpr Suffix kXYH[] = {{"_X", Kind::Integer}, {"_Y", Kind::Integer}, {"_H", Kind::Integer}};
// Bounds of the macro lists, with the keys in the order X, Y, H, W.
constexpr Suffix kXYHW[] = {
    {"_X", Kind::Integer}, {"_Y", Kind::Integer}, {"_H", Kind::Integer}, {"_W", Kind::Integer}};
// Used by InsertRecDelay, whose description places radio i at Y + i*H and each label D to the
// right.
constexpr Suffix kXYHD[] = {
    {"_X", Kind::Integer}, {"_Y", Kind::Integer}, {"_H", Kind::Integer}, {"_D", Kind::Integer}};
// Label rule: position, colour, font size, width (the height is twice the font size).
constexpr Suffix kLabel[] = {{"_X", Kind::Integer},
                             {"_Y", Kind::Integer},
                             {"", Kind::Colour},
                             {"_Size", Kind::Integer},
                             {"_Width", Kind::Integer}};
// A label without a colour key of its own: the two light captions take their colour from
// LED_Mode_Option_Lable.
constexpr Suffix kXYSizeWidth[] = {{"_X", Kind::Integer},
                                   {"_Y", Kind::Integer},
                                   {"_Size", Kind::Integer},
                                   {"_Width", Kind::Integer}};
// A colour and a font size without a position, e.g. the Colour key LED_Mode_Option_Lable and the
// integer LED_Mode_Option_Lable_Size.
constexpr Suffix kColourSize[] = {{"", Kind::Colour}, {"_Size", Kind::Integer}};
// Width alone. The second LED_Mode_#_Lable family uses it to add
// LED_Mode_1_Lable_Width..LED_Mode_7_Lable_Width after both LED-mode caption position families.
constexpr Suffix kWidth[] = {{"_Width", Kind::Integer}};

// A family of keys: members first..last ('#' in the stem), each with the same suffixes.
struct Family {
    // Copied into every key the family yields.
    Group group;
    // A '#' here is replaced by the member number; memberStem replaces only the first one.
    std::string_view stem;
    // first..last is inclusive. The single families in the table use 0, 0 and so yield one member.
    int first;
    int last;
    std::span<const Suffix> suffixes;
    // Copied into LayoutKey::parent. It is empty for the size, colour and width families, which
    // place nothing.
    std::string_view parent;
    std::string_view what;
    // Only the LED-mode families set Plain or Chip7723. readsKey turns this into whether
    // checkLayout reads the key for the product's chip setting.
    LedModeKeySet ledModeSet = LedModeKeySet::Both;
};

// Parent text for the navigation-bar buttons, which exist once on each of the five pages.
constexpr std::string_view kNavPages = "gbPage1..gbPage5";

// The families in reading order. The texts say what a family places and by which rule; the rules
// are those of the layout pass (button, check, swatch, step-row and label rule).
constexpr Family kFamilies[] = {
    // A, B: navigation bar. Every button exists once per page (suffix _1.._5); a key applies to
    // all five copies.
    {Group::A, "Size_A", 0, 0, kSingle, "", "font size of the reset-button captions"},
    {Group::A, "Color_A", 0, 0, kColour, "", "font colour of the reset-button captions"},
    {Group::A, "Btn_A2", 0, 0, kEnableXY, kNavPages,
     "reset button 1 Img_Confirm1_n / Btn_Confirm1_n (button rule)"},
    {Group::A, "Btn_A3", 0, 0, kEnableXY, kNavPages,
     "reset button 2 Img_Confirm2_n / Btn_Confirm2_n (button rule)"},
    {Group::A, "Btn_A5", 0, 0, kEnableXY, kNavPages,
     "reset button 3 Img_Confirm3_n / Btn_Confirm3_n (button rule)"},
    {Group::A, "Btn_A4", 0, 0, kEnableXY, kNavPages,
     "exit button Img_Exit_n / Btn_Exit_n (button rule)"},
    {Group::A, "Btn_A6", 0, 0, kEnableXY, kNavPages,
     "minimize button Img_Mini_n / Btn_Mini_n (button rule)"},
    {Group::B, "Size_B", 0, 0, kSingle, "", "font size of the page, file and language buttons"},
    {Group::B, "Color_B", 0, 0, kColour, "", "font colour of the page, file and language buttons"},
    {Group::B, "Btn_Space_F", 0, 0, kSingle, "",
     "front inset of the B-button labels (label Left = X + inset)"},
    {Group::B, "Btn_Space_B", 0, 0, kSingle, "",
     "back inset of the B-button labels (label Width = image width - both insets)"},
    {Group::B, "Btn_B#", 1, 12, kEnableXY, kNavPages,
     "page, file or language button B# (button rule with the label insets)"},

    // C: button page.
    {Group::C, "Size_C", 0, 0, kSingle, "",
     "font size of the key labels Key1..Key12 (combo labels get one less)"},
    {Group::C, "Color_C", 0, 0, kColour, "", "font colour of the key labels and combo labels"},
    {Group::C, "P1", 0, 0, kXY, "gbPage1", "mouse picture Img_P1 (position)"},
    {Group::C, "Key_Width", 0, 0, kSingle, "", "width of every key label and its Img_Key"},
    {Group::C, "Key#", 1, 12, kEnableXY, "gbPage1",
     "key label of layout button # with its Img_Key, both Key_Width wide (button rule)"},
    {Group::C, "ComboxKey_X_Offset", 0, 0, kSingle, "",
     "combo label IB_ComboKey left = check picture left + this"},
    {Group::C, "ComboxKey_Y_Offset", 0, 0, kSingle, "",
     "combo label IB_ComboKey top = check picture top + this"},
    {Group::C, "ComboKey#", 1, 8, kEnableXY, "gbPage1",
     "combo-key entry #: check picture Img_ComboKey# at (X, Y), label IB_ComboKey# at the "
     "offsets"},
    {Group::C, "Combox_Width", 0, 0, kSingle, "", "width of the combo labels IB_ComboKey1..8"},
    {Group::C, "Combox_Font_Size", 0, 0, kSingle, "",
     "font size of the combo labels (height twice that)"},

    // G: assignment menus.
    {Group::G, "Size_G", 0, 0, kSingle, "",
     "font size of every menu item, submenu arrow and of LB_Name, LB_Script"},
    {Group::G, "Color_G", 0, 0, kColour, "", "font colour of the menu items (kept)"},
    {Group::G, "Color_G_Back", 0, 0, kColour, "", "background of the menu panels (kept)"},
    {Group::G, "Color_G_Border", 0, 0, kColour, "",
     "border of the menu panels and of LB_Name, LB_Script"},
    {Group::G, "Color_G_SF", 0, 0, kColour, "", "font of a hovered menu item (kept)"},
    {Group::G, "Color_G_SP", 0, 0, kColour, "", "background of a hovered menu item (kept)"},
    {Group::G, "M_L_W", 0, 0, kSingle, "", "width of Pnl_Main; its items 4 less"},
    {Group::G, "SP_L_W", 0, 0, kSingle, "", "width of Pnl_Special; its items 4 less"},
    {Group::G, "O_L_W", 0, 0, kSingle, "", "width of the third-level menu panels; items 4 less"},

    // D: advanced page.
    {Group::D, "Size_D", 0, 0, kSingle, "",
     "font size of the step numbers and CPI value labels (CPI level names one more)"},
    {Group::D, "Color_D_Selected", 0, 0, kColour, "",
     "font colour of lbl_AIMDPI and of a CPI level inside the count (kept)"},
    {Group::D, "Color_D_notSelected", 0, 0, kColour, "",
     "font colour of lbl_AIMDPIValue, the fire-key edits and a CPI level outside the count "
     "(kept)"},
    {Group::D, "Color_D_Back", 0, 0, kColour, "", "background of the fire-key edits"},
    {Group::D, "Color_D_Border", 0, 0, kColour, "", "border of the fire-key edits"},
    {Group::D, "P2", 0, 0, kXY, "gbPage2", "page picture Img_P2 (position)"},
    {Group::D, "FK#Cnt", 1, 3, kXY, "gbPage2", "repeat edit Edt_Repeat# of fire key # (position)"},
    {Group::D, "FK#Delay", 1, 3, kXY, "gbPage2",
     "interval edit Edt_DelayTime# of fire key # (position)"},
    {Group::D, "FK#Continue", 1, 3, kXY, "gbPage2",
     "continuous check Img_Fire#Continue / lbl_Fire#Continue (check rule)"},
    {Group::D, "Rep#", 1, 4, kXY, "gbPage2",
     "report-rate radio Img_Rep# at (X, Y), click label lbl_Rep# at (X - 4, Y - 2)"},
    {Group::D, "Spd", 0, 0, kXYD, "gbPage2",
     "pointer-speed row Img_Spd1..11 with lbl_Spd1..11, slider slider_Spd (step-row rule)"},
    {Group::D, "DbSpd", 0, 0, kXYD, "gbPage2",
     "double-click row Img_DbSpd1..11 with lbl_DbSpd1..11, slider slider_DbSpd (step-row rule)"},
    {Group::D, "ScrSpd", 0, 0, kXYD, "gbPage2",
     "wheel row Img_ScrSpd1..11 with lbl_ScrSpd1..11, slider slider_SrcSpd (step-row rule)"},
    {Group::D, "IsControl", 0, 0, kXY, "gbPage2",
     "pointer-precision check Img_IsControl / lbl_IsControl (check rule, label at X - 8)"},
    {Group::D, "IsScreen", 0, 0, kXY, "gbPage2",
     "scroll-one-screen check Img_IsScreen / lbl_IsScreen (check rule)"},
    {Group::D, "DPI_Orientation", 0, 0, kSingle, "",
     "direction of the CPI and AIM step rows: 0 vertical (upwards from Y), 1 horizontal (kept)"},
    {Group::D, "DPI_Count", 0, 0, kXY, "gbPage2", "level-count box combox_dpi_count (position)"},
    {Group::D, "DPI#_Color", 1, 8, kXY, "gbPage2",
     "colour swatch Img_DPI#Col, cs_DPI#Col, lbl_DPI#Col of CPI level # (swatch rule)"},
    {Group::D, "DPI#_Check", 1, 8, kXY, "gbPage2",
     "current-level mark Img_DPI# of CPI level # (position)"},
    {Group::D, "DPI#", 1, 8, kXY, "gbPage2", "level name lbl_DPI# (position)"},
    {Group::D, "DPI#_Value", 1, 8, kXY, "gbPage2", "level value lbl_DPI#Value (position)"},
    {Group::D, "DPI#_Steps", 1, 8, kXYD, "gbPage2",
     "CPI row Img_DPI#_1..12 and slider slider_DPI# (step row in the DPI_Orientation "
     "direction, no numbers)"},
    {Group::D, "AIMDPI", 0, 0, kXY, "gbPage2", "AIM level name lbl_AIMDPI (position)"},
    {Group::D, "AIMDPI_Value", 0, 0, kXY, "gbPage2", "AIM value lbl_AIMDPIValue (position)"},
    {Group::D, "AIMDPI_Steps", 0, 0, kXYD, "gbPage2",
     "AIM row Img_AIMDPI_1..12 and slider slider_AIM (as the CPI rows)"},
    {Group::D, "LED_Color_#_Lable", 1, 10, kXY, "gbPage2",
     "colour swatch Img_Col#, cs_Col#, lbl_Col# (swatch rule)"},
    {Group::D, "Color_BG_Slider", 0, 0, kColour, "", "background of every slider"},

    // E: breathing-light page.
    {Group::E, "Size_E", 0, 0, kSingle, "", "font size of lbl_Fall1..10 and lbl_MCULEDStep_1..8"},
    {Group::E, "Color_E", 0, 0, kColour, "", "font colour of the same number labels"},
    {Group::E, "P3", 0, 0, kXY, "gbPage3", "page picture Img_P3 (position)"},
    {Group::E, "StepTime", 0, 0, kXYD, "gbPage3",
     "speed rows Img_Fall1..10 and Img_MCULEDStep_1..8 with their numbers, sliders "
     "slider_RGB_Speed and slider_MCULED_Speed (step-row rule, pitch from Img_MCULEDStep_1)"},
    {Group::E, "StepTime_Width", 0, 0, kSingle, "", "width of both speed sliders"},
    {Group::E, "LEDMode#", 1, 7, kXY, "gbPage3",
     "LED-mode radio Img_LED# (position; read when IC_Config_Type is 1)", LedModeKeySet::Plain},
    {Group::E, "LEDMode#_7723", 1, 7, kXY, "gbPage3",
     "LED-mode radio Img_LED# (position; read when IC_Config_Type is not 1)",
     LedModeKeySet::Chip7723},
    {Group::E, "LED3Control", 0, 0, kXY, "gbPage3",
     "full-light radio Img_MCULED3Control at (X, Y), lbl_MCULED3Control at (X - 4, Y - 2)"},
    {Group::E, "LED6Control", 0, 0, kXY, "gbPage3",
     "half-light radio Img_MCULED6Control at (X, Y), lbl_MCULED6Control at (X - 4, Y - 2)"},

    // F: macro page.
    {Group::F, "Size_F", 0, 0, kSingle, "",
     "font size of the macro page's buttons, lists, edits and insert panel"},
    {Group::F, "Color_F", 0, 0, kColour, "",
     "font colour of Btn_New, Btn_Start, Btn_Add_Mouse, btn_Delete, Btn_delete_mouse"},
    {Group::F, "Color_F_I", 0, 0, kColour, "", "font colour of the insert panel (kept)"},
    {Group::F, "Color_F_LBorder", 0, 0, kColour, "", "border of the delay, count and X/Y edits"},
    {Group::F, "Color_F_Font", 0, 0, kColour, "",
     "font colour of the macro lists, PC-macro panel buttons and delay edits (kept)"},
    {Group::F, "Color_F_Back", 0, 0, kColour, "",
     "background of the PC-macro panel buttons and the delay and insert edits (kept)"},
    {Group::F, "Color_MACRO", 0, 0, kColour, "", "background of a selected list line (kept)"},
    {Group::F, "Color_F_LBack", 0, 0, kColour, "", "background of the macro name lists (kept)"},
    {Group::F, "P4", 0, 0, kXY, "gbPage4", "page picture Img_P4 (position)"},
    {Group::F, "PCMacroName", 0, 0, kXYHW, "gbPage4", "PC macro list LB_PCMacroName (bounds)"},
    {Group::F, "MacroContent", 0, 0, kXYHW, "gbPage4", "macro event list LB_macro (bounds)"},
    {Group::F, "MseMacroName", 0, 0, kXYHW, "gbPage4", "device macro list LB_MacroName (bounds)"},
    {Group::F, "MacroNameHeight", 0, 0, kSingle, "", "item height of the five macro lists (kept)"},
    {Group::F, "Edit_PCMarco_Width", 0, 0, kSingle, "",
     "width of the pop-up Pnl_PCMacro; its buttons 2 less"},
    {Group::F, "BtnNew", 0, 0, kXY, "gbPage4", "Img_New / Btn_New (button rule)"},
    {Group::F, "BtnStart", 0, 0, kXY, "gbPage4", "Img_Start / Btn_Start (button rule)"},
    {Group::F, "BtnDelete", 0, 0, kXY, "gbPage4", "Img_Delete / btn_Delete (button rule)"},
    {Group::F, "BtnAddMouse", 0, 0, kXY, "gbPage4", "Img_Add_Mouse / Btn_Add_Mouse (button rule)"},
    {Group::F, "BtnDeleteMouse", 0, 0, kXY, "gbPage4",
     "Img_delete_mouse / Btn_delete_mouse (button rule)"},
    {Group::F, "DelayTime", 0, 0, kXY, "gbPage4", "delay group box Gb_Delay (position)"},
    {Group::F, "DelayTime_W", 0, 0, kSingle, "", "width of Gb_Delay"},
    {Group::F, "RecDelay", 0, 0, kXYH, "Gb_Delay",
     "real-delay radio LED_RecDelay (position; _H is read and has no effect)"},
    {Group::F, "DelaySetting", 0, 0, kXY, "Gb_Delay", "fixed-delay radio LED_DelayTime (position)"},
    {Group::F, "NoDelay", 0, 0, kXY, "Gb_Delay", "no-delay radio LED_NoDelay (position)"},
    {Group::F, "DelayEdit", 0, 0, kXY, "Gb_Delay", "fixed-delay edit Edt_Delay (position)"},
    {Group::F, "EditStopCount", 0, 0, kXY, "Gb_Delay", "cycle-count edit Edt_StopCount (position)"},
    {Group::F, "ReleaseStopEnter", 0, 0, kXY, "Gb_Delay",
     "stop-on-release radio Img_ReleaseStopEnter (position)"},
    {Group::F, "ReleaseStopCount", 0, 0, kXY, "Gb_Delay",
     "stop-after-count radio Img_ReleaseStopCount (position)"},
    {Group::F, "Insert", 0, 0, kXY, "gbPage4",
     "insert panel Gb_Insert and its picture Img_InsertBase (position)"},
    {Group::F, "InsertList", 0, 0, kXY, "Gb_Insert", "insert choice box CB_Insert (position)"},
    {Group::F, "InsertRecDelay", 0, 0, kXYHD, "Gb_Insert",
     "insert delay radios LED_InsertRecDelay, LED_InsertDelayTime, LED_InsertNoDelay at "
     "(X, Y + i*H), their labels IB_Insert... at (X + D, Y + i*H)"},
    {Group::F, "InsertDelayEdit", 0, 0, kXY, "Gb_Insert",
     "Edt_InsertDelay at (X, Y), lbl_Delay at (X - 74, Y + 2), lbl_s_A at (X + 44, Y + 2)"},
    {Group::F, "InsertAxisEdit", 0, 0, kXY, "Gb_Insert",
     "edt_XAxisValue at (X - 80, Y), lbl_XAxisValue at (X - 120, Y + 2); edt_YAxisValue and "
     "edt_Repeat at (X, Y), lbl_YAxisValue at (X - 32, Y + 2), lbl_Repeat at (X - 64, Y + 2)"},
    {Group::F, "InsertBtnStart", 0, 0, kXY, "Gb_Insert",
     "Img_InsertStart / Btn_InsertStart (button rule)"},
    {Group::F, "InsertBtnOK", 0, 0, kXY, "Gb_Insert", "Img_OK / Btn_OK (button rule)"},
    {Group::F, "InsertBtnCancel", 0, 0, kXY, "Gb_Insert", "Img_Cancel / Btn_Cancel (button rule)"},

    // I: update page.
    {Group::I, "Size_I", 0, 0, kSingle, "", "font size of lbl_LoadBIN, Btn_LoadBIN, Btn_Program"},
    {Group::I, "Color_I", 0, 0, kColour, "", "font colour of the same"},
    {Group::I, "P5", 0, 0, kXY, "gbPage5", "update picture Img_P5 (position)"},
    {Group::I, "lbl_BINPath", 0, 0, kXY, "gbPage5", "caption lbl_BINPath (position)"},
    {Group::I, "lbl_LoadBin", 0, 0, kXY, "gbPage5", "file path label lbl_LoadBIN (position)"},
    {Group::I, "Btn_LoadBin", 0, 0, kXY, "gbPage5", "Img_LoadBIN / Btn_LoadBIN (button rule)"},
    {Group::I, "Btn_Program", 0, 0, kXY, "gbPage5", "Img_Program / Btn_Program (button rule)"},

    // J: gun page.
    {Group::J, "Size_J", 0, 0, kSingle, "",
     "font size of the gun parameter edits, the gun page buttons and the fire-macro recorder"},
    {Group::J, "Color_J_Font", 0, 0, kColour, "", "font colour of the eighteen parameter edits"},
    {Group::J, "Color_J_Back", 0, 0, kColour, "", "background of the parameter edits"},
    {Group::J, "Color_J_Border", 0, 0, kColour, "", "border of the parameter edits"},
    {Group::J, "P6", 0, 0, kXY, "gbPage6", "gun page picture Img_P6 (position)"},
    {Group::J, "Fire#", 1, 7, kXY, "gbPage6", "gun # Img_Fire# / Btn_Fire# (button rule)"},
    {Group::J, "GunMode#", 1, 5, kXY, "gbPage6", "gun-mode picture Img_GunMode# (position)"},
    {Group::J, "IsHasLK", 0, 0, kXY, "gbPage6",
     "keep-left check Img_FireSelLeft / lbl_FireSelLeft (check rule)"},
    {Group::J, "FireCnt#", 1, 3, kXY, "gbPage6", "edit Edt_FireCnt# (position)"},
    {Group::J, "FireX#", 1, 3, kXY, "gbPage6", "edit Edt_FireX# (position)"},
    {Group::J, "FireX#_Offset", 1, 3, kXY, "gbPage6", "edit Edt_FireX#Offset (position)"},
    {Group::J, "FireY#", 1, 3, kXY, "gbPage6", "edit Edt_FireY# (position)"},
    {Group::J, "FireY#_Offset", 1, 3, kXY, "gbPage6", "edit Edt_FireY#Offset (position)"},
    {Group::J, "FireTime#", 1, 3, kXY, "gbPage6", "edit Edt_FireTime# (position)"},
    {Group::J, "FireColor#", 1, 3, kXY, "gbPage6",
     "colour swatch Img_FireColor#, cs_FireColor#, IB_FireColor# (swatch rule)"},
    {Group::J, "FireConfirm", 0, 0, kXY, "gbPage6",
     "Img_FireConfirm / Btn_FireConfirm (button rule)"},
    {Group::J, "FireCancel", 0, 0, kXY, "gbPage6", "Img_FireExit / Btn_FireExit (button rule)"},

    // Page labels (label rule: position, font colour, font size, width; height twice the size).
    {Group::PageLabels, "Fire_Key_Lable", 0, 0, kLabel, "gbPage2", "lbl_FireKey (label rule)"},
    {Group::PageLabels, "Fire_Key#_Lable", 1, 3, kLabel, "gbPage2", "lbl_FireKey# (label rule)"},
    {Group::PageLabels, "Fire_Key_Count_Lable", 0, 0, kLabel, "gbPage2",
     "lbl_Fire_Count (label rule)"},
    {Group::PageLabels, "Fire_Key_Time_Lable", 0, 0, kLabel, "gbPage2",
     "lbl_Fire_Time (label rule)"},
    {Group::PageLabels, "Fire_Key_Continue_Lable", 0, 0, kLabel, "gbPage2",
     "lbl_Fire_Continue (label rule)"},
    {Group::PageLabels, "Mouse_Speed_Lable", 0, 0, kLabel, "gbPage2",
     "lbl_Mouse_Speed (label rule)"},
    {Group::PageLabels, "Mouse_IsControl_Lable", 0, 0, kLabel, "gbPage2",
     "lbl_Is_Control (label rule)"},
    {Group::PageLabels, "Mouse_Double_Click_Lable", 0, 0, kLabel, "gbPage2",
     "lbl_Double_Click (label rule)"},
    {Group::PageLabels, "Mouse_Roller_Speed_Lable", 0, 0, kLabel, "gbPage2",
     "lbl_Roller_Speed (label rule)"},
    {Group::PageLabels, "Mouse_Roll_All_Screen_Lable", 0, 0, kLabel, "gbPage2",
     "lbl_Roll_All_Screen (label rule)"},
    {Group::PageLabels, "DPI_Setting_Lable", 0, 0, kLabel, "gbPage2",
     "lbl_DPI_Setting (label rule)"},
    {Group::PageLabels, "DPI_Count_Lable", 0, 0, kLabel, "gbPage2", "lbl_DPI_Count (label rule)"},
    {Group::PageLabels, "DPI_Value_Lable", 0, 0, kLabel, "gbPage2", "lbl_DPI_Value (label rule)"},
    {Group::PageLabels, "Rating_Setting_Lable", 0, 0, kLabel, "gbPage2",
     "lbl_Rating_Setting (label rule)"},
    {Group::PageLabels, "Rating_Value_#_Lable", 1, 4, kLabel, "gbPage2",
     "lbl_Rating_Value# (label rule)"},
    {Group::PageLabels, "LED_Effect_Setting_Lable", 0, 0, kLabel, "gbPage3",
     "lbl_LED_Effect_Setting (label rule)"},
    {Group::PageLabels, "LED_Effect_Slow_Lable", 0, 0, kLabel, "gbPage3",
     "lbl_LED_Effect_Slow (label rule)"},
    {Group::PageLabels, "LED_Effect_Fast_Lable", 0, 0, kLabel, "gbPage3",
     "lbl_LED_Effect_Fast (label rule)"},
    {Group::PageLabels, "LED_Mode_Lable", 0, 0, kLabel, "gbPage3", "lbl_LED_Mode (label rule)"},
    {Group::PageLabels, "LED_Light_Lable", 0, 0, kLabel, "gbPage3", "lbl_LED_Light (label rule)"},
    {Group::PageLabels, "LED_Color_Lable", 0, 0, kLabel, "gbPage2", "lbl_LED_Color (label rule)"},
    {Group::PageLabels, "Marco_List_Lable", 0, 0, kLabel, "gbPage4", "lbl_Marco_List (label rule)"},
    {Group::PageLabels, "Marco_Mouse_List_Lable", 0, 0, kLabel, "gbPage4",
     "lbl_Mouse_Marco_List (label rule)"},
    {Group::PageLabels, "Marco_Content_Lable", 0, 0, kLabel, "gbPage4",
     "lbl_Marco_Content (label rule)"},
    {Group::PageLabels, "Marco_Record_Delay_Lable", 0, 0, kLabel, "Gb_Delay",
     "lbl_Record_Delay (label rule)"},
    {Group::PageLabels, "Marco_Delay_Setting_Lable", 0, 0, kLabel, "Gb_Delay",
     "lbl_Delay_Setting (label rule)"},
    {Group::PageLabels, "Marco_No_Delay_Lable", 0, 0, kLabel, "Gb_Delay",
     "lbl_No_Delay (label rule)"},
    {Group::PageLabels, "Marco_MS_Lable", 0, 0, kLabel, "Gb_Delay", "lbl_MS (label rule)"},
    {Group::PageLabels, "Marco_Stop_Enter_Lable", 0, 0, kLabel, "Gb_Delay",
     "lbl_ReleaseStopEnter (label rule)"},
    {Group::PageLabels, "Marco_Stop_Count_Lable", 0, 0, kLabel, "Gb_Delay",
     "lbl_ReleaseStopCount (label rule)"},
    {Group::PageLabels, "Gun_Marco_Fire_Count_Lable", 0, 0, kLabel, "gbPage6",
     "lbl_Fire_Marco_Count (label rule)"},
    {Group::PageLabels, "Gun_Marco_Fire_X_Lable", 0, 0, kLabel, "gbPage6",
     "lbl_Fire_Marco_X (label rule)"},
    {Group::PageLabels, "Gun_Marco_X_Offset_Lable", 0, 0, kLabel, "gbPage6",
     "lbl_Fire_Marco_X_Offset (label rule)"},
    {Group::PageLabels, "Gun_Marco_Fire_Y_Lable", 0, 0, kLabel, "gbPage6",
     "lbl_Fire_Marco_Y (label rule)"},
    {Group::PageLabels, "Gun_Marco_Y_Offset_Lable", 0, 0, kLabel, "gbPage6",
     "lbl_Fire_Marco_Y_Offset (label rule)"},
    {Group::PageLabels, "Gun_Marco_Fire_Delay_Lable", 0, 0, kLabel, "gbPage6",
     "lbl_Fire_Marco_Delay (label rule)"},
    {Group::PageLabels, "Gun_Marco_Keep_Left_Lable", 0, 0, kLabel, "gbPage6",
     "lbl_Fire_Keep_Left (label rule)"},
    {Group::PageLabels, "Gun_Marco_Color_Lable", 0, 0, kLabel, "gbPage6",
     "lbl_Fire_Marco_Color (label rule)"},
    {Group::PageLabels, "LED_Mode_Option_Lable", 0, 0, kColourSize, "",
     "font colour and size of the LED-mode captions lbl_LED1..7 and the two light captions"},
    {Group::PageLabels, "LED_Mode_#_Lable", 1, 7, kXY, "gbPage3",
     "LED-mode caption lbl_LED# (label rule; read when IC_Config_Type is 1)", LedModeKeySet::Plain},
    {Group::PageLabels, "LED_Mode_#_7723_Lable", 1, 7, kXY, "gbPage3",
     "LED-mode caption lbl_LED# (label rule; read when IC_Config_Type is not 1)",
     LedModeKeySet::Chip7723},
    {Group::PageLabels, "LED_Mode_#_Lable", 1, 7, kWidth, "", "width of lbl_LED#"},
    {Group::PageLabels, "LED_Mode_Light_All_Lable", 0, 0, kXYSizeWidth, "gbPage3",
     "full-light caption lbl_MCULED3Control (label rule, colour LED_Mode_Option_Lable)"},
    {Group::PageLabels, "LED_Mode_Light_Half_Lable", 0, 0, kXYSizeWidth, "gbPage3",
     "half-light caption lbl_MCULED6Control (label rule, colour LED_Mode_Option_Lable)"},

    // K: TForm2, key combination.
    {Group::K, "Size_K", 0, 0, kSingle, "",
     "font sizes: lbl_Assembly +5, Edt_Assembly +3, modifier boxes +0, buttons +1"},
    {Group::K, "Color_K", 0, 0, kColour, "", "font colour of the title, boxes and buttons"},
    {Group::K, "Color_K_AK", 0, 0, kColour, "", "font colour of Edt_Assembly"},
    {Group::K, "AKT", 0, 0, kXY, "TForm2", "title lbl_Assembly (position)"},
    {Group::K, "AKC", 0, 0, kXYW, "TForm2", "edit Edt_Assembly (position and width)"},
    {Group::K, "MK_C", 0, 0, kXY, "TForm2", "modifier box CB_Ctrl (position)"},
    {Group::K, "MK_S", 0, 0, kXY, "TForm2", "modifier box CB_Shift (position)"},
    {Group::K, "MK_A", 0, 0, kXY, "TForm2", "modifier box CB_Alt (position)"},
    {Group::K, "MK_W", 0, 0, kXY, "TForm2", "modifier box CB_Win (position)"},
    {Group::K, "AK_Cfm", 0, 0, kXY, "TForm2", "IB_Confirm + Img_Confirm (button rule)"},
    {Group::K, "AK_Clear", 0, 0, kXY, "TForm2", "IB_Cancel + Img_Cancel (button rule)"},
    {Group::K, "AK_Close", 0, 0, kXY, "TForm2", "IB_Close + Img_Close (button rule)"},

    // L: TForm3, TForm4, TForm5 (macro name, edit key, edit delay).
    {Group::L, "Size_L", 0, 0, kSingle, "", "font sizes: title +5, edit +3, buttons +1"},
    {Group::L, "Color_L", 0, 0, kColour, "", "font colour of the title and buttons"},
    {Group::L, "Color_L_MN", 0, 0, kColour, "", "font colour of the edit"},
    {Group::L, "MNT", 0, 0, kXY, "TForm3..TForm5",
     "title lbl_MacroName / lbl_EditKey / lbl_EditTime (position)"},
    {Group::L, "MNC", 0, 0, kXYW, "TForm3..TForm5",
     "edit Edt_MacroName / Edt_EditKey / Edt_EditTime (position and width)"},
    {Group::L, "MN_Cfm", 0, 0, kXY, "TForm3..TForm5", "IB_Confirm + Img_Confirm (button rule)"},
    {Group::L, "MN_Clear", 0, 0, kXY, "TForm3..TForm5", "IB_Cancel + Img_Cancel (button rule)"},
    {Group::L, "MN_Close", 0, 0, kXY, "TForm3..TForm5", "IB_Close + Img_Close (button rule)"},

    // M: TForm6, X/Y value.
    {Group::M, "Size_M", 0, 0, kSingle, "", "font sizes: titles +5, edits +3, buttons +1"},
    {Group::M, "Color_M", 0, 0, kColour, "", "font colour of the two titles and buttons"},
    {Group::M, "Color_M_MN", 0, 0, kColour, "", "font colour of the two edits"},
    {Group::M, "NewX", 0, 0, kXY, "TForm6", "title lbl_EditX (position)"},
    {Group::M, "NewY", 0, 0, kXY, "TForm6", "title lbl_EditY (position)"},
    {Group::M, "NewXVal", 0, 0, kXYW, "TForm6", "edit Edt_EditX (position and width)"},
    {Group::M, "NewYVal", 0, 0, kXYW, "TForm6", "edit Edt_EditY (position and width)"},
    {Group::M, "NewXY_Cfm", 0, 0, kXY, "TForm6", "IB_Confirm + Img_Confirm (button rule)"},
    {Group::M, "NewXY_Clear", 0, 0, kXY, "TForm6", "IB_Cancel + Img_Cancel (button rule)"},
    {Group::M, "NewXY_Close", 0, 0, kXY, "TForm6", "IB_Close + Img_Close (button rule)"},
};

std::string memberStem(std::string_view stem, int member) {
    // "Btn_B#" with 3 gives "Btn_B3", and "LED_Color_#_Lable" with 10 gives "LED_Color_10_Lable".
    // A stem without '#' comes back unchanged.
    std::string name(stem);
    if (const std::size_t hash = name.find('#'); hash != std::string::npos)
        name.replace(hash, 1, std::to_string(member));
    return name;
}

bool hasEnableKey(std::span<const Suffix> suffixes) {
    // Only kEnableXY holds an Enable suffix in this table, so only its families gate their
    // positions.
    for (const Suffix& suffix : suffixes) {
        if (suffix.kind == Kind::Enable)
            return true;
    }
    return false;
}

struct KeyTable {
    // Every expanded key in kFamilies order. checkLayout and readLayoutKeptValues both depend on
    // this order.
    std::vector<LayoutKey> keys;
    // Maps a key name to its index in keys, ignoring ASCII case, so "btn_b3_x" finds Btn_B3_X. It
    // stores indices rather than pointers because keys grows while the map is filled, and a
    // reallocation moves the elements.
    std::unordered_map<std::string, std::size_t, AsciiCaseInsensitiveHash,
                       AsciiCaseInsensitiveEqual>
        byName;
};

const KeyTable& keyTable() {
    // An immediately called lambda builds the table on the first call. C++ runs such an
    // initialiser once even when several threads make the first call together, and the const table
    // is only read afterwards.
    static const KeyTable table = [] {
        KeyTable built;
        for (const Family& family : kFamilies) {
            // Worked out once per family: whether its members' positions are gated by an enable
            // flag.
            const bool gated = hasEnableKey(family.suffixes);
            // A family with first = last = 0 yields one member whose stem stays as written.
            for (int member = family.first; member <= family.last; ++member) {
                const std::string stem = memberStem(family.stem, member);
                for (const Suffix& suffix : family.suffixes) {
                    LayoutKey key;
                    // Through kLabel's empty colour suffix, Fire_Key_Lable is itself a Colour key,
                    // beside Fire_Key_Lable_X, _Y, _Size and _Width.
                    key.name = stem + std::string(suffix.text);
                    key.kind = suffix.kind;
                    key.group = family.group;
                    // The unexpanded stem, e.g. "Btn_B#", shared by every member of the family.
                    key.family = family.stem;
                    key.member = member;
                    key.parent = family.parent;
                    key.what = family.what;
                    key.ledModeSet = family.ledModeSet;
                    // Only the position keys are gated; the _Enable key itself is always read. For
                    // example, Btn_B4_X and Btn_B4_Y get enableKey Btn_B4_Enable.
                    if (gated && (suffix.text == "_X" || suffix.text == "_Y"))
                        key.enableKey = stem + "_Enable";
                    // The index is taken before push_back, so it equals the new key's position. If
                    // a name ever repeats, emplace keeps the first index.
                    built.byName.emplace(key.name, built.keys.size());
                    built.keys.push_back(std::move(key));
                }
            }
        }
        return built;
    }();
    return table;
}

bool readsKey(const LayoutKey& key, IcConfigType icConfigType) {
    // Plain keys are read only for Only7721B, and Chip7723 keys for every other setting, so one of
    // the two LED-mode position sets is checked and the other is skipped.
    switch (key.ledModeSet) {
    case LedModeKeySet::Both:
        return true;
    case LedModeKeySet::Plain:
        return icConfigType == IcConfigType::Only7721B;
    case LedModeKeySet::Chip7723:
        return icConfigType != IcConfigType::Only7721B;
    }
    // Reached for a ledModeSet outside the listed cases; such a key is read.
    return true;
}

// Reads the number or numbers of a table key; the first error stops.
std::optional<IniIntError> readKey(const IniFile& ini, std::string_view section,
                                   const LayoutKey& key, std::array<int, 3>& values) {
    // A non-colour key is one integer under its own name, stored in values[0].
    if (key.kind != Kind::Colour) {
        const IniIntResult number = ini.integer(section, key.name);
        if (!number.ok())
            return number.error();
        values[0] = number.value();
        return std::nullopt;
    }
    // A colour reads one integer per channel suffix. The first channel that fails to parse ends
    // the read, and later slots keep their earlier contents.
    for (std::size_t channel = 0; channel < kColourChannelSuffixes.size(); ++channel) {
        const IniIntResult number =
            ini.integer(section, key.name + std::string(kColourChannelSuffixes[channel]));
        if (!number.ok())
            return number.error();
        values[channel] = number.value();
    }
    return std::nullopt;
}

// Where a kept value goes: a colour member, an int member, or a flag set by value 1.
struct KeptKey {
    // Compared with the table key names, ignoring ASCII case.
    std::string_view name;
    // Each row of kKeptKeys sets exactly one of colour, number and flag. readLayoutKeptValues
    // tests them in that order.
    LayoutColour LayoutKeptValues::*colour;
    int LayoutKeptValues::*number;
    // Set true only for the value 1; 0, 2 and -1 all give false.
    bool LayoutKeptValues::*flag;
};

// readLayoutKeptValues finds these rows by walking the table, so a name here must also be a table
// key to be read. They are read without the chip and enable tests that checkLayout applies.
constexpr KeptKey kKeptKeys[] = {
    {"Btn_Space_F", nullptr, &LayoutKeptValues::btnSpaceF, nullptr},
    {"Btn_Space_B", nullptr, &LayoutKeptValues::btnSpaceB, nullptr},
    {"Btn_B2_Enable", nullptr, nullptr, &LayoutKeptValues::profile2ButtonShown},
    {"Btn_B3_Enable", nullptr, nullptr, &LayoutKeptValues::profile3ButtonShown},
    {"ComboKey8_Enable", nullptr, nullptr, &LayoutKeptValues::comboKey8Enabled},
    {"Color_G", &LayoutKeptValues::menuFont, nullptr, nullptr},
    {"Color_G_Back", &LayoutKeptValues::menuBack, nullptr, nullptr},
    {"Color_G_SF", &LayoutKeptValues::menuHoverFont, nullptr, nullptr},
    {"Color_G_SP", &LayoutKeptValues::menuHoverBack, nullptr, nullptr},
    {"Color_D_Selected", &LayoutKeptValues::cpiSelected, nullptr, nullptr},
    {"Color_D_notSelected", &LayoutKeptValues::cpiNotSelected, nullptr, nullptr},
    {"DPI_Orientation", nullptr, &LayoutKeptValues::dpiOrientation, nullptr},
    {"Color_F_I", &LayoutKeptValues::insertPanelFont, nullptr, nullptr},
    {"Color_F_Font", &LayoutKeptValues::macroFont, nullptr, nullptr},
    {"Color_F_Back", &LayoutKeptValues::macroButtonBack, nullptr, nullptr},
    {"Color_MACRO", &LayoutKeptValues::selectedLineBack, nullptr, nullptr},
    {"Color_F_LBack", &LayoutKeptValues::listBack, nullptr, nullptr},
    {"MacroNameHeight", nullptr, &LayoutKeptValues::macroNameHeight, nullptr},
};

} // namespace

std::span<const LayoutKey> layoutKeys() {
    // The span points into the static table, so it stays valid for the rest of the run.
    return keyTable().keys;
}

const LayoutKey* findLayoutKey(std::string_view name) {
    // Looks up full expanded names such as Btn_B3_X; a family stem such as Btn_B# finds nothing,
    // since memberStem leaves no '#' in a name.
    const KeyTable& table = keyTable();
    const auto found = table.byName.find(name);
    // The pointer refers into the static table and stays valid for the rest of the run.
    return found == table.byName.end() ? nullptr : &table.keys[found->second];
}

std::string layoutSectionName(int layoutIndex) {
    // Index 1 gives "org1"; the index is not range-checked.
    return "org" + std::to_string(layoutIndex);
}

LayoutKeptValuesResult readLayoutKeptValues(const IniFile& ini, std::string_view section) {
    // Fields whose key is read before an error keep their read values; the rest keep the values
    // the result was built with.
    LayoutKeptValuesResult result;
    // Kept keys are read in table order, so an error names the key the page pass would name.
    for (const LayoutKey& key : layoutKeys()) {
        // Each table key is compared with every kept row. The kept names are all distinct, so at
        // most one row matches.
        for (const KeptKey& kept : kKeptKeys) {
            if (!equalsIgnoringAsciiCase(kept.name, key.name))
                continue;
            std::array<int, 3> values{};
            if (auto error = readKey(ini, section, key, values)) {
                result.error = std::move(error);
                return result;
            }
            // Colour rows take all channels, number rows take values[0], and flag rows turn
            // values[0] into true only for 1.
            if (kept.colour != nullptr)
                result.values.*kept.colour = LayoutColour{values[0], values[1], values[2]};
            else if (kept.number != nullptr)
                result.values.*kept.number = values[0];
            else
                result.values.*kept.flag = values[0] == 1;
        }
    }
    return result;
}

std::optional<IniIntError> checkLayout(const IniFile& ini, std::string_view section,
                                       IcConfigType icConfigType) {
    // The whole table is walked in order, so the first key that fails to parse is the one
    // reported.
    for (const LayoutKey& key : layoutKeys()) {
        // With Only7721B the LEDMode#_7723 and LED_Mode_#_7723_Lable keys are skipped; otherwise
        // the plain LED-mode keys are skipped.
        if (!readsKey(key, icConfigType))
            continue;
        // A gated position is read only when its enable flag is exactly 1. With Btn_B5_Enable=0, a
        // non-numeric Btn_B5_X is never read and passes.
        if (!key.enableKey.empty()) {
            // The Enable key precedes its _X and _Y keys in the table, so it has been read.
            if (ini.integer(section, key.enableKey).value() != 1)
                continue;
        }
        // The values are dropped: only a parse failure matters here, and no range is applied.
        std::array<int, 3> values{};
        if (auto error = readKey(ini, section, key, values))
            return error;
    }
    return std::nullopt;
}

} // namespace gm
