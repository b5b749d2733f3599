/*
 * Builds the NamingContext the pages use to name function codes: language text, fire-key settings
 * from the FireKeyBlock, macro listings from the 7790 macro block, and the fire macro library.
 * menuFireKeySettings then refines the context's fire-key settings, marking continuous from the
 * current profile's twelve function codes.
 */
#include "shell/PageNaming.h"

#include "config/FireKeyBlockFields.h"
#include "config/UserSectionFields.h"
#include "macros/DeviceMacroDirectory.h"

namespace gm {

FireKeySettings fireKeySettingsOf(const FireKeyBlock& block) {
    FireKeySettings settings{};
    for (std::size_t k = 0; k < settings.size(); ++k) {
        // The stored repeat field passes through fireKeyRepeatCount, while the interval is used as
        // stored.
        settings[k].repeat = fireKeyRepeatCount(fieldValue(block, firekey::kRepeat[k]));
        settings[k].interval = fieldValue(block, firekey::kInterval[k]);
    }
    return settings;
}

FireKeySettings menuFireKeySettings(const MouseConfig& config, const NamingContext& naming) {
    FireKeySettings settings = naming.fireKeys;
    constexpr int kProfileMask = 0x0F; // the high nibble is the profile colour
    constexpr int kKeysPerProfile = 12;
    // The profile is the low nibble, 0..2. Any larger value leaves the settings exactly as naming
    // holds them.
    const int profile = fieldValue(config.copies.user, user::kProfileByte) & kProfileMask;
    if (profile > 2)
        return settings;
    for (int key = 0; key < kKeysPerProfile; ++key) {
        // Profiles hold consecutive blocks of twelve codes. For example, profile 1, key 5 gives
        // slot 17.
        const auto slot = static_cast<std::size_t>(profile * kKeysPerProfile + key);
        const FunctionCodeNaming named = FunctionCodeName(config.functionCodes[slot], naming);
        // When several keys name the same fire key, the last one sets its continuous flag. Fire
        // keys that no key names keep naming's value.
        if (named.fireKey)
            settings[named.fireKey->fireKey].continuous = named.fireKey->continuous;
    }
    return settings;
}

std::array<DeviceMacroListing, kDeviceMacroCount>
deviceMacroListingsOf(const Macro7790Block& block) {
    // The directory reads and refreshes a copy, so nothing it writes reaches config.
    Macro7790Block copy = block;
    DeviceMacroDirectory directory;
    directory.ReadAndRefreshMacro7790(copy);
    return directory.listings();
}

NamingContext pageNamingContext(const MouseConfig& config, LanguageText text,
                                const FireMacroLibraryCodes& library) {
    NamingContext context;
    context.text = std::move(text);
    context.fireKeys = fireKeySettingsOf(config.copies.fireKeys);
    context.macros = deviceMacroListingsOf(config.copies.macro7790);
    context.fireLibrary = library;
    return context;
}

} // namespace gm
