/*
 * Turns a menu Tag into the eight-hex-digit function code a key is given. CodeForMenuTag handles
 * Tag 0 itself, finds the table row for any other Tag, and itemCode builds the code according to
 * the row's rule. Fixed rows return their stored text as it is. The other rules read settings from
 * MenuCodeContext. Fire-key and profile codes pack clamped values into b1-b3, and codeText joins
 * the four bytes into one 32-bit value for hexText to print.
 */
#include "config/MenuTag.h"

#include <algorithm>

namespace gm {

namespace {

// Tag 0 is no menu item; it stands for an unassigned key.
constexpr std::string_view kKeyOffCode = "00000000";

// Fire-key b1 is 0x10 + repeat - 1, with 0x80 added when continuous. b2 and b3 hold the interval's
// high and low byte.
constexpr std::uint8_t kFireKeyCategory = 0x06;
constexpr std::uint8_t kFireKeyMarker = 0x10;     // b1 bit 4 is always set
constexpr std::uint8_t kFireKeyContinuous = 0x80; // b1 bit 7
constexpr int kFireKeyMaxRepeat = 16;             // repeat - 1 fills bits 0-3
constexpr int kMaxInterval = 0xFFFF;

// The AIM level is 1-based but is stored as level - 1, so the 256 levels fit in one byte.
constexpr std::uint8_t kAimCategory = 0x05;
constexpr int kAimMaxLevel = 256;

// The last colour item does not follow the 16 x item pattern (which would give 0xA0). It gets 0xF0
// instead.
constexpr int kLastColourItem = 10;
constexpr std::uint8_t kLastColourCode = 0xF0;

// b0 becomes the most significant byte, so it is printed leftmost.
std::string codeText(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
    const auto value = std::uint32_t{b0} << 24 | std::uint32_t{b1} << 16 | std::uint32_t{b2} << 8 |
                       std::uint32_t{b3};
    return hexText(value, kFunctionCodeTextLength);
}

// The plain form carries no flags, colour or offset: 07, 0x80 + profile, 00, 00. The profile is
// not clamped here; table rows pass 0..2.
std::string plainProfileCode(std::size_t profile) {
    return codeText(kProfileSwitchCategory,
                    static_cast<std::uint8_t>(kProfileSwitchTarget + profile), 0, 0);
}

// A level of 0 or below clamps to 1 and gives b1 0x00; 300 clamps to 256 and gives b1 0xFF.
std::string aimCode(int level) {
    const int clamped = std::clamp(level, 1, kAimMaxLevel);
    return codeText(kAimCategory, static_cast<std::uint8_t>(clamped - 1), 0, 0);
}

// item.arg is used as a plain index into comboMasks or fireKeys. The table's combo args stay
// within 0..5 and its fire-key args within 0..2.
std::string itemCode(const AssignmentMenuItem& item, const MenuCodeContext& context) {
    switch (item.rule) {
    case MenuCodeRule::Fixed:
        return std::string(item.code);
    case MenuCodeRule::ComboMask:
        // Appends two hex digits of the mask to the six stored digits, making the eight-digit
        // code.
        return std::string(item.code) + hexText(context.comboMasks[item.arg], 2);
    case MenuCodeRule::Aim:
        return aimCode(context.aimLevel);
    case MenuCodeRule::FireMacroKey:
        return std::string(fireMacroKeyCode(context.chip));
    case MenuCodeRule::FireKey:
        return fireKeyCode(context.fireKeys[item.arg]);
    case MenuCodeRule::Profile:
        // Only a menu belonging to a combo-key slot gets the extended form with the engineer
        // page's switch options.
        return context.comboKeySlot ? extendedProfileCode(item.arg, context.profileSwitch)
                                    : plainProfileCode(item.arg);
    }
    // Reached only when rule holds a value outside the enumerators.
    return {};
}

} // namespace

std::span<const AssignmentMenuItem, kAssignmentMenuItemCount> assignmentMenuItems() {
    return kAssignmentMenuItems;
}

// Address 1808 on the 7721B; on the 7723B 1696, behind the 160 name bytes of its area. b3 0xFF
// marks the code as the fire-macro key rather than a device macro.
std::string_view fireMacroKeyCode(ChipVariant chip) {
    // Any chip other than the 7721B gets the second code.
    return chip == ChipVariant::Chip7721B ? kFireMacroKeyCodes[0] : kFireMacroKeyCodes[1];
}

// Linear search through the table; the first row with this Tag wins.
const AssignmentMenuItem* assignmentMenuItem(int tag) {
    const auto item = std::find_if(kAssignmentMenuItems.begin(), kAssignmentMenuItems.end(),
                                   [tag](const AssignmentMenuItem& row) { return row.tag == tag; });
    return item == kAssignmentMenuItems.end() ? nullptr : &*item;
}

// Tag 0 is checked before the lookup because no row carries it. It yields the same text as the
// Key_KeyOff row.
std::string CodeForMenuTag(int tag, const MenuCodeContext& context) {
    if (tag == 0)
        return std::string(kKeyOffCode);
    const AssignmentMenuItem* item = assignmentMenuItem(tag);
    return item ? itemCode(*item, context) : std::string();
}

std::string fireKeyCode(const FireKeySetting& setting) {
    const int repeat = std::clamp(setting.repeat, 1, kFireKeyMaxRepeat);
    const int interval = std::clamp(setting.interval, 0, kMaxInterval);
    // Repeat 3, continuous, interval 300: b1 = 0x10 + 2 = 0x12, OR 0x80 gives 0x92. Interval 300
    // is 0x012C, so b2 = 0x01 and b3 = 0x2C.
    std::uint8_t b1 = static_cast<std::uint8_t>(kFireKeyMarker + repeat - 1);
    if (setting.continuous)
        b1 = static_cast<std::uint8_t>(b1 | kFireKeyContinuous);
    return codeText(kFireKeyCategory, b1, static_cast<std::uint8_t>(interval >> 8),
                    static_cast<std::uint8_t>(interval & 0xFF));
}

// The LED mode's second item overrides every per-profile choice.
std::uint8_t profileColourCode(const ProfileSwitchOptions& options, std::size_t profile) {
    if (options.ledModeSecondItem)
        return kLastColourCode;
    // colourItems has three entries, so any profile above 2 reads entry 2. Item 3 gives 0x30, item
    // 10 gives 0xF0.
    const std::size_t index = std::min(profile, options.colourItems.size() - 1);
    const int item = std::clamp(options.colourItems[index], 0, kLastColourItem);
    return item == kLastColourItem ? kLastColourCode : static_cast<std::uint8_t>(16 * item);
}

// The colour is looked up for the clamped target, so the colour and b1 agree. Because offset >> 8
// is at most 0xF, adding it never carries into the colour nibble.
std::string extendedProfileCode(std::size_t profile, const ProfileSwitchOptions& options) {
    const std::size_t target = std::min<std::size_t>(profile, 2);
    const int offset = std::clamp(options.offset, 0, kProfileSwitchMaxOffset);
    std::uint8_t b1 = static_cast<std::uint8_t>(kProfileSwitchTarget + target);
    if (options.returnToZero)
        b1 = static_cast<std::uint8_t>(b1 | kProfileSwitchReturnToZero);
    if (options.adjustXY)
        b1 = static_cast<std::uint8_t>(b1 | kProfileSwitchAdjustXY);
    if (options.changeColour)
        b1 = static_cast<std::uint8_t>(b1 | kProfileSwitchChangeColour);
    // Profile 1, returnToZero, offset 0x234, colour item 3: b1 = 0x81 | 0x40 = 0xC1, b2 = 0x30 +
    // 0x02 = 0x32, b3 = 0x34.
    const auto b2 = static_cast<std::uint8_t>(profileColourCode(options, target) + (offset >> 8));
    return codeText(kProfileSwitchCategory, b1, b2, static_cast<std::uint8_t>(offset & 0xFF));
}

} // namespace gm
