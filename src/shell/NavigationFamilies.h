#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gm {

// The navigation bar as data: every button family of the bar, which picture set it shows, how it
// answers the pointer and which page, language or reset it stands for. Each family exists once
// per page copy n = 1..5 as the label Btn_<name>_n over the image Img_<name>_n.

// Picture states of a skinned button: the resource name ends in _01, _02 or _03.
enum class ButtonState { Normal = 1, Hover = 2, Selected = 3 };

// What a click on the family does.
enum class NavKind { Page, Save, Load, Language, Reset, Exit, Minimize, Web };

// The hover handler families (ButtonTypeA..J and the web button's own pair).
enum class HoverFamily { A, B, D, I, J, Web };

struct NavFamily {
    std::string_view name; // "Main": Btn_Main_n over Img_Main_n
    NavKind kind;
    HoverFamily hover;
    std::string_view picture; // picture set: "SetS_" gives SetS_01, SetS_02, SetS_03
    // Language key of the caption; "" for the families without caption (exit, minimize, web).
    std::string_view captionKey;
    // The layout keys that place the family ("Btn_B1" reads Btn_B1_Enable, _X, _Y); "" for the
    // engineer button (fixed place, never shown) and the web button (placed by the [org] keys).
    std::string_view layoutStem;
    // Page radio rb_1..rb_8, language 1..3 or reset image 1..3; 0 for the others.
    int number;
};

// The engineer button has no language key: its caption is always this text.
inline constexpr std::string_view kEngineerCaption = "Engineer";

// clang-format off
inline constexpr std::array<NavFamily, 19> kNavFamilies = {{
    {"Main",     NavKind::Page,     HoverFamily::B,   "SetS_",  "Str004", "Btn_B1",  1},
    {"Switch",   NavKind::Page,     HoverFamily::B,   "SetS_",  "Str005", "Btn_B2",  2},
    {"Fixed",    NavKind::Page,     HoverFamily::B,   "SetS_",  "Str006", "Btn_B3",  3},
    {"Adv",      NavKind::Page,     HoverFamily::B,   "SetS_",  "Str007", "Btn_B4",  4},
    {"Breath",   NavKind::Page,     HoverFamily::B,   "SetS_",  "Str008", "Btn_B5",  5},
    {"Macro",    NavKind::Page,     HoverFamily::B,   "SetS_",  "Str014", "Btn_B11", 6},
    {"Update",   NavKind::Page,     HoverFamily::B,   "SetS_",  "Str015", "Btn_B12", 7},
    {"Engineer", NavKind::Page,     HoverFamily::B,   "SetS_",  "",       "",        8},
    {"Save",     NavKind::Save,     HoverFamily::B,   "SetS_",  "Str009", "Btn_B6",  0},
    {"Load",     NavKind::Load,     HoverFamily::B,   "SetS_",  "Str010", "Btn_B7",  0},
    {"Lang1",    NavKind::Language, HoverFamily::D,   "SetS_",  "Str011", "Btn_B8",  1},
    {"Lang2",    NavKind::Language, HoverFamily::D,   "SetS_",  "Str012", "Btn_B9",  2},
    {"Lang3",    NavKind::Language, HoverFamily::D,   "SetS_",  "Str013", "Btn_B10", 3},
    {"Confirm1", NavKind::Reset,    HoverFamily::A,   "BtnS_",  "Str001", "Btn_A2",  1},
    {"Confirm2", NavKind::Reset,    HoverFamily::A,   "BtnS_",  "Str002", "Btn_A3",  2},
    {"Confirm3", NavKind::Reset,    HoverFamily::A,   "BtnS_",  "Str016", "Btn_A5",  3},
    {"Exit",     NavKind::Exit,     HoverFamily::I,   "ExitS_", "",       "Btn_A4",  0},
    {"Mini",     NavKind::Minimize, HoverFamily::J,   "MiniS_", "",       "Btn_A6",  0},
    {"Web",      NavKind::Web,      HoverFamily::Web, "WebS_",  "",       "",        0},
}};
// clang-format on

// The index of a family in kNavFamilies; nothing for an unknown name.
[[nodiscard]] std::optional<std::size_t> navFamilyIndex(std::string_view name);
// The family of a page radio (1..8) or of a language (1..3); nothing outside those.
[[nodiscard]] std::optional<std::size_t> pageFamilyIndex(int radio);
[[nodiscard]] std::optional<std::size_t> languageFamilyIndex(int language);

// "SetS_02" for the Main family in the hover state.
[[nodiscard]] std::string navPicture(const NavFamily& family, ButtonState state);
// "Btn_Main_3", "Img_Main_3".
[[nodiscard]] std::string navLabelName(const NavFamily& family, int copy);
[[nodiscard]] std::string navImageName(const NavFamily& family, int copy);

// Pages: the radio of the current page (rb_1..rb_8) decides which group box shows and which
// picture it gets on entry.
inline constexpr int kPageCount = 7;
inline constexpr int kPageRadioCount = 8;
inline constexpr int kEngineerPage = 7;

// The group box gbPage1..gbPage7 a radio shows: rb_1..rb_3 the button page of profile 1..3,
// rb_4 advanced, rb_5 lighting, rb_6 macros, rb_7 update, rb_8 the engineer page; 1 otherwise.
[[nodiscard]] int pageOfRadio(int radio);
// The picture a page button loads on entry for language `language` ("L1_Back2" into Img_P2),
// and the image it goes to; both empty for the update and engineer pages.
struct PagePicture {
    std::string image;   // "Img_P2"
    std::string picture; // "L1_Back2"
};
[[nodiscard]] PagePicture pagePictureOfRadio(int radio, int language);
// 1..3 for the profile radios rb_1..rb_3, 0 otherwise.
[[nodiscard]] constexpr int profileOfRadio(int radio) {
    return radio >= 1 && radio <= 3 ? radio : 0;
}

} // namespace gm
