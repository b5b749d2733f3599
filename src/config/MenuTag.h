#pragma once

#include "config/ChipVariant.h"
#include "config/FunctionCode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace gm {

// The button kinds whose new codes carry the current combo-enable mask in b3.
enum class ComboKind : std::uint8_t { Middle, Backward, Forward, CpiLoop, CpiUp, CpiDown };
inline constexpr std::size_t kComboKindCount = 6;
using ComboMasks = std::array<std::uint8_t, kComboKindCount>; // indexed by ComboKind

// Profile-switch code 07 b1 b2 b3. b1: 0x00 steps through the profiles; otherwise bit 7 and the
// target profile 0..2 in bits 0-1, with the three switches below. b2: the target's colour code
// in bits 4-7 and offset bits 8-11 in bits 0-3. b3: offset bits 0-7.
inline constexpr std::uint8_t kProfileSwitchCategory = 0x07;
inline constexpr std::uint8_t kProfileSwitchTarget = 0x80;
inline constexpr std::uint8_t kProfileSwitchReturnToZero = 0x40;
inline constexpr std::uint8_t kProfileSwitchAdjustXY = 0x20;
inline constexpr std::uint8_t kProfileSwitchChangeColour = 0x10;
inline constexpr int kProfileSwitchMaxOffset = 0xFFF;

// The profile-switch options of the engineer page that extended profile codes carry.
struct ProfileSwitchOptions {
    bool returnToZero = false;
    bool adjustXY = false;
    bool changeColour = false;
    int offset = 0;                   // 0..0xFFF
    std::array<int, 3> colourItems{}; // item index 0..10 of each profile's colour selector
    bool ledModeSecondItem = false;   // the LED mode selector on its second item
};

// Everything a menu code depends on besides the Tag.
struct MenuCodeContext {
    ChipVariant chip = ChipVariant::Chip7721B;
    FireKeySettings fireKeys{};
    int aimLevel = 1; // 1-based
    ComboMasks comboMasks{};
    ProfileSwitchOptions profileSwitch{};
    bool comboKeySlot = false; // the menu belongs to a combo-key slot: extended profile codes
};

// How a menu item's code is built from its row.
enum class MenuCodeRule : std::uint8_t {
    Fixed,        // code is the whole code
    ComboMask,    // code is the first six digits; b3 is the mask of ComboKind `arg`
    Aim,          // 05, AIM level - 1, 00, 00
    FireMacroKey, // the start of the chip's fire-macro storage
    FireKey,      // fire key `arg` (0..2) with its current parameters
    Profile,      // profile `arg` (0..2), plain or extended form
};

// One function item of the assignment menus.
struct AssignmentMenuItem {
    std::string_view panel;
    std::string_view label;
    int tag;
    std::string_view nameKey; // language key of the item's caption and of the code's name
    MenuCodeRule rule;
    std::string_view code;
    std::uint8_t arg;
};

inline constexpr std::size_t kAssignmentMenuItemCount = 46;

// The arg of a combo-mask item: which combo kind's mask goes into b3.
constexpr std::uint8_t comboArg(ComboKind kind) {
    return static_cast<std::uint8_t>(kind);
}

// Every function item of the assignment menus, panel by panel. Consumer codes are 03, usage
// high, usage low, 00; "Desktop" is the keyboard code Win+D.
inline constexpr std::array<AssignmentMenuItem, kAssignmentMenuItemCount> kAssignmentMenuItems{{
    {"Pnl_MseKey", "Key_Left", 900, "Str210", MenuCodeRule::Fixed, "01010000", 0},
    {"Pnl_MseKey", "Key_Right", 901, "Str211", MenuCodeRule::Fixed, "01020000", 0},
    {"Pnl_MseKey", "Key_Middle", 902, "Str212", MenuCodeRule::ComboMask, "010400",
     comboArg(ComboKind::Middle)},
    {"Pnl_MseKey", "Key_B4", 903, "Str213", MenuCodeRule::ComboMask, "010800",
     comboArg(ComboKind::Backward)},
    {"Pnl_MseKey", "Key_B5", 904, "Str214", MenuCodeRule::ComboMask, "011000",
     comboArg(ComboKind::Forward)},
    {"Pnl_Special", "Key_AIM", 1000, "Str260", MenuCodeRule::Aim, "", 0},
    {"Pnl_Special", "Key_LEDMode", 1001, "Str261", MenuCodeRule::Fixed, "0E000000", 0},
    {"Pnl_Special", "Key_LEDSwitch", 1002, "Str262", MenuCodeRule::Fixed, "08000000", 0},
    {"Pnl_Special", "Key_ReportRate", 1004, "Str264", MenuCodeRule::Fixed, "0C000000", 0},
    {"Pnl_Special", "Key_KeyOff", 1007, "Str277", MenuCodeRule::Fixed, "00000000", 0},
    {"Pnl_Special", "Key_FireMacroKey", 1005, "Str265", MenuCodeRule::FireMacroKey, "", 0},
    {"Pnl_Special", "Key_FireMacroOff", 1006, "Str266", MenuCodeRule::Fixed, "0B8F0000", 0},
    {"Pnl_Special", "Key_BtnEFT", 1003, "Str263", MenuCodeRule::Fixed, "08010000", 0},
    {"Pnl_Media", "Key_PlayPause", 1100, "Str270", MenuCodeRule::Fixed, "0300CD00", 0},
    {"Pnl_Media", "Key_Stop", 1101, "Str271", MenuCodeRule::Fixed, "0300B700", 0},
    {"Pnl_Media", "Key_PreviousTrack", 1102, "Str272", MenuCodeRule::Fixed, "0300B600", 0},
    {"Pnl_Media", "Key_NextTrack", 1103, "Str273", MenuCodeRule::Fixed, "0300B500", 0},
    {"Pnl_Media", "Key_VolumePlus", 1104, "Str274", MenuCodeRule::Fixed, "0300E900", 0},
    {"Pnl_Media", "Key_VolumeMinus", 1105, "Str275", MenuCodeRule::Fixed, "0300EA00", 0},
    {"Pnl_Media", "Key_Mute", 1106, "Str276", MenuCodeRule::Fixed, "0300E200", 0},
    {"Pnl_WWW", "Key_WWWHome", 1200, "Str280", MenuCodeRule::Fixed, "03022300", 0},
    {"Pnl_WWW", "Key_WWWSearch", 1201, "Str281", MenuCodeRule::Fixed, "03022100", 0},
    {"Pnl_WWW", "Key_WWWBack", 1202, "Str282", MenuCodeRule::Fixed, "03022400", 0},
    {"Pnl_WWW", "Key_WWWForward", 1203, "Str283", MenuCodeRule::Fixed, "03022500", 0},
    {"Pnl_WWW", "Key_WWWStop", 1204, "Str284", MenuCodeRule::Fixed, "03022600", 0},
    {"Pnl_WWW", "Key_WWWRefresh", 1205, "Str285", MenuCodeRule::Fixed, "03022700", 0},
    {"Pnl_WWW", "Key_WWWFavorites", 1206, "Str286", MenuCodeRule::Fixed, "03022A00", 0},
    {"Pnl_MyPC", "Key_Computer", 1300, "Str290", MenuCodeRule::Fixed, "03019400", 0},
    {"Pnl_MyPC", "Key_Calculator", 1301, "Str291", MenuCodeRule::Fixed, "03019200", 0},
    {"Pnl_MyPC", "Key_EMail", 1302, "Str292", MenuCodeRule::Fixed, "03018A00", 0},
    {"Pnl_MyPC", "Key_Desktop", 1303, "Str293", MenuCodeRule::Fixed, "02080700", 0},
    {"Pnl_CPIKey", "Key_CPI", 2000, "Str221", MenuCodeRule::ComboMask, "090000",
     comboArg(ComboKind::CpiLoop)},
    {"Pnl_CPIKey", "Key_CPII", 2001, "Str222", MenuCodeRule::ComboMask, "090100",
     comboArg(ComboKind::CpiUp)},
    {"Pnl_CPIKey", "Key_CPID", 2002, "Str223", MenuCodeRule::ComboMask, "090200",
     comboArg(ComboKind::CpiDown)},
    {"Pnl_FireKey", "Key_Fire1", 2100, "Str231", MenuCodeRule::FireKey, "", 0},
    {"Pnl_FireKey", "Key_Fire2", 2101, "Str232", MenuCodeRule::FireKey, "", 1},
    {"Pnl_FireKey", "Key_Fire3", 2102, "Str233", MenuCodeRule::FireKey, "", 2},
    {"Pnl_ACPI", "Key_PowerDown", 2200, "Str241", MenuCodeRule::Fixed, "04010000", 0},
    {"Pnl_ACPI", "Key_Sleep", 2201, "Str242", MenuCodeRule::Fixed, "04020000", 0},
    {"Pnl_ACPI", "Key_WakeUp", 2202, "Str243", MenuCodeRule::Fixed, "04030000", 0},
    {"Pnl_Profile", "Key_Profile1", 2300, "Str251", MenuCodeRule::Profile, "", 0},
    {"Pnl_Profile", "Key_Profile2", 2301, "Str252", MenuCodeRule::Profile, "", 1},
    {"Pnl_Profile", "Key_Profile3", 2302, "Str253", MenuCodeRule::Profile, "", 2},
    {"Pnl_Profile", "Key_Profile", 2303, "Str254", MenuCodeRule::Fixed, "07000000", 0},
    {"Pnl_AdjustXY", "Key_AdjustXYFn", 2400, "Str268", MenuCodeRule::Fixed, "0A000000", 0},
    {"Pnl_AdjustXY", "Key_AdjustXYSwitch", 2401, "Str269", MenuCodeRule::Fixed, "0A010000", 0},
}};

// The same table as a span.
[[nodiscard]] std::span<const AssignmentMenuItem, kAssignmentMenuItemCount> assignmentMenuItems();
// The function item with this Tag; none for a Tag that is no function item.
[[nodiscard]] const AssignmentMenuItem* assignmentMenuItem(int tag);

// The fire-macro key points at the start of the chip's fire-macro records; "107000FF" is a
// third form that is recognised but never produced.
[[nodiscard]] std::string_view fireMacroKeyCode(ChipVariant chip);
inline constexpr std::array<std::string_view, 3> kFireMacroKeyCodes{"100710FF", "1006A0FF",
                                                                    "107000FF"};

// The code of a menu item's Tag under the current settings; Tag 0 gives "00000000" and a
// Tag that is no function item the empty text.
[[nodiscard]] std::string CodeForMenuTag(int tag, const MenuCodeContext& context);

// 06 code of a fire key: repeat count clamped to 1..16 and interval to 0..0xFFFF, so neither
// can spill into the neighbouring bits.
[[nodiscard]] std::string fireKeyCode(const FireKeySetting& setting);

// The colour code (b2 high nibble) of profile 0..2: 16 x item for items 0..9, 0xF0 for the last
// item and for every profile while the LED mode selector is on its second item. Items outside
// 0..10 and profiles above 2 are clamped.
[[nodiscard]] std::uint8_t profileColourCode(const ProfileSwitchOptions& options,
                                             std::size_t profile);

// Extended profile code for profile 0..2: 07, 0x80 + profile + flags, colour code + offset
// bits 8-11, offset bits 0-7. The offset is clamped to 0..0xFFF, the profile to 0..2.
[[nodiscard]] std::string extendedProfileCode(std::size_t profile,
                                              const ProfileSwitchOptions& options);

} // namespace gm
