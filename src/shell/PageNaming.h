#pragma once

#include "config/FunctionCodeName.h"
#include "config/MouseConfig.h"

#include <array>

namespace gm {

// The current parameters of the three fire keys, as the block at 484 holds them. Whether a key
// fires continuously lives in each fire-key code, not in the block, so it is left off.
[[nodiscard]] FireKeySettings fireKeySettingsOf(const FireKeyBlock& block);

// The fire-key settings a new fire-key code is built with: the block's repeat counts and
// intervals, each key continuous when the current profile (the low four bits of the profile
// byte) has a key with that fire key's code marked continuous. A later such key decides.
[[nodiscard]] FireKeySettings menuFireKeySettings(const MouseConfig& config,
                                                  const NamingContext& naming);

// The device macros of a macro block as the menus list and name them. The block is read as the
// macro page reads it (the caller's copy is left as it is).
[[nodiscard]] std::array<DeviceMacroListing, kDeviceMacroCount>
deviceMacroListingsOf(const Macro7790Block& block);

// What naming a code needs while the pages show `config`.
[[nodiscard]] NamingContext pageNamingContext(const MouseConfig& config, LanguageText text,
                                              const FireMacroLibraryCodes& library);

} // namespace gm
