#pragma once

#include "config/FunctionCode.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gm {

// Text of the current language by key ("Str210"); UTF-8, empty for a missing key.
using LanguageText = std::function<std::string(std::string_view key)>;

// What naming needs of one device macro directory entry.
struct DeviceMacroListing {
    bool present = false;
    std::uint16_t startAddress = 0; // device address of the first script byte
    std::string name;               // as listed in the macro menu, UTF-8
};
inline constexpr std::size_t kDeviceMacroCount = 15;

// The gun-script library: whether its file existed at start-up and its ten codes as text.
// Slot s is listed as "Fire Macro" + (s + 1).
inline constexpr std::string_view kFireLibraryEntryPrefix = "Fire Macro";
struct FireMacroLibraryCodes {
    bool filePresent = false;
    std::array<std::string, 10> codes;
};

struct NamingContext {
    LanguageText text; // may be empty: every language key then reads as missing
    FireKeySettings fireKeys{};
    std::array<DeviceMacroListing, kDeviceMacroCount> macros{};
    FireMacroLibraryCodes fireLibrary{};
};

// A fire-key code matched fire key `fireKey` (0..2); its continuous check box is to show
// `continuous` unless the caller is suppressing programmatic check-box updates.
struct FireKeyMatch {
    std::size_t fireKey = 0;
    bool continuous = false;
};

// A profile code named profile `profile` (0..2); its colour selector is to show `item` (0..10).
struct ProfileColourItem {
    std::size_t profile = 0;
    int item = 0;
};

// A profile code named profile `profile` (0..2): the switches and the offset it carries, which
// the engineer page builds such codes with. `plain` for the menu's plain form 07 8p 00 00,
// which carries none of them.
struct ProfileSwitchFields {
    std::size_t profile = 0;
    bool returnToZero = false;
    bool adjustXY = false;
    bool changeColour = false;
    int offset = 0; // 0..0xFFF
    bool plain = false;
};

struct FunctionCodeNaming {
    std::string name; // empty when the code has no name
    std::optional<FireKeyMatch> fireKey;
    std::optional<ProfileColourItem> profileColour;
    std::optional<ProfileSwitchFields> profileSwitch;
};

// The name of a code in the current language. A text that is not eight hex digits has no
// name. The updates a name implies for the fire-key and profile-switch controls are returned,
// not applied.
[[nodiscard]] FunctionCodeNaming FunctionCodeName(std::string_view code,
                                                  const NamingContext& context);

} // namespace gm
