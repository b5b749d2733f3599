/*
 * Turns the text typed into the advanced page's repeat and interval editors into values to send,
 * reads fire-key parameters back out of four-byte function codes, and writes new fire-key
 * settings. The editor handlers share digitsValue and return an EditValue pair of value and shown
 * text. The Left handlers first substitute a default for empty or too-short text, then defer to
 * the Changed handlers. fireKeyOfSlotName turns a slot's name into a fire key, and both
 * fireKeysOfSlots and SettingFireKey use it to find slots. SettingFireKey checks all three
 * settings, writes the block into the working copy and the image, recodes the matching slots, and
 * then commits.
 */
#include "operations/FireKeyEditing.h"

#include "config/FireKeyBlockFields.h"
#include "config/MenuTag.h"
#include "operations/ProfileCommit.h"

#include <algorithm>

namespace gm {

namespace {

constexpr int kRepeatWhenLeftShort = 2; // a lone click is no burst: 1 becomes 2
constexpr int kIntervalMin = 1;         // the advanced page's shortest interval
// A fire-key code's first byte is this category. In b1 the low four bits hold repeat - 1 and bit 7
// is the continuous flag.
constexpr std::uint8_t kFireKeyCategory = 0x06;
constexpr std::uint8_t kRepeatMask = 0x0F;
constexpr std::uint8_t kContinuous = 0x80;
// Language-text keys of the three fire-key names, indexed by fire key 0..2. Slot names are
// compared against their translations.
constexpr std::array<std::string_view, kFireKeyCount> kFireKeyNames{"Str231", "Str232", "Str233"};

// A run of digits as a number; numbers beyond `ceiling` read as `ceiling` + 1, so a long run
// cannot overflow. Nothing for empty text or any other character.
std::optional<int> digitsValue(std::string_view text, int ceiling) {
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Clamping at every step keeps value at most ceiling + 1, so value * 10 cannot overflow.
        // Example with ceiling 15: "123" goes 1, then 12, then min(123, 16) = 16.
        value = std::min(value * 10 + (c - '0'), ceiling + 1);
    }
    return value;
}

// Gives the editor the number in plain decimal, replacing whatever was typed.
EditValue<int> shown(int value) {
    return {value, std::to_string(value)};
}

// Sends nothing and leaves the editor showing exactly what was typed.
EditValue<int> kept(std::string_view text) {
    return {std::nullopt, std::string(text)};
}

// The check SettingFireKey applies to every setting before anything is stored. An interval of 0
// passes here.
bool isValid(const FireKeySetting& setting) {
    return setting.repeat >= kFireRepeatMin && setting.repeat <= kFireRepeatMax &&
           setting.interval >= 0 && setting.interval <= kFireIntervalMax;
}

// Writes repeat - 1 and the interval of each fire key into the working copy's block. It then
// copies the whole block into the image at the block's layout offset, so the image matches the
// copy. Because isValid ran first, repeat - 1 is 0..14.
void storeBlock(MouseConfig& config, const FireKeySettings& settings) {
    FireKeyBlock& block = config.copies.fireKeys;
    for (std::size_t k = 0; k < kFireKeyCount; ++k) {
        storeField(block, firekey::kRepeat[k], static_cast<std::uint8_t>(settings[k].repeat - 1));
        storeField(block, firekey::kInterval[k], static_cast<std::uint16_t>(settings[k].interval));
    }
    std::copy(block.begin(), block.end(),
              config.image.begin() + static_cast<long>(layout::kFireKeyBlock.offset));
}

} // namespace

// Example: "7" sends 7 and keeps "7". "0" and "" keep their text and send nothing. "20" reads as
// 16 (ceiling + 1) and is shown as "15". "007" sends 7 but still shows "007".
EditValue<int> repeatEditChanged(std::string_view text) {
    const std::optional<int> value = digitsValue(text, kFireRepeatMax);
    if (!value || *value < kFireRepeatMin)
        return kept(text);
    if (*value > kFireRepeatMax)
        return shown(kFireRepeatMax);
    return {*value, std::string(text)};
}

EditValue<int> repeatEditLeft(std::string_view text) {
    const std::optional<int> value = digitsValue(text, kFireRepeatMax);
    // Empty text is tested separately because digitsValue gives nothing for it, and
    // repeatEditChanged would then keep the empty text. Example: "1" becomes 2, shown as "2".
    // "abc" falls through and is kept as typed.
    if (text.empty() || (value && *value < kRepeatWhenLeftShort))
        return shown(kRepeatWhenLeftShort);
    return repeatEditChanged(text);
}

EditValue<int> intervalEditChanged(std::string_view text) {
    const std::optional<int> value = digitsValue(text, kFireIntervalMax);
    if (!value)
        return kept(text);
    // Example: "0" clamps to 1 and shows "1". "5000" reads as 4095 and shows "4094". "250" sends
    // 250 and keeps its text.
    const int clamped = std::clamp(*value, kIntervalMin, kFireIntervalMax);
    if (clamped != *value)
        return shown(clamped);
    return {*value, std::string(text)};
}

EditValue<int> intervalEditLeft(std::string_view text) {
    if (text.empty())
        return shown(kIntervalMin);
    return intervalEditChanged(text);
}

// The continuous flag passes through unchanged. Only the repeat count and the interval are
// narrowed.
FireKeySetting heldToFireKeyRange(const FireKeySetting& setting) {
    return {std::clamp(setting.repeat, kFireRepeatMin, kFireRepeatMax),
            std::clamp(setting.interval, 0, kFireIntervalMax), setting.continuous};
}

std::optional<std::size_t> fireKeyOfSlotName(std::string_view name, const LanguageText& text) {
    // An empty name never matches, even against an empty translation. Without a language function
    // nothing matches. The first fire key whose translation matches is returned.
    if (name.empty() || !text)
        return std::nullopt;
    for (std::size_t k = 0; k < kFireKeyCount; ++k) {
        if (name == text(kFireKeyNames[k]))
            return k;
    }
    return std::nullopt;
}

std::optional<FireKeySetting> fireKeySettingOfCode(std::string_view code) {
    const std::optional<FunctionCodeBytes> bytes = parseFunctionCode(code);
    if (!bytes || (*bytes)[0] != kFireKeyCategory)
        return std::nullopt;
    const std::uint8_t b1 = (*bytes)[1];
    // Example: bytes 06 12 00 64 give repeat (0x12 & 0x0F) + 1 = 3, interval 0x0064 = 100, and
    // continuous false because bit 7 of 0x12 is clear.
    return FireKeySetting{(b1 & kRepeatMask) + 1, (*bytes)[2] << 8 | (*bytes)[3],
                          (b1 & kContinuous) != 0};
}

FireKeyShown fireKeysOfSlots(const FunctionCodeTable& codes, const SlotNames& names,
                             std::span<const int> profiles, const LanguageText& text) {
    FireKeyShown shownKeys{};
    for (const int profile : profiles) {
        // Profile numbers here are 0-based. Numbers outside the layout's profile count are
        // skipped.
        if (profile < 0 || profile >= static_cast<int>(layout::kProfileCount))
            continue;
        for (int key = 1; key <= kProfileKeyCount; ++key) {
            // Example: profile 1 (the second), key 3 gives 1 * 12 + 3 - 1 = 14. Later matching
            // slots overwrite earlier ones. A slot named after a fire key but holding a code of
            // another category leaves the earlier result in place.
            const auto index = static_cast<std::size_t>(profile * kProfileKeyCount + key - 1);
            const std::optional<std::size_t> fireKey = fireKeyOfSlotName(names[index], text);
            if (!fireKey)
                continue;
            if (const std::optional<FireKeySetting> setting = fireKeySettingOfCode(codes[index]))
                shownKeys[*fireKey] = setting;
        }
    }
    return shownKeys;
}

FireKeyCommit SettingFireKey(MouseConfig& config, DeviceLink& link, bool bulkTransfer,
                             const FireKeySettings& settings, const SlotNames& names,
                             const LanguageText& text) {
    FireKeyCommit result;
    // A refusal leaves the config untouched and reports stored and committed as false.
    if (bulkTransfer || !std::all_of(settings.begin(), settings.end(), isValid))
        return result;
    storeBlock(config, settings);
    // Only profile slots 1..36 are searched; combo keys are never recoded here. A slot counts as
    // recoded only when StoreFunctionCode accepts the code. stored is set even when no slot
    // matched.
    for (int slot = 1; slot <= kProfileSlotCount; ++slot) {
        const std::optional<std::size_t> fireKey =
            fireKeyOfSlotName(names[static_cast<std::size_t>(slot - 1)], text);
        if (fireKey && StoreFunctionCode(config, slot, fireKeyCode(settings[*fireKey])))
            result.recodedSlots.push_back(slot);
    }
    result.stored = true;
    result.committed = CommitProfilesAndFireBlock(link, config.copies);
    return result;
}

} // namespace gm
