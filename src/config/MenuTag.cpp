#include "config/MenuTag.h"

#include <algorithm>

namespace gm {

namespace {

using R = MenuCodeRule;

constexpr std::uint8_t kMiddle = static_cast<std::uint8_t>(ComboKind::Middle);
constexpr std::uint8_t kBackward = static_cast<std::uint8_t>(ComboKind::Backward);
constexpr std::uint8_t kForward = static_cast<std::uint8_t>(ComboKind::Forward);
constexpr std::uint8_t kCpiLoop = static_cast<std::uint8_t>(ComboKind::CpiLoop);
constexpr std::uint8_t kCpiUp = static_cast<std::uint8_t>(ComboKind::CpiUp);
constexpr std::uint8_t kCpiDown = static_cast<std::uint8_t>(ComboKind::CpiDown);

// Consumer codes are 03, usage high, usage low, 00; "Desktop" is the keyboard code Win+D.
constexpr std::array<AssignmentMenuItem, kAssignmentMenuItemCount> kMenuItems{{
    {"Pnl_MseKey", "Key_Left", 900, "Str210", R::Fixed, "01010000", 0},
    {"Pnl_MseKey", "Key_Right", 901, "Str211", R::Fixed, "01020000", 0},
    {"Pnl_MseKey", "Key_Middle", 902, "Str212", R::ComboMask, "010400", kMiddle},
    {"Pnl_MseKey", "Key_B4", 903, "Str213", R::ComboMask, "010800", kBackward},
    {"Pnl_MseKey", "Key_B5", 904, "Str214", R::ComboMask, "011000", kForward},
    {"Pnl_Special", "Key_AIM", 1000, "Str260", R::Aim, "", 0},
    {"Pnl_Special", "Key_LEDMode", 1001, "Str261", R::Fixed, "0E000000", 0},
    {"Pnl_Special", "Key_LEDSwitch", 1002, "Str262", R::Fixed, "08000000", 0},
    {"Pnl_Special", "Key_ReportRate", 1004, "Str264", R::Fixed, "0C000000", 0},
    {"Pnl_Special", "Key_KeyOff", 1007, "Str277", R::Fixed, "00000000", 0},
    {"Pnl_Special", "Key_FireMacroKey", 1005, "Str265", R::FireMacroKey, "", 0},
    {"Pnl_Special", "Key_FireMacroOff", 1006, "Str266", R::Fixed, "0B8F0000", 0},
    {"Pnl_Special", "Key_BtnEFT", 1003, "Str263", R::Fixed, "08010000", 0},
    {"Pnl_Media", "Key_PlayPause", 1100, "Str270", R::Fixed, "0300CD00", 0},
    {"Pnl_Media", "Key_Stop", 1101, "Str271", R::Fixed, "0300B700", 0},
    {"Pnl_Media", "Key_PreviousTrack", 1102, "Str272", R::Fixed, "0300B600", 0},
    {"Pnl_Media", "Key_NextTrack", 1103, "Str273", R::Fixed, "0300B500", 0},
    {"Pnl_Media", "Key_VolumePlus", 1104, "Str274", R::Fixed, "0300E900", 0},
    {"Pnl_Media", "Key_VolumeMinus", 1105, "Str275", R::Fixed, "0300EA00", 0},
    {"Pnl_Media", "Key_Mute", 1106, "Str276", R::Fixed, "0300E200", 0},
    {"Pnl_WWW", "Key_WWWHome", 1200, "Str280", R::Fixed, "03022300", 0},
    {"Pnl_WWW", "Key_WWWSearch", 1201, "Str281", R::Fixed, "03022100", 0},
    {"Pnl_WWW", "Key_WWWBack", 1202, "Str282", R::Fixed, "03022400", 0},
    {"Pnl_WWW", "Key_WWWForward", 1203, "Str283", R::Fixed, "03022500", 0},
    {"Pnl_WWW", "Key_WWWStop", 1204, "Str284", R::Fixed, "03022600", 0},
    {"Pnl_WWW", "Key_WWWRefresh", 1205, "Str285", R::Fixed, "03022700", 0},
    {"Pnl_WWW", "Key_WWWFavorites", 1206, "Str286", R::Fixed, "03022A00", 0},
    {"Pnl_MyPC", "Key_Computer", 1300, "Str290", R::Fixed, "03019400", 0},
    {"Pnl_MyPC", "Key_Calculator", 1301, "Str291", R::Fixed, "03019200", 0},
    {"Pnl_MyPC", "Key_EMail", 1302, "Str292", R::Fixed, "03018A00", 0},
    {"Pnl_MyPC", "Key_Desktop", 1303, "Str293", R::Fixed, "02080700", 0},
    {"Pnl_CPIKey", "Key_CPI", 2000, "Str221", R::ComboMask, "090000", kCpiLoop},
    {"Pnl_CPIKey", "Key_CPII", 2001, "Str222", R::ComboMask, "090100", kCpiUp},
    {"Pnl_CPIKey", "Key_CPID", 2002, "Str223", R::ComboMask, "090200", kCpiDown},
    {"Pnl_FireKey", "Key_Fire1", 2100, "Str231", R::FireKey, "", 0},
    {"Pnl_FireKey", "Key_Fire2", 2101, "Str232", R::FireKey, "", 1},
    {"Pnl_FireKey", "Key_Fire3", 2102, "Str233", R::FireKey, "", 2},
    {"Pnl_ACPI", "Key_PowerDown", 2200, "Str241", R::Fixed, "04010000", 0},
    {"Pnl_ACPI", "Key_Sleep", 2201, "Str242", R::Fixed, "04020000", 0},
    {"Pnl_ACPI", "Key_WakeUp", 2202, "Str243", R::Fixed, "04030000", 0},
    {"Pnl_Profile", "Key_Profile1", 2300, "Str251", R::Profile, "", 0},
    {"Pnl_Profile", "Key_Profile2", 2301, "Str252", R::Profile, "", 1},
    {"Pnl_Profile", "Key_Profile3", 2302, "Str253", R::Profile, "", 2},
    {"Pnl_Profile", "Key_Profile", 2303, "Str254", R::Fixed, "07000000", 0},
    {"Pnl_AdjustXY", "Key_AdjustXYFn", 2400, "Str268", R::Fixed, "0A000000", 0},
    {"Pnl_AdjustXY", "Key_AdjustXYSwitch", 2401, "Str269", R::Fixed, "0A010000", 0},
}};

// Tag 0 is no menu item; it stands for an unassigned key.
constexpr std::string_view kKeyOffCode = "00000000";

constexpr std::uint8_t kFireKeyCategory = 0x06;
constexpr std::uint8_t kFireKeyMarker = 0x10;     // b1 bit 4 is always set
constexpr std::uint8_t kFireKeyContinuous = 0x80; // b1 bit 7
constexpr int kFireKeyMaxRepeat = 16;             // repeat - 1 fills bits 0-3
constexpr int kMaxInterval = 0xFFFF;

constexpr std::uint8_t kAimCategory = 0x05;
constexpr int kAimMaxLevel = 256;

constexpr std::uint8_t kProfileCategory = 0x07;
constexpr std::uint8_t kProfileTarget = 0x80; // b1 bit 7: switch to the profile in bits 0-1
constexpr std::uint8_t kProfileReturnToZero = 0x40;
constexpr std::uint8_t kProfileAdjustXY = 0x20;
constexpr std::uint8_t kProfileChangeColour = 0x10;
constexpr int kProfileMaxOffset = 0xFFF;
constexpr int kLastColourItem = 10;
constexpr std::uint8_t kLastColourCode = 0xF0;

std::string codeText(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    const auto value = std::uint32_t{b0} << 24 | std::uint32_t{b1} << 16 | std::uint32_t{b2} << 8 |
                       std::uint32_t{b3};
    return hexText(value, kFunctionCodeTextLength);
}

std::string plainProfileCode(std::size_t profile) {
    return codeText(kProfileCategory, static_cast<std::uint8_t>(kProfileTarget + profile), 0, 0);
}

std::string aimCode(int level) {
    const int clamped = std::clamp(level, 1, kAimMaxLevel);
    return codeText(kAimCategory, static_cast<std::uint8_t>(clamped - 1), 0, 0);
}

std::string itemCode(const AssignmentMenuItem& item, const MenuCodeContext& context) {
    switch (item.rule) {
    case R::Fixed:
        return std::string(item.code);
    case R::ComboMask:
        return std::string(item.code) + hexText(context.comboMasks[item.arg], 2);
    case R::Aim:
        return aimCode(context.aimLevel);
    case R::FireMacroKey:
        return std::string(fireMacroKeyCode(context.chip));
    case R::FireKey:
        return fireKeyCode(context.fireKeys[item.arg]);
    case R::Profile:
        return context.comboKeySlot ? extendedProfileCode(item.arg, context.profileSwitch)
                                    : plainProfileCode(item.arg);
    }
    return {};
}

} // namespace

std::span<const AssignmentMenuItem, kAssignmentMenuItemCount> assignmentMenuItems() {
    return kMenuItems;
}

// Address 1808 on the 7721B; on the 7723B 1696, behind the 160 name bytes of its area. b3 0xFF
// marks the code as the fire-macro key rather than a device macro.
std::string_view fireMacroKeyCode(ChipVariant chip) {
    return chip == ChipVariant::Chip7721B ? kFireMacroKeyCodes[0] : kFireMacroKeyCodes[1];
}

std::string CodeForMenuTag(int tag, const MenuCodeContext& context) {
    if (tag == 0)
        return std::string(kKeyOffCode);
    const auto item = std::find_if(kMenuItems.begin(), kMenuItems.end(),
                                   [tag](const AssignmentMenuItem& row) { return row.tag == tag; });
    return item == kMenuItems.end() ? std::string() : itemCode(*item, context);
}

std::string fireKeyCode(const FireKeySetting& setting) {
    const int repeat = std::clamp(setting.repeat, 1, kFireKeyMaxRepeat);
    const int interval = std::clamp(setting.interval, 0, kMaxInterval);
    std::uint8_t b1 = static_cast<std::uint8_t>(kFireKeyMarker + repeat - 1);
    if (setting.continuous)
        b1 = static_cast<std::uint8_t>(b1 | kFireKeyContinuous);
    return codeText(kFireKeyCategory, b1, static_cast<std::uint8_t>(interval >> 8),
                    static_cast<std::uint8_t>(interval & 0xFF));
}

std::uint8_t profileColourCode(const ProfileSwitchOptions& options, std::size_t profile) {
    if (options.ledModeSecondItem)
        return kLastColourCode;
    const std::size_t index = std::min(profile, options.colourItems.size() - 1);
    const int item = std::clamp(options.colourItems[index], 0, kLastColourItem);
    return item == kLastColourItem ? kLastColourCode : static_cast<std::uint8_t>(16 * item);
}

std::string extendedProfileCode(std::size_t profile, const ProfileSwitchOptions& options) {
    const std::size_t target = std::min<std::size_t>(profile, 2);
    const int offset = std::clamp(options.offset, 0, kProfileMaxOffset);
    std::uint8_t b1 = static_cast<std::uint8_t>(kProfileTarget + target);
    if (options.returnToZero)
        b1 = static_cast<std::uint8_t>(b1 | kProfileReturnToZero);
    if (options.adjustXY)
        b1 = static_cast<std::uint8_t>(b1 | kProfileAdjustXY);
    if (options.changeColour)
        b1 = static_cast<std::uint8_t>(b1 | kProfileChangeColour);
    const auto b2 = static_cast<std::uint8_t>(profileColourCode(options, target) + (offset >> 8));
    return codeText(kProfileCategory, b1, b2, static_cast<std::uint8_t>(offset & 0xFF));
}

} // namespace gm
