/*
 * Holds the engineer page's built-in captions as a constant table of three-language rows and
 * answers lookups by row number. builtInCaption picks one text of a row by column, and
 * builtInCaptionButton names the button that rows 0..13 caption, so one row number in 0..13 gives
 * both a text and the button it belongs to. Every row has non-empty text in all three columns, so
 * an empty result from either lookup only ever means the row is out of range. Some rows repeat
 * texts (26 and 121, 27 and 34) but keep separate numbers, and lookups never merge them.
 */
#include "skin/CaptionTable.h"

#include <array>

namespace gm {
namespace {

// Rows by number: English, Traditional Chinese, Simplified Chinese. The English texts stay
// exactly as the engineer page has always shown them, misspellings included
// ("Floe", "Gaimg", "Delect").
constexpr std::array<CaptionRow, kBuiltInCaptionRowCount> kRows = {{
    /*   0 */ {"Office Mode", "辦公模式", "办公模式"},
    /*   1 */ {"Gaming Mode", "遊戲模式", "游戏模式"},
    /*   2 */ {"Profile3", "設定檔3", "配置3"},
    /*   3 */ {"Advanced", "進階設定", "高级设置"},
    /*   4 */ {"Breathing Light", "呼吸燈", "呼吸灯"},
    /*   5 */ {"Macro", "巨集", "宏"},
    /*   6 */ {"Update", "更新", "更新"},
    /*   7 */ {"Engineer Mode", "工程模式", "工程模式"},
    /*   8 */ {"Load", "載入", "载入"},
    /*   9 */ {"Save", "儲存", "保存"},
    /*  10 */ {"Default", "預設值", "默认值"},
    /*  11 */ {"Import Base Macro", "匯入基本巨集", "导入基本宏"},
    /*  12 */ {"Import Fire Macro", "匯入壓槍巨集", "导入压枪宏"},
    /*  13 */ {"Load Patch Code", "載入Patch Code", "载入Patch Code"},
    /*  14 */ {"LED Setting", "LED燈設定", "LED灯设置"},
    /*  15 */ {"LED Mode:", "LED燈模式:", "LED灯模式:"},
    /*  16 */ {"LED Type:", "LED燈類型:", "LED灯类型:"},
    /*  17 */ {"LED Number:", "LED燈數量:", "LED灯数量:"},
    /*  18 */ {"RGB LED", "RGB燈", "RGB灯"},
    /*  19 */ {"Sync LED", "同步燈", "同步灯"},
    /*  20 */ {"ZK LED", "智控燈", "智控灯"},
    /*  21 */ {"MCU LED", "流光燈", "流光灯"},
    /*  22 */ {"LED Step:", "流光速度:", "流光速度:"},
    /*  23 */ {"LED Light Mode:", "流光亮度:", "流光亮度:"},
    /*  24 */ {"Half Light", "流光半亮", "流光半亮"},
    /*  25 */ {"All Light", "流光全亮", "流光全亮"},
    /*  26 */ {"Off", "關閉", "关闭"},
    /*  27 */ {"Random", "隨機", "随机"},
    /*  28 */ {"Sequence", "輪流呼吸", "轮流呼吸"},
    /*  29 */ {"Fixed", "固定", "固定"},
    /*  30 */ {"Blend", "混色", "混色"},
    /*  31 */ {"CPI Breath", "CPI呼吸", "CPI呼吸"},
    /*  32 */ {"Sync Breath", "同步呼吸", "同步呼吸"},
    /*  33 */ {"Sync No-breath", "同步常亮", "同步常亮"},
    /*  34 */ {"Random", "隨機", "随机"},
    /*  35 */ {"Blend", "混色", "混色"},
    /*  36 */ {"Fixed", "固定", "固定"},
    /*  37 */ {"CPI Breath", "CPI呼吸", "CPI呼吸"},
    /*  38 */ {"CPI Breath", "CPI呼吸", "CPI呼吸"},
    /*  39 */ {"Colorful Light", "炫彩", "炫彩"},
    /*  40 */ {"Rainbow", "彩虹", "彩虹"},
    /*  41 */ {"Floe Light", "流光", "流光"},
    /*  42 */ {"Waltz Light", "華爾滋", "华尔兹"},
    /*  43 */ {"4-Seasons", "四季", "四季"},
    /*  44 */ {"LED Mode Select", "LED模式選擇", "LED模式选择"},
    /*  45 */ {"CPI", "CPI", "CPI"},
    /*  46 */ {"CPI Steps:", "CPI段數:", "CPI档数:"},
    /*  47 */ {"Current CPI:", "目前CPI:", "当前CPI:"},
    /*  48 */ {"CPI 1:", "第1段CPI:", "第1档CPI:"},
    /*  49 */ {"CPI 2:", "第2段CPI:", "第2档CPI:"},
    /*  50 */ {"CPI 3:", "第3段CPI:", "第3档CPI:"},
    /*  51 */ {"CPI 4:", "第4段CPI:", "第4档CPI:"},
    /*  52 */ {"CPI 5:", "第5段CPI:", "第5档CPI:"},
    /*  53 */ {"CPI 6:", "第6段CPI:", "第6档CPI:"},
    /*  54 */ {"CPI 7:", "第7段CPI:", "第7档CPI:"},
    /*  55 */ {"CPI 8:", "第8段CPI:", "第8档CPI:"},
    /*  56 */ {"Fire Key", "連發鍵", "连发键"},
    /*  57 */ {"Fire Key 1:", "連發鍵1:", "连发键1:"},
    /*  58 */ {"Fire Key 2:", "連發鍵2:", "连发键2:"},
    /*  59 */ {"Fire Key 3:", "連發鍵3:", "连发键3:"},
    /*  60 */ {"Repeat", "次數", "次数"},
    /*  61 */ {"Time (*1ms)", "時間 (*1ms)", "时间 (*1ms)"},
    /*  62 */ {"Continue", "持續", "持续"},
    /*  63 */ {"VID/PID/USB Description", "VID/PID/USB字串描述符", "VID/PID/USB字符串描述符"},
    /*  64 */ {"VID:", "VID:", "VID:"},
    /*  65 */ {"(Hex)", "(十六進位)", "(十六进制)"},
    /*  66 */ {"PID:", "PID:", "PID:"},
    /*  67 */ {"(Hex)", "(十六進位)", "(十六进制)"},
    /*  68 */ {"USB Description:", "USB字串描述:", "USB字符串描述:"},
    /*  69 */ {"LED Color", "LED顏色", "LED颜色"},
    /*  70 */ {"Color1 R:", "顏色1 紅:", "颜色1 红:"},
    /*  71 */ {"Color1 G:", "顏色1 綠:", "颜色1 绿:"},
    /*  72 */ {"Color1 B:", "顏色1 藍:", "颜色1 蓝:"},
    /*  73 */ {"Color2 R:", "顏色2 紅:", "颜色2 红:"},
    /*  74 */ {"Color2 G:", "顏色2 綠:", "颜色2 绿:"},
    /*  75 */ {"Color2 B:", "顏色2 藍:", "颜色2 蓝:"},
    /*  76 */ {"Color3 R:", "顏色3 紅:", "颜色3 红:"},
    /*  77 */ {"Color3 G:", "顏色3 綠:", "颜色3 绿:"},
    /*  78 */ {"Color3 B:", "顏色3 藍:", "颜色3 蓝:"},
    /*  79 */ {"Color4 R:", "顏色4 紅:", "颜色4 红:"},
    /*  80 */ {"Color4 G:", "顏色4 綠:", "颜色4 绿:"},
    /*  81 */ {"Color4 B:", "顏色4 藍:", "颜色4 蓝:"},
    /*  82 */ {"Color5 R:", "顏色5 紅:", "颜色5 红:"},
    /*  83 */ {"Color5 G:", "顏色5 綠:", "颜色5 绿:"},
    /*  84 */ {"Color5 B:", "顏色5 藍:", "颜色5 蓝:"},
    /*  85 */ {"Color6 R:", "顏色6 紅:", "颜色6 红:"},
    /*  86 */ {"Color6 G:", "顏色6 綠:", "颜色6 绿:"},
    /*  87 */ {"Color6 B:", "顏色6 藍:", "颜色6 蓝:"},
    /*  88 */ {"Color7 R:", "顏色7 紅:", "颜色7 红:"},
    /*  89 */ {"Color7 G:", "顏色7 綠:", "颜色7 绿:"},
    /*  90 */ {"Color7 B:", "顏色7 藍:", "颜色7 蓝:"},
    /*  91 */ {"Color8 R:", "顏色8 紅:", "颜色8 红:"},
    /*  92 */ {"Color8 G:", "顏色8 綠:", "颜色8 绿:"},
    /*  93 */ {"Color8 B:", "顏色8 藍:", "颜色8 蓝:"},
    /*  94 */ {"Color9 R:", "顏色9 紅:", "颜色9 红:"},
    /*  95 */ {"Color9 G:", "顏色9 綠:", "颜色9 绿:"},
    /*  96 */ {"Color9 B:", "顏色9 藍:", "颜色9 蓝:"},
    /*  97 */ {"Color10 R:", "顏色10 紅:", "颜色10 红:"},
    /*  98 */ {"Color10 G:", "顏色10 綠:", "颜色10 绿:"},
    /*  99 */ {"Color10 B:", "顏色10 藍:", "颜色10 蓝:"},
    /* 100 */ {"CPI Color", "CPI顏色", "CPI颜色"},
    /* 101 */ {"LED Breath", "LED呼吸", "LED呼吸"},
    /* 102 */ {"LED Lower:", "亮度下限:", "亮度下限:"},
    /* 103 */ {"LED Upper:", "亮度上限:", "亮度上限:"},
    /* 104 */ {"Lower Delay:", "下限停留:", "下限停留:"},
    /* 105 */ {"Upper Delay:", "上限停留:", "上限停留:"},
    /* 106 */ {"Step Delay:", "步進延時:", "步进延时:"},
    /* 107 */ {"Switch Mouse LED Mode:", "滑鼠燈光切換模式方式:", "鼠标灯光切换模式方式:"},
    /* 108 */ {"No", "無", "无"},
    /* 109 */ {"'Back'+'Right Key'", "'後退鍵'+'右鍵'", "'后退键'+'右键'"},
    /* 110 */ {"Switch Mouse Gaming Mode:", "滑鼠遊戲模式切換方式:", "鼠标游戏模式切换方式:"},
    /* 111 */ {"No", "無", "无"},
    /* 112 */ {"Press 'Middle Key'", "長按'中鍵'", "长按'中键'"},
    /* 113 */ {"Press 'CPI Loop'", "長按'CPI循環'", "长按'CPI循环'"},
    /* 114 */ {"Press 'CPI +'", "長按'CPI +'", "长按'CPI +'"},
    /* 115 */ {"Press 'CPI -'", "長按'CPI -'", "长按'CPI -'"},
    /* 116 */ {"'Back'+'Right Key'", "'後退鍵'+'右鍵'", "'后退键'+'右键'"},
    /* 117 */ {"'Forward'+'Right Key'", "'前進鍵'+'右鍵'", "'前进键'+'右键'"},
    /* 118 */ {"Enable Gun Key Switch Gaimg Mode", "啟用槍鍵切換遊戲模式", "启用枪键切换游戏模式"},
    /* 119 */ {"AIM Key CPI:", "狙擊鍵CPI:", "狙击键CPI:"},
    /* 120 */ {"Button Effect Switch:", "按鍵閃燈開關:", "按键闪灯开关:"},
    /* 121 */ {"Off", "關閉", "关闭"},
    /* 122 */ {"On", "開啟", "打开"},
    /* 123 */ {"Office Mode Color:", "辦公模式顏色:", "办公模式颜色:"},
    /* 124 */ {"Gaming Mode Color:", "遊戲模式顏色:", "游戏模式颜色:"},
    /* 125 */ {"Profile 3 Color:", "設定檔3顏色:", "配置3颜色:"},
    /* 126 */ {"Color 1", "顏色 1", "颜色 1"},
    /* 127 */ {"Color 2", "顏色 2", "颜色 2"},
    /* 128 */ {"Color 3", "顏色 3", "颜色 3"},
    /* 129 */ {"Color 4", "顏色 4", "颜色 4"},
    /* 130 */ {"Color 5", "顏色 5", "颜色 5"},
    /* 131 */ {"Color 6", "顏色 6", "颜色 6"},
    /* 132 */ {"Color 7", "顏色 7", "颜色 7"},
    /* 133 */ {"Color 8", "顏色 8", "颜色 8"},
    /* 134 */ {"Color 9", "顏色 9", "颜色 9"},
    /* 135 */ {"Color 10", "顏色 10", "颜色 10"},
    /* 136 */ {"Fixed Color", "固定顏色", "固定颜色"},
    /* 137 */ {"USB Report:", "USB回報率:", "USB回报率:"},
    /* 138 */ {"Sensor Rotation:", "感應器旋轉:", "传感器旋转:"},
    /* 139 */ {"Vendor ID:", "廠商編碼:", "厂商编码:"},
    /* 140 */ {"Product ID:", "產品編碼:", "产品编码:"},
    /* 141 */ {"Current Profile:", "目前設定檔:", "当前配置:"},
    /* 142 */ {"Office Mode", "辦公模式", "办公模式"},
    /* 143 */ {"Gaming Mode", "遊戲模式", "游戏模式"},
    /* 144 */ {"Profile 3", "設定檔3", "配置3"},
    /* 145 */ {"Current Profile Color:", "目前設定檔顏色:", "当前配置颜色:"},
    /* 146 */ {"CPI/Profile Test", "CPI/設定檔測試", "CPI/配置测试"},
    /* 147 */ {"Profile", "設定檔", "配置"},
    /* 148 */ {"Fire Key X/Y Offset", "連發鍵X/Y偏移", "连发键X/Y偏移"},
    /* 149 */ {"Fire Key Setting", "連發鍵設定", "连发键设置"},
    /* 150 */ {"Is Left Key in Fire Key:", "連發含左鍵:", "连发含左键:"},
    /* 151 */ {"Fire Key Start:", "連發鍵起始:", "连发键起始:"},
    /* 152 */ {"Fire Key Number:", "連發鍵數量:", "连发键数量:"},
    /* 153 */ {"New Fire Key", "新增槍鍵", "新增枪键"},
    /* 154 */ {"Delect Fire Key", "刪除槍鍵", "删除枪键"},
}};

// Pinning the first and last rows catches a dropped row at compile time. With only 154
// initialisers, the last element would be a default CaptionRow with empty texts and the second
// check would fail, while a 156th row already fails as too many initialisers.
static_assert(kRows[0].english == "Office Mode");
static_assert(kRows[154].english == "Delect Fire Key");

// Rows 0..13 caption these buttons; the other rows belong to group boxes, labels and combo
// boxes of the engineer page.
constexpr std::array<std::string_view, 14> kCaptionedButtons = {
    "Btn_Main_6",  "Btn_Switch_6",        "Btn_Fixed_6",        "Btn_Adv_6",     "Btn_Breath_6",
    "Btn_Macro_6", "Btn_Update_6",        "Btn_Engineer_6",     "Btn_Load_6",    "Btn_Save_6",
    "Btn_Default", "Btn_ImportBaseMacro", "Btn_ImportGunMacro", "Btn_PatchCode",
};

} // namespace

// The fixed extent carries the row count in the type, so callers can index 0..154 without a size
// check of their own. The views point at string literals in a constant array, so they stay valid
// for the whole run.
std::span<const CaptionRow, kBuiltInCaptionRowCount> builtInCaptionTable() {
    return kRows;
}

std::string_view builtInCaption(int row, CaptionColumn column) {
    // Row -1 fails the first test and row 155 the second. Both give an empty view, which no real
    // row returns in any column, so a caller can tell an out-of-range row from a caption.
    if (row < 0 || static_cast<std::size_t>(row) >= kRows.size())
        return {};
    // The reference points into the static table, so the views returned below outlive this call.
    const CaptionRow& entry = kRows[static_cast<std::size_t>(row)];
    // For example, row 9 with CaptionColumn::English returns "Save", and the same row in either
    // Chinese column returns that column's own text.
    switch (column) {
    case CaptionColumn::English:
        return entry.english;
    case CaptionColumn::TraditionalChinese:
        return entry.traditionalChinese;
    case CaptionColumn::SimplifiedChinese:
        return entry.simplifiedChinese;
    }
    // Reached only for a CaptionColumn cast from a number outside its three enumerators, which
    // gets an empty view just like an out-of-range row.
    return {};
}

std::string_view builtInCaptionButton(int row) {
    // Only rows 0..13 have a button, so row 14 and above return empty even though the caption
    // table runs to 154. Row -1 is caught before the cast to std::size_t.
    if (row < 0 || static_cast<std::size_t>(row) >= kCaptionedButtons.size())
        return {};
    // For example, row 10 returns "Btn_Default", the only name in the list without the _6 suffix.
    // Row 12 returns "Btn_ImportGunMacro" for the caption "Import Fire Macro".
    return kCaptionedButtons[static_cast<std::size_t>(row)];
}

} // namespace gm
