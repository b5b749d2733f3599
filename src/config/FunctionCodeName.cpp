/*
 * Finds the display name of a function code. FunctionCodeName parses the text and rewrites it in
 * canonical upper case. It then tries the fixed menu codes and the fire-macro key forms, and
 * otherwise dispatches on the category byte b0 to a helper. Most names are language keys resolved
 * through the context's text callback. Keyboard combinations, fire-library entries and device
 * macros are instead named from the code and the context. Fire-key and profile-switch codes also
 * return the settings they matched. A code that is not eight hex digits, or that no rule names,
 * gives an empty name.
 */
#include "config/FunctionCodeName.h"

#include "config/KeyTable.h"
#include "config/MenuTag.h"
#include "config/MouseConfig.h"

#include <algorithm>

namespace gm {

namespace {

constexpr std::string_view kFireMacroKeyName = "Str265";
constexpr std::string_view kUserDefinedName = "Str205";
constexpr std::string_view kAimName = "Str260";
constexpr std::string_view kProfileLoopName = "Str254";

// Mouse-button codes whose b2 and b3 do not take part in the name (b3 is a combo mask).
struct ButtonName {
    std::uint8_t bit;
    std::string_view key;
};
constexpr std::array<ButtonName, 3> kMaskedButtons{{
    {0x04, "Str212"}, // middle
    {0x08, "Str213"}, // backward
    {0x10, "Str214"}, // forward
}};

constexpr std::array<std::string_view, 3> kCpiStepNames{"Str221", "Str222", "Str223"};
constexpr std::array<std::string_view, kFireKeyCount> kFireKeyNames{"Str231", "Str232", "Str233"};
constexpr std::array<std::string_view, 3> kProfileNames{"Str251", "Str252", "Str253"};

// Modifier bits of keyboard codes (b1), in the order their names are written.
struct ModifierName {
    std::uint8_t bit;
    std::string_view name;
};
constexpr std::array<ModifierName, 4> kModifiers{{
    {0x01, "Ctrl"},
    {0x02, "Shift"},
    {0x04, "Alt"},
    {0x08, "Win"},
}};

// Guns of fire-macro codes 0B g v m: g is the gun's first record (bit 4 added to keep the
// left button held), v its variant 1..variants.
struct GunName {
    std::uint8_t gun;
    std::uint8_t variants;
    std::string_view key;
};
constexpr std::array<GunName, 7> kGuns{{
    {0x00, 1, "Str600"}, // AKM
    {0x01, 1, "Str601"}, // M16A4
    {0x02, 1, "Str602"}, // M416
    {0x03, 1, "Str603"}, // UMP9
    {0x04, 1, "Str604"}, // SCAR-L
    {0x05, 2, "Str605"}, // 5.56mm fire
    {0x07, 3, "Str606"}, // 7.62mm fire
}};
constexpr std::uint8_t kGunKeepLeft = 0x10;
constexpr std::size_t kLibraryPrefixLength = 6; // category, gun and variant digits

constexpr std::uint8_t kCategoryButton = 0x01;
constexpr std::uint8_t kCategoryKeyboard = 0x02;
constexpr std::uint8_t kCategoryAim = 0x05;
constexpr std::uint8_t kCategoryFireKey = 0x06;
constexpr std::uint8_t kCategoryProfile = kProfileSwitchCategory;
constexpr std::uint8_t kCategoryCpi = 0x09;
constexpr std::uint8_t kCategoryGun = 0x0B;
constexpr std::uint8_t kCategoryMacro = 0x10;

constexpr std::uint8_t kFireRepeatMask = 0x0F;
constexpr std::uint8_t kFireContinuous = 0x80;
constexpr std::uint8_t kProfileTargetMask = 0x87; // bit 7 and the target profile in bits 0-1
constexpr std::uint8_t kProfileSwitches =
    kProfileSwitchReturnToZero | kProfileSwitchAdjustXY | kProfileSwitchChangeColour;
constexpr std::uint8_t kOffsetHighBits = 0x0F; // b2 bits 0-3
constexpr int kLastColourItem = 10;
constexpr int kLastColourCode = 15;

std::string languageText(const NamingContext& context, std::string_view key) {
    // Without a text callback every language key yields an empty name.
    return context.text ? context.text(key) : std::string();
}

// Fixed codes: every menu item whose code does not depend on the settings, and the three
// forms of the fire-macro key. No prefix rule covers the categories of these codes, so they
// can be looked up before the prefix rules without changing which rule names a code.
std::optional<std::string_view> fixedCodeNameKey(std::string_view text) {
    // Only items with the Fixed rule are compared, and against the canonical text, so a code typed
    // in lower case still matches.
    for (const AssignmentMenuItem& item : assignmentMenuItems()) {
        if (item.rule == MenuCodeRule::Fixed && item.code == text)
            return item.nameKey;
    }
    if (std::find(kFireMacroKeyCodes.begin(), kFireMacroKeyCodes.end(), text) !=
        kFireMacroKeyCodes.end())
        return kFireMacroKeyName;
    return std::nullopt;
}

std::string keyboardName(const FunctionCodeBytes& code, const NamingContext& context) {
    std::string name;
    auto append = [&name](std::string_view part) {
        if (part.empty())
            return;
        if (!name.empty())
            name += '+';
        name += part;
    };
    for (const ModifierName& modifier : kModifiers) {
        // Modifiers come first, in table order, then the non-zero usages of b2 and b3: 02 03 04 00
        // reads Ctrl+Shift followed by the name of usage 0x04.
        if (code[1] & modifier.bit)
            append(modifier.name);
    }
    for (std::uint8_t usage : {code[2], code[3]}) {
        if (usage != 0)
            append(KeyUsageName(usage));
    }
    // A keyboard code with no modifier bits and only zero usages, or whose parts all have empty
    // names, falls back to the user-defined text.
    return name.empty() ? languageText(context, kUserDefinedName) : name;
}

std::string gunName(const FunctionCodeBytes& code, std::string_view text,
                    const NamingContext& context) {
    // When the fire-library file is present, the built-in gun table is not consulted. The first
    // six digits (category, gun, variant) are compared with each library entry, and the last
    // matching entry wins, named by kFireLibraryEntryPrefix plus its 1-based slot. No match gives
    // an empty name.
    if (context.fireLibrary.filePresent) {
        const std::string_view prefix = text.substr(0, kLibraryPrefixLength);
        std::string name;
        for (std::size_t slot = 0; slot < context.fireLibrary.codes.size(); ++slot) {
            const std::string& entry = context.fireLibrary.codes[slot];
            if (entry.size() >= kLibraryPrefixLength &&
                std::string_view(entry).substr(0, kLibraryPrefixLength) == prefix)
                name = std::string(kFireLibraryEntryPrefix) + std::to_string(slot + 1);
        }
        return name;
    }
    // Bit 4 only keeps the left button held, so it is cleared before the lookup. For 0B 17 02 ..,
    // the gun is 0x07 and variant 2 lies within that row's three variants, so the code gets
    // Str606.
    const auto gun = static_cast<std::uint8_t>(code[1] & ~kGunKeepLeft);
    for (const GunName& row : kGuns) {
        if (row.gun == gun && code[2] >= 1 && code[2] <= row.variants)
            return languageText(context, row.key);
    }
    return {};
}

std::string macroName(const FunctionCodeBytes& code, const NamingContext& context) {
    // The macro address is b1 then b2, high byte first, so 10 01 20 .. looks for start address
    // 0x0120. When several present macros share that address, the last one in the list names the
    // code.
    const auto address = static_cast<std::uint16_t>(code[1] << 8 | code[2]);
    std::string name;
    for (const DeviceMacroListing& macro : context.macros) {
        if (macro.present && macro.startAddress == address)
            name = macro.name;
    }
    return name;
}

void nameFireKey(const FunctionCodeBytes& code, const NamingContext& context,
                 FunctionCodeNaming& result) {
    // The low nibble of b1 is the repeat count minus one, and b2, b3 form the big-endian interval:
    // 06 82 00 64 means 3 repeats, 100 ms, continuous. The first fire key whose current settings
    // match names the code. If none matches, neither a name nor a FireKeyMatch is set.
    const int repeat = (code[1] & kFireRepeatMask) + 1;
    const int interval = code[2] << 8 | code[3];
    for (std::size_t k = 0; k < kFireKeyCount; ++k) {
        const FireKeySetting& setting = context.fireKeys[k];
        if (setting.repeat == repeat && setting.interval == interval) {
            result.name = languageText(context, kFireKeyNames[k]);
            result.fireKey = FireKeyMatch{k, (code[1] & kFireContinuous) != 0};
            return;
        }
    }
}

void nameProfile(const FunctionCodeBytes& code, const NamingContext& context,
                 FunctionCodeNaming& result) {
    // A zero b1 is the profile loop and carries no switch fields.
    if (code[1] == 0) {
        result.name = languageText(context, kProfileLoopName);
        return;
    }
    // The mask keeps bit 7 with the target bits and drops the switch bits, which are read
    // separately below. A b1 whose kept bits fall outside the three targets gets no name.
    const int target = code[1] & kProfileTargetMask;
    if (target < kProfileSwitchTarget ||
        target >= kProfileSwitchTarget + static_cast<int>(kProfileNames.size()))
        return;
    const auto profile = static_cast<std::size_t>(target - kProfileSwitchTarget);
    result.name = languageText(context, kProfileNames[profile]);
    ProfileSwitchFields fields;
    fields.profile = profile;
    fields.returnToZero = (code[1] & kProfileSwitchReturnToZero) != 0;
    fields.adjustXY = (code[1] & kProfileSwitchAdjustXY) != 0;
    fields.changeColour = (code[1] & kProfileSwitchChangeColour) != 0;
    // The offset is 12 bits, the low nibble of b2 above b3, while the high nibble of b2 picks the
    // colour: b2 0x31 with b3 0x20 gives offset 0x120 and colour 3.
    fields.offset = (code[2] & kOffsetHighBits) << 8 | code[3];
    // plain holds only when no switch bit is set and the colour and offset are both zero.
    fields.plain = (code[1] & kProfileSwitches) == 0 && code[2] == 0 && code[3] == 0;
    result.profileSwitch = fields;
    const int colour = code[2] >> 4;
    // Colour codes 0-9 map to the same item, code 15 maps to item 10, and codes 10-14 set no
    // colour.
    if (colour <= 9)
        result.profileColour = ProfileColourItem{profile, colour};
    else if (colour == kLastColourCode)
        result.profileColour = ProfileColourItem{profile, kLastColourItem};
}

} // namespace

FunctionCodeNaming FunctionCodeName(std::string_view code, const NamingContext& context) {
    FunctionCodeNaming result;
    const auto parsed = parseFunctionCode(code);
    if (!parsed)
        return result;
    const FunctionCodeBytes& bytes = *parsed;
    const std::string text = functionCodeText(bytes);

    // Fixed codes are tried first; the rules below do not cover their categories, so this order
    // does not change which rule names a code.
    if (const auto key = fixedCodeNameKey(text)) {
        result.name = languageText(context, *key);
        return result;
    }
    switch (bytes[0]) {
    case kCategoryButton: {
        // Only a b1 equal to exactly one of the three button bits is named; combined bits or other
        // buttons give no name.
        const auto button =
            std::find_if(kMaskedButtons.begin(), kMaskedButtons.end(),
                         [&](const ButtonName& row) { return row.bit == bytes[1]; });
        if (button != kMaskedButtons.end())
            result.name = languageText(context, button->key);
        break;
    }
    case kCategoryAim:
        result.name = languageText(context, kAimName);
        break;
    case kCategoryCpi:
        // b1 picks one of the three CPI step names; larger values give no name.
        if (bytes[1] < kCpiStepNames.size())
            result.name = languageText(context, kCpiStepNames[bytes[1]]);
        break;
    case kCategoryFireKey:
        nameFireKey(bytes, context, result);
        break;
    case kCategoryProfile:
        nameProfile(bytes, context, result);
        break;
    case kCategoryKeyboard:
        result.name = keyboardName(bytes, context);
        break;
    case kCategoryGun:
        result.name = gunName(bytes, text, context);
        break;
    case kCategoryMacro:
        result.name = macroName(bytes, context);
        break;
    default:
        break;
    }
    return result;
}

} // namespace gm
