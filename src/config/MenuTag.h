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

// Every function item of the assignment menus, panel by panel.
[[nodiscard]] std::span<const AssignmentMenuItem, kAssignmentMenuItemCount> assignmentMenuItems();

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
