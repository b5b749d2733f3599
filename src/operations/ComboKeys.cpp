/*
 * Maps slot names to combination kinds and rewrites byte 3, the mask, of combination-key and
 * gun-key function codes, together with the two ComboKey slots. TLRefreshFireFun,
 * TLRefreshLEDModeFun and RefreshFireFun derive switches and mask views from codes and names
 * without writing anything. The ComboKeys methods update the caller's ComboSwitches and store
 * changed codes through setCode, which records each changed slot. sendVendorAndProfiles then
 * refreshes the vendor checksum in the working copy and the image, and sends the vendor section
 * and profiles unless the shared bulk-transfer flag is set.
 */
#include "operations/ComboKeys.h"

#include "config/FunctionCode.h"
#include "config/SectionChecksum.h"
#include "device/DeviceLink.h"
#include "operations/ProfileCommit.h"

#include <algorithm>

namespace gm {

namespace {

// Names of the six ComboKinds, in ComboKind order, then the seven gun names.
constexpr std::array<std::string_view, kComboKindCount> kKindNameKeys{"Str212", "Str213", "Str214",
                                                                      "Str221", "Str222", "Str223"};
constexpr std::array<std::string_view, 7> kGunNameKeys{"Str600", "Str601", "Str602", "Str603",
                                                       "Str604", "Str605", "Str606"};
// Library fire macros are named "Fire Macro1".."Fire Macro10".
constexpr std::string_view kLibraryEntryName = "Fire Macro";
// Library names are matched by exact text. "Fire Macro1" through "Fire Macro10" count, but "Fire
// Macro01" or "Fire Macro11" do not.
constexpr int kLibraryEntries = 10;

// The first three bytes of each kind's canonical code; b3 is its mask.
constexpr std::array<std::array<std::uint8_t, 3>, kComboKindCount> kKindCodes{{
    {0x01, 0x04, 0x00}, // middle
    {0x01, 0x08, 0x00}, // backward
    {0x01, 0x10, 0x00}, // forward
    {0x09, 0x00, 0x00}, // CPI loop
    {0x09, 0x01, 0x00}, // CPI up
    {0x09, 0x02, 0x00}, // CPI down
}};

// These are the ComboKind indices used for KindMasks and kKindCodes.
constexpr std::size_t kMiddle = static_cast<std::size_t>(ComboKind::Middle);
constexpr std::size_t kBackward = static_cast<std::size_t>(ComboKind::Backward);
constexpr std::size_t kForward = static_cast<std::size_t>(ComboKind::Forward);
constexpr std::size_t kCpiLoop = static_cast<std::size_t>(ComboKind::CpiLoop);
constexpr std::size_t kCpiUp = static_cast<std::size_t>(ComboKind::CpiUp);
constexpr std::size_t kCpiDown = static_cast<std::size_t>(ComboKind::CpiDown);

// Gaming-mode items 1..6: the kind that switches and its mask.
struct GamingModeRow {
    std::size_t kind;
    std::uint8_t mask;
};
// Row i-1 is gaming-mode item i. Item 0 (off) has no row, so gamingModeRow rejects it. Long-press
// modes switch on ComboKey4 and right-button modes on ComboKey2.
constexpr std::array<GamingModeRow, kGamingModeItems - 1> kGamingModes{{
    {kMiddle, kLongPressComboMask},
    {kCpiLoop, kLongPressComboMask},
    {kCpiUp, kLongPressComboMask},
    {kCpiDown, kLongPressComboMask},
    {kBackward, kRightButtonComboMask},
    {kForward, kRightButtonComboMask},
}};

// Entries 1..8: the kind a shown profile needs for the entry to toggle.
constexpr std::array<std::size_t, kComboEntryCount> kEntryKinds{
    kBackward, kMiddle, kCpiLoop, kCpiUp, kCpiDown, kBackward, kForward, kGunSelector};
// The gun entry toggles only while profile 2 is shown.
constexpr int kGunEntry = 8;
constexpr int kGunEntryProfile = 2;

constexpr std::string_view kNoFunction = "00000000";
constexpr std::string_view kLedModeSwitchCode = "0E000000";
constexpr std::string_view kLedModeSwitchKey = "Str261";
constexpr std::string_view kProfile2Key = "Str252";
constexpr std::string_view kNoMaskText = "00";

constexpr int kProfileSwitchColourNone = 10; // the colour selectors' last item: colour code 15

using KindMasks = std::array<std::optional<std::uint8_t>, kComboSelectorCount>;

// Without a lookup every key reads as empty, and combinationKindOf rejects empty names first, so
// nothing matches.
std::string textOf(const LanguageText& text, std::string_view key) {
    return text ? text(key) : std::string();
}

std::size_t slotIndex(int slot) {
    return static_cast<std::size_t>(slot - 1);
}

// Slots fill profiles in runs of kProfileKeyCount: slot kProfileKeyCount + 1 is the first slot of
// profile 2.
int profileOfSlot(int slot) {
    return (slot - 1) / kProfileKeyCount + 1;
}

bool isLongPressMode(int item) {
    return item >= kMiddleLongPress && item <= kCpiDownLongPress;
}

bool isRightButtonMode(int item) {
    return item == kBackwardWithRight || item == kForwardWithRight;
}

std::optional<GamingModeRow> gamingModeRow(int item) {
    if (item < 1 || item >= kGamingModeItems)
        return std::nullopt;
    return kGamingModes[static_cast<std::size_t>(item - 1)];
}

// The masks the switches give the six kinds: the gaming mode's kind its mask, the backward
// keys 0x02 while the LED-mode combination owns them, the other kinds 0. Gun keys get none.
KindMasks switchMasks(const ComboSwitches& switches) {
    // Kinds start at 0 rather than empty. In rewriteKinds an empty mask means "leave this kind
    // alone", while 0 clears it. The gun entry stays empty.
    KindMasks masks{};
    for (std::size_t kind = 0; kind < kComboKindCount; ++kind)
        masks[kind] = std::uint8_t{0};
    if (const auto row = gamingModeRow(switches.gamingMode))
        masks[row->kind] = row->mask;
    // The LED combination overrides whatever mask the gaming mode gave the backward keys.
    if (switches.ledModeCombination)
        masks[kBackward] = kRightButtonComboMask;
    return masks;
}

// The LED combination claims ComboKey2 before any gaming mode. Otherwise only the right-button
// modes put the profile switch there.
std::string comboKey2Code(const ComboSwitches& switches, int offset) {
    if (switches.ledModeCombination)
        return std::string(kLedModeSwitchCode);
    return isRightButtonMode(switches.gamingMode) ? gamingModeSwitchCode(offset)
                                                  : std::string(kNoFunction);
}

std::string comboKey4Code(const ComboSwitches& switches, int offset) {
    return isLongPressMode(switches.gamingMode) ? gamingModeSwitchCode(offset)
                                                : std::string(kNoFunction);
}

// Any parseable code yields its byte 3, whatever its first byte.
std::optional<std::uint8_t> maskOfCode(const std::string& code) {
    const auto bytes = parseFunctionCode(code);
    if (!bytes)
        return std::nullopt;
    return (*bytes)[3];
}

} // namespace

// --- kinds and masks ----------------------------------------------------------------------------

std::optional<std::size_t> combinationKindOf(std::string_view name, const LanguageText& text) {
    // The checks run in order: the six kind names, then the gun names, then the library names. The
    // first match wins.
    if (name.empty())
        return std::nullopt;
    for (std::size_t kind = 0; kind < kKindNameKeys.size(); ++kind)
        if (textOf(text, kKindNameKeys[kind]) == name)
            return kind;
    for (const std::string_view key : kGunNameKeys)
        if (textOf(text, key) == name)
            return kGunSelector;
    for (int entry = 1; entry <= kLibraryEntries; ++entry)
        if (name == std::string(kLibraryEntryName) + std::to_string(entry))
            return kGunSelector;
    return std::nullopt;
}

// Item 0 and out-of-range items give 0. Item n gives bit n-1, so item 3 gives 0x04.
std::uint8_t comboMaskOfItem(int item) {
    if (item < 1 || item >= kComboMaskItemCount)
        return 0;
    return static_cast<std::uint8_t>(1u << (item - 1));
}

// The inverse of comboMaskOfItem. Mask 0 gives item 0, and a mask with several bits or a bit
// beyond the items gives nothing.
std::optional<int> comboMaskItemOf(std::uint8_t mask) {
    for (int item = 0; item < kComboMaskItemCount; ++item)
        if (comboMaskOfItem(item) == mask)
            return item;
    return std::nullopt;
}

ComboMasks comboMasksFromSelectors(const ComboMaskItems& items) {
    ComboMasks masks{};
    for (std::size_t kind = 0; kind < kComboKindCount; ++kind)
        masks[kind] = comboMaskOfItem(items[kind]);
    return masks;
}

std::uint8_t gunMaskOf(const ComboMaskTexts& texts) {
    // The gun text is the mask's hex digits. Six zeros in front make a whole code whose byte 3 is
    // the mask, so "02" becomes "00000002" and gives 0x02. Text that does not parse gives 0.
    const auto code = parseFunctionCode(std::string(6, '0') + texts[kGunSelector]);
    return code ? (*code)[3] : std::uint8_t{0};
}

// --- switches -----------------------------------------------------------------------------------

ComboEntryTicks comboEntryTicks(const ComboSwitches& switches) {
    // Tick 0 is the LED combination, ticks 1..6 are gaming-mode items 1..6, and the last tick is
    // the gun switch.
    ComboEntryTicks ticks{};
    ticks[0] = switches.ledModeCombination;
    for (int item = 1; item < kGamingModeItems; ++item)
        ticks[static_cast<std::size_t>(item)] = switches.gamingMode == item;
    ticks[kComboEntryCount - 1] = switches.gunKeySwitch;
    return ticks;
}

std::uint8_t gunKeyMask(const ComboSwitches& switches) {
    // The gun mask follows the gaming mode's mask. With the gun switch on and the mode off, it is
    // 0.
    if (!switches.gunKeySwitch)
        return 0;
    const auto row = gamingModeRow(switches.gamingMode);
    return row ? row->mask : std::uint8_t{0};
}

std::string gamingModeSwitchCode(int offset) {
    // Both ComboKey slots get this one profile-switch code. Only the offset passed in varies it.
    ProfileSwitchOptions options;
    options.returnToZero = true;
    options.changeColour = true;
    options.colourItems = {0, kProfileSwitchColourNone, 0};
    options.offset = offset;
    return extendedProfileCode(1, options);
}

bool comboEntryApplies(int entry, int shownProfile, const SlotNames& names,
                       const LanguageText& text) {
    // Entries outside 1..8 and profiles outside 1..3 never apply.
    if (entry < 1 || entry > kComboEntryCount || shownProfile < 1 || shownProfile > 3)
        return false;
    if (entry == kGunEntry && shownProfile != kGunEntryProfile)
        return false;
    const std::size_t kind = kEntryKinds[static_cast<std::size_t>(entry - 1)];
    for (int key = 1; key <= kProfileKeyCount; ++key) {
        const int slot = *profileKeySlot(shownProfile, key);
        // An entry applies only when the shown profile has a key of the kind it needs. For
        // example, entry 2 needs a middle key, and entries 1 and 6 both need a backward key.
        if (combinationKindOf(names[slotIndex(slot)], text) == kind)
            return true;
    }
    return false;
}

// --- refresh after a read -----------------------------------------------------------------------

ComboSwitches TLRefreshFireFun(const FunctionCodeTable& codes, const SlotNames& names,
                               const LanguageText& text, const ComboSwitches& current) {
    ComboSwitches shown = current;
    // The gaming mode starts off and is set only when a slot matches. The LED flag is kept from
    // current.
    shown.gamingMode = kGamingModeOff;
    const std::string profile2 = textOf(text, kProfile2Key);
    // A ComboKey slot named as the profile-2 switch shows that a gaming mode uses that slot.
    const bool comboKey2Switches =
        !profile2.empty() && names[slotIndex(kComboKey2Slot)] == profile2;
    const bool comboKey4Switches =
        !profile2.empty() && names[slotIndex(kComboKey4Slot)] == profile2;

    for (int slot = 1; slot <= kProfileSlotCount; ++slot) {
        const auto kind = combinationKindOf(names[slotIndex(slot)], text);
        const auto mask = maskOfCode(codes[slotIndex(slot)]);
        if (!kind || !mask)
            continue;
        if (*kind == kGunSelector) {
            // Mask 0 turns the gun switch off. A nonzero mask turns it on when either ComboKey
            // slot switches; otherwise it turns it off for a profile-1 key and leaves it alone
            // elsewhere. Later slots override earlier ones.
            if (*mask == 0)
                shown.gunKeySwitch = false;
            else if (comboKey2Switches || comboKey4Switches)
                shown.gunKeySwitch = true;
            else if (profileOfSlot(slot) == 1)
                shown.gunKeySwitch = false;
            continue;
        }
        for (int item = 1; item < kGamingModeItems; ++item) {
            const GamingModeRow row = *gamingModeRow(item);
            // Long-press rows depend on ComboKey4 and right-button rows on ComboKey2, matching
            // where comboKey4Code and comboKey2Code put the switch.
            const bool comboKeySwitches =
                row.mask == kLongPressComboMask ? comboKey4Switches : comboKey2Switches;
            if (row.kind == *kind && row.mask == *mask && comboKeySwitches)
                shown.gamingMode = item;
        }
    }
    return shown;
}

bool TLRefreshLEDModeFun(const FunctionCodeTable& codes, const SlotNames& names,
                         const LanguageText& text) {
    const std::string ledMode = textOf(text, kLedModeSwitchKey);
    // Both conditions are needed: ComboKey2 must carry the LED-mode name, and some backward key
    // must carry the right-button mask.
    if (ledMode.empty() || names[slotIndex(kComboKey2Slot)] != ledMode)
        return false;
    for (int slot = 1; slot <= kProfileSlotCount; ++slot)
        if (combinationKindOf(names[slotIndex(slot)], text) == kBackward &&
            maskOfCode(codes[slotIndex(slot)]) == kRightButtonComboMask)
            return true;
    return false;
}

ComboMaskView RefreshFireFun(const FunctionCodeTable& codes, const SlotNames& names,
                             const LanguageText& text, const ComboMaskItems& currentItems) {
    ComboMaskView view;
    view.items = currentItems;
    // Texts start as "00" and items as the caller's current ones. Only a recognised mask changes a
    // kind's entry.
    view.texts.fill(std::string(kNoMaskText));
    for (int slot = 1; slot <= kProfileSlotCount; ++slot) {
        const auto kind = combinationKindOf(names[slotIndex(slot)], text);
        const auto mask = maskOfCode(codes[slotIndex(slot)]);
        if (!kind || !mask)
            continue;
        if (*kind == kGunSelector) {
            view.texts[kGunSelector] = hexText(*mask, 2);
            continue;
        }
        // Middle and CPI keys recognise only the long-press mask, while backward and forward keys
        // recognise only the right-button mask. Any other mask leaves that kind's item unchanged
        // and its text at "00".
        const bool longPressKind = *kind != kBackward && *kind != kForward;
        const std::uint8_t recognised = longPressKind ? kLongPressComboMask : kRightButtonComboMask;
        if (*mask == recognised) {
            view.items[*kind] = *comboMaskItemOf(recognised);
            view.texts[*kind] = hexText(recognised, 2);
        }
    }
    return view;
}

// --- changes ------------------------------------------------------------------------------------

ComboKeys::ComboKeys(MouseConfig& config, DeviceLink& link, const bool& bulkTransfer,
                     LanguageText text)
    : m_config(config), m_link(link), m_bulkTransfer(bulkTransfer), m_text(std::move(text)) {}

std::optional<ComboWriteResult> ComboKeys::IB_ComboKeyClick(int entry, int shownProfile,
                                                            ComboSwitches& switches, int offset,
                                                            const SlotNames& names) {
    // An entry that does not apply writes and sends nothing, and returns no result.
    if (!comboEntryApplies(entry, shownProfile, names, m_text))
        return std::nullopt;
    if (entry == 1)
        return changeLedModeCombination(switches, !switches.ledModeCombination, offset, names);
    if (entry == kGunEntry)
        return cb_IsGunFireMode(switches, !switches.gunKeySwitch, GunKeyScope::Profile2, names);
    // Entries 2..7 select gaming-mode items 1..6. Clicking the active item turns the mode off.
    const int item = entry - 1;
    return cb_ChangeFireFun(switches, switches.gamingMode == item ? kGamingModeOff : item, offset,
                            names);
}

ComboWriteResult ComboKeys::cb_ChangeFireFun(ComboSwitches& switches, int item, int offset,
                                             const SlotNames& names) {
    ComboWriteResult result;
    // An out-of-range item returns an empty result without touching the switches or sending
    // anything.
    if (item < 0 || item >= kGamingModeItems)
        return result;
    switches.gamingMode = item;
    // Done before applyGamingMode, so comboKey2Code returns the profile switch instead of the
    // LED-mode code.
    if (isRightButtonMode(item))
        switches.ledModeCombination = false; // ComboKey2 goes to the profile switch
    applyGamingMode(switches, offset, names, result);
    sendVendorAndProfiles(result);
    return result;
}

ComboWriteResult ComboKeys::changeLedModeCombination(ComboSwitches& switches, bool on, int offset,
                                                     const SlotNames& names) {
    ComboWriteResult result;
    switches.ledModeCombination = on;
    // The else branch rewrites only ComboKey2 and the backward masks, leaving ComboKey4 and the
    // gun keys as they are.
    if (on && isRightButtonMode(switches.gamingMode)) {
        // The right-button gaming mode gives up ComboKey2: it is switched off as a whole, its
        // forward and gun masks included.
        switches.gamingMode = kGamingModeOff;
        applyGamingMode(switches, offset, names, result);
    } else {
        setCode(kComboKey2Slot, comboKey2Code(switches, offset), result);
        // Only the backward entry is set, so rewriteKinds leaves the other kinds alone. Turning
        // the LED combination off while the mode is off gives backward keys mask 0.
        KindMasks masks{};
        masks[kBackward] = switchMasks(switches)[kBackward];
        rewriteKinds(names, masks, 0, result);
    }
    sendVendorAndProfiles(result);
    return result;
}

ComboWriteResult ComboKeys::cb_IsGunFireMode(ComboSwitches& switches, bool ticked,
                                             GunKeyScope scope, const SlotNames& names) {
    ComboWriteResult result;
    switches.gunKeySwitch = ticked;
    KindMasks masks{};
    // The gun mask depends on the current gaming mode. The Profile2 scope limits the rewrite to
    // profile 2's slots.
    masks[kGunSelector] = gunKeyMask(switches);
    rewriteKinds(names, masks, scope == GunKeyScope::Profile2 ? kGunEntryProfile : 0, result);
    result.gunMask = masks[kGunSelector];
    sendVendorAndProfiles(result);
    return result;
}

// Writes the selector masks for every kind, guns included. The profiles are committed outside bulk
// transfer, but the vendor checksum is neither refreshed nor sent here.
ComboWriteResult ComboKeys::TLRefreshComboEn(const ComboMaskItems& items, const SlotNames& names) {
    ComboWriteResult result;
    KindMasks masks{};
    for (std::size_t kind = 0; kind < kComboSelectorCount; ++kind)
        masks[kind] = comboMaskOfItem(items[kind]);
    rewriteKinds(names, masks, 0, result);
    result.gunMask = masks[kGunSelector];
    if (!m_bulkTransfer) {
        result.sent = CommitProfiles(m_link, m_config.copies);
    }
    return result;
}

void ComboKeys::setCode(int slot, const std::string& code, ComboWriteResult& result) {
    // Unchanged codes are skipped, so changedSlots lists only real changes. A store that fails is
    // not listed either.
    if (m_config.functionCodes[slotIndex(slot)] == code)
        return;
    if (StoreFunctionCode(m_config, slot, code))
        result.changedSlots.push_back(slot);
}

void ComboKeys::rewriteKinds(const SlotNames& names, const KindMasks& masks, int onlyProfile,
                             ComboWriteResult& result) {
    for (int slot = 1; slot <= kProfileSlotCount; ++slot) {
        if (onlyProfile != 0 && profileOfSlot(slot) != onlyProfile)
            continue;
        const auto kind = combinationKindOf(names[slotIndex(slot)], m_text);
        // An empty mask for the slot's kind leaves the slot as it is.
        if (!kind || !masks[*kind])
            continue;
        FunctionCodeBytes code{};
        // Gun keys keep their own first three bytes, and one whose code does not parse is skipped.
        // Other kinds take the canonical bytes, so a backward key given mask 0x02 becomes
        // "01080002".
        if (*kind == kGunSelector) {
            const auto own = parseFunctionCode(m_config.functionCodes[slotIndex(slot)]);
            if (!own)
                continue;
            code = *own;
        } else {
            std::copy(kKindCodes[*kind].begin(), kKindCodes[*kind].end(), code.begin());
        }
        code[3] = *masks[*kind];
        setCode(slot, functionCodeText(code), result);
    }
}

void ComboKeys::applyGamingMode(const ComboSwitches& switches, int offset, const SlotNames& names,
                                ComboWriteResult& result) {
    // The ComboKey codes are written first, then every kind's mask, and the gun mask is reported
    // back to the caller.
    setCode(kComboKey2Slot, comboKey2Code(switches, offset), result);
    setCode(kComboKey4Slot, comboKey4Code(switches, offset), result);
    KindMasks masks = switchMasks(switches);
    masks[kGunSelector] = gunKeyMask(switches);
    rewriteKinds(names, masks, 0, result);
    result.gunMask = masks[kGunSelector];
}

void ComboKeys::sendVendorAndProfiles(ComboWriteResult& result) {
    // The checksum is refreshed and copied into the image even during bulk transfer, so the image
    // matches the working copy.
    updateChecksum(m_config.copies.vendor);
    m_config.image[layout::kVendorSection.end() - 1] = m_config.copies.vendor.back();
    if (m_bulkTransfer)
        return;
    const bool vendorSent = m_link.WriteMemoryChunked(
        static_cast<std::uint16_t>(layout::kVendorSection.offset), m_config.copies.vendor);
    const bool profilesSent = CommitProfiles(m_link, m_config.copies);
    // The profiles are committed even when the vendor write failed. sent is true only when both
    // went out.
    result.sent = vendorSent && profilesSent;
}

} // namespace gm
