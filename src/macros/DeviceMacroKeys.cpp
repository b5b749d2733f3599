/*
 * Rewrites the keys that play a device macro after macros in the directory block moved. Each
 * function-code slot is read from the working copy (the profile sections for the first slots, the
 * vendor section's combo-key table after them), matched by its address against the old addresses
 * of the moves, and rewritten through StoreFunctionCode. When any combo slot changed, the vendor
 * checksum is renewed and its byte copied into the image, so the two stay equal.
 */
#include "macros/DeviceMacroKeys.h"

#include "config/FunctionCode.h"
#include "config/MouseConfig.h"
#include "config/SectionChecksum.h"

#include <algorithm>
#include <iterator>

namespace gm {

namespace {

constexpr std::uint8_t kCategoryMacro = 0x10;
constexpr std::uint8_t kDeviceMacroTarget = 0x00; // b3; 0xFF is the fire-macro key
constexpr std::string_view kNoFunction = "00000000";
// Slots run profile by profile from 1, so the first combo slot is the one after every profile key:
// 37 when the profiles hold 36 keys, as the report's slot ranges give.
constexpr int kFirstComboSlot =
    static_cast<int>(layout::kProfileCount * layout::kKeysPerProfile) + 1;
constexpr int kLastSlot = static_cast<int>(kFunctionCodeSlots);

// The code of a slot as the working copy holds it.
FunctionCodeBytes slotCode(const MouseConfig& config, int slot) {
    // Slots count from 1 and the index from 0: with 12 keys per profile, slot 14 gives index 13,
    // profile 13/12 = 1 and key 13%12 = 1, the second code of the second profile.
    const auto index = static_cast<std::size_t>(slot - 1);
    FunctionCodeBytes code{};
    const std::uint8_t* from = nullptr;
    if (slot < kFirstComboSlot) {
        const ProfileSection& profile = config.copies.profiles[index / layout::kKeysPerProfile];
        from = profile.data() + (index % layout::kKeysPerProfile) * layout::kFunctionCodeLength;
    } else {
        // Combo slots count from 0 at kFirstComboSlot, so the first combo key reads the table's
        // first code.
        const std::size_t combo = static_cast<std::size_t>(slot - kFirstComboSlot);
        from = config.copies.vendor.data() + layout::kComboKeysOffset +
               combo * layout::kFunctionCodeLength;
    }
    std::copy_n(from, code.size(), code.begin());
    return code;
}

} // namespace

bool RepointReport::profilesChanged() const {
    return std::any_of(changedSlots.begin(), changedSlots.end(),
                       [](int slot) { return slot < kFirstComboSlot; });
}

std::vector<int> RepointReport::comboSlots() const {
    std::vector<int> combos;
    std::copy_if(changedSlots.begin(), changedSlots.end(), std::back_inserter(combos),
                 [](int slot) { return slot >= kFirstComboSlot; });
    return combos;
}

RepointReport RepointMacroKeys(MouseConfig& config, std::span<const MacroAddressMove> moves) {
    RepointReport report;
    for (int slot = 1; slot <= kLastSlot; ++slot) {
        const FunctionCodeBytes code = slotCode(config, slot);
        if (code[0] != kCategoryMacro || code[3] != kDeviceMacroTarget)
            continue;
        const auto address = static_cast<std::uint16_t>(code[1] << 8 | code[2]);
        // Every code is matched against the old addresses only, so a key moved onto another
        // macro's old address is never moved a second time.
        const auto move = std::find_if(moves.begin(), moves.end(),
                                       [address](const auto& m) { return m.from == address; });
        // An address no move names is left alone, and so is a move whose new address equals its
        // old one.
        if (move == moves.end() || move->to == address)
            continue;
        // A gone macro clears the key to the no-function code; otherwise the new address goes in
        // as four hex digits between 10 and 00, so address 0x0210 gives "10021000".
        const std::string text =
            move->to ? "10" + hexText(*move->to, 4) + "00" : std::string(kNoFunction);
        // Only stores StoreFunctionCode accepted are reported, so a refused store neither shows as
        // changed nor renews the checksum.
        if (StoreFunctionCode(config, slot, text))
            report.changedSlots.push_back(slot);
    }
    if (!report.comboSlots().empty()) {
        // The checksum is the vendor section's last byte: it is renewed in the working copy, then
        // copied to the section's last byte in the image.
        updateChecksum(config.copies.vendor);
        const std::size_t checksum = layout::kVendorSection.end() - 1;
        config.image[checksum] = config.copies.vendor.back();
    }
    return report;
}

} // namespace gm
