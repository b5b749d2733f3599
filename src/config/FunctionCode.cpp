/*
 * Converts function codes between their eight-digit hex text and four bytes, maps a 1-based key
 * slot to its place in the image, and stores a code into every place the program keeps it. Slots
 * run through the profile keys in order and then the combo keys, which sit in the vendor section.
 * StoreFunctionCode writes the function-code table, the image and the matching working copy
 * together.
 */
#include "config/FunctionCode.h"

#include "config/MouseConfig.h"

#include <algorithm>

namespace gm {

namespace {

constexpr int kProfileSlots = static_cast<int>(layout::kProfileCount * layout::kKeysPerProfile);
constexpr int kSlotCount = static_cast<int>(kFunctionCodeSlots);
// The slot count must equal the profile keys plus the combo keys, or some slot numbers would map
// outside both areas.
static_assert(kProfileSlots + static_cast<int>(layout::kComboKeyCount) == kSlotCount);

std::optional<std::uint8_t> hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint8_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint8_t>(c - 'a' + 10);
    return std::nullopt;
}

} // namespace

std::optional<FunctionCodeBytes> parseFunctionCode(std::string_view text) {
    if (text.size() != kFunctionCodeTextLength)
        return std::nullopt;
    FunctionCodeBytes code{};
    for (std::size_t i = 0; i < code.size(); ++i) {
        const auto high = hexDigitValue(text[2 * i]);
        const auto low = hexDigitValue(text[2 * i + 1]);
        if (!high || !low)
            return std::nullopt;
        // Digits pair up b0 first: "01020000" gives {0x01, 0x02, 0x00, 0x00}.
        code[i] = static_cast<std::uint8_t>((*high << 4) | *low);
    }
    return code;
}

std::optional<std::string> canonicalFunctionCode(std::string_view text) {
    const auto code = parseFunctionCode(text);
    if (!code)
        return std::nullopt;
    return functionCodeText(*code);
}

std::string hexText(std::uint32_t value, std::size_t digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(digits, '0');
    for (std::size_t i = digits; i > 0; --i) {
        // The text is filled from the right, so higher digits that do not fit are dropped:
        // hexText(0x1234, 2) is "34".
        text[i - 1] = kHex[value & 0x0F];
        value >>= 4;
    }
    return text;
}

std::optional<std::size_t> functionCodeSlotOffset(int slot) {
    if (slot < 1 || slot > kSlotCount)
        return std::nullopt;
    const auto index = static_cast<std::size_t>(slot - 1);
    constexpr std::size_t kCode = layout::kFunctionCodeLength;
    // With 12 keys per profile, slot 14 is index 13, which is profile 2, key 1, at that profile's
    // offset plus 4.
    if (slot <= kProfileSlots) {
        const std::size_t profile = index / layout::kKeysPerProfile;
        const std::size_t key = index % layout::kKeysPerProfile;
        return layout::kProfileSections[profile].offset + key * kCode;
    }
    const std::size_t combo = index - static_cast<std::size_t>(kProfileSlots);
    return layout::kVendorSection.offset + layout::kComboKeysOffset + combo * kCode;
}

bool StoreFunctionCode(MouseConfig& config, int slot, std::string_view code) {
    const auto offset = functionCodeSlotOffset(slot);
    const auto bytes = parseFunctionCode(code);
    // Both checks come before any write, so a failure leaves the table, image and working copies
    // as they were.
    if (!offset || !bytes)
        return false;
    const auto index = static_cast<std::size_t>(slot - 1);
    constexpr std::size_t kCode = layout::kFunctionCodeLength;
    config.functionCodes[index] = functionCodeText(*bytes);
    std::copy(bytes->begin(), bytes->end(), config.image.begin() + static_cast<long>(*offset));
    if (slot <= kProfileSlots) {
        ProfileSection& profile = config.copies.profiles[index / layout::kKeysPerProfile];
        const std::size_t at = (index % layout::kKeysPerProfile) * kCode;
        std::copy(bytes->begin(), bytes->end(), profile.begin() + static_cast<long>(at));
    } else {
        const std::size_t combo = index - static_cast<std::size_t>(kProfileSlots);
        const std::size_t at = layout::kComboKeysOffset + combo * kCode;
        std::copy(bytes->begin(), bytes->end(),
                  config.copies.vendor.begin() + static_cast<long>(at));
    }
    return true;
}

} // namespace gm
