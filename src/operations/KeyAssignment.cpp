/*
 * Maps slot numbers to main-page labels and engineer buttons, and carries out the button page's
 * assignments. Profile keys occupy slots 1..36, twelve per profile, and combo keys follow from
 * slot 37. Each KeyAssignment handler builds a code and, on the main page, may apply a left-button
 * guard. It then goes through store, which writes the code and patches the vendor checksum for
 * combo keys, and send, which writes the combo key and commits. m_bulkTransfer is held by
 * reference, so every call sees the caller's current flag. The free functions parse the offset
 * edit and derive the profile-switch options after a read.
 */
#include "operations/KeyAssignment.h"

#include "config/FunctionCode.h"
#include "config/SectionChecksum.h"
#include "device/DeviceLink.h"
#include "operations/ChecksumFollowUp.h"
#include "operations/ProfileCommit.h"

#include <algorithm>

namespace gm {

namespace {

// Language-text key of the left button's name. Every left-button guard compares captions against
// its translation.
constexpr std::string_view kLeftButtonKey = "Str210";
// Str251, Str252, Str253: the switches to profile 1, 2, 3.
constexpr std::array<std::string_view, 3> kProfileSwitchKeys{"Str251", "Str252", "Str253"};

// Engineer buttons: btn_ComboKey001..009, then btn_Key101..112, 201..212, 301..312.
constexpr int kComboButtonLast = 9;
// Engineer profile buttons are numbered profile * 100 + key, so 203 is profile 2, key 3.
constexpr int kProfileButtonBase = 100;

constexpr std::uint8_t kMacroCategory = 0x10;
// A device macro's code is this category byte, the macro's two-byte start address, then this byte.
constexpr std::uint8_t kDeviceMacroTarget = 0x00; // b3 of a device macro's code

constexpr int kMaxProfileOffset = 0xFFF;
constexpr std::string_view kMaxProfileOffsetText = "FFF";

// Without a language function every lookup gives empty text. That switches the left-button guards
// off, because isLeftButton rejects an empty name.
std::string textOf(const LanguageText& text, std::string_view key) {
    return text ? text(key) : std::string();
}

std::size_t slotIndex(int slot) {
    return static_cast<std::size_t>(slot - 1);
}

// An empty name matches nothing, so empty captions are never taken for the left button.
bool isLeftButton(const std::string& caption, const std::string& leftName) {
    return !leftName.empty() && caption == leftName;
}

} // namespace

// --- slot names ---------------------------------------------------------------------------------

SlotNames slotNamesFromCodes(const FunctionCodeTable& codes, const NamingContext& naming) {
    // Index i holds the name of slot i + 1.
    SlotNames names;
    for (std::size_t i = 0; i < codes.size(); ++i)
        names[i] = FunctionCodeName(codes[i], naming).name;
    return names;
}

// Example: profile 2, key 5 gives 12 * 1 + 5 = 17. Profile 3, key 12 gives 36, the last profile
// slot.
std::optional<int> profileKeySlot(int profile, int key) {
    if (profile < 1 || profile > 3 || key < 1 || key > kProfileKeyCount)
        return std::nullopt;
    return kProfileKeyCount * (profile - 1) + key;
}

ProfileKeyCaptions profileKeyCaptions(const FunctionCodeTable& codes, int profile,
                                      const NamingContext& naming) {
    // For a profile outside 1..3 no key has a slot, so all twelve captions stay empty.
    ProfileKeyCaptions captions;
    for (int key = 1; key <= kProfileKeyCount; ++key)
        if (const auto slot = profileKeySlot(profile, key))
            captions[static_cast<std::size_t>(key - 1)] =
                FunctionCodeName(codes[slotIndex(*slot)], naming).name;
    return captions;
}

// --- targets ------------------------------------------------------------------------------------

int AssignTarget::key() const {
    // Example: slot 17 gives (16 % 12) + 1 = 5. Slot 0 or below gives 0.
    return isComboKey() || slot < 1 ? 0 : (slot - 1) % kProfileKeyCount + 1;
}

int AssignTarget::profile() const {
    // Example: slot 17 gives 16 / 12 + 1 = 2.
    return isComboKey() || slot < 1 ? 0 : (slot - 1) / kProfileKeyCount + 1;
}

std::optional<AssignTarget> mainPageTarget(int profile, int key) {
    const auto slot = profileKeySlot(profile, key);
    if (!slot)
        return std::nullopt;
    return AssignTarget{MenuPage::Main, *slot};
}

// Example: 9 gives combo slot 36 + 9 = 45, and 312 gives profile 3, key 12, which is slot 36. 113
// has key 13 and gives nothing, and 10..99 give profile 0 and nothing.
std::optional<AssignTarget> engineerTarget(int number) {
    if (number >= 1 && number <= kComboButtonLast)
        return AssignTarget{MenuPage::Engineer, kProfileSlotCount + number};
    const int profile = number / kProfileButtonBase;
    const auto slot = profileKeySlot(profile, number % kProfileButtonBase);
    if (!slot)
        return std::nullopt;
    return AssignTarget{MenuPage::Engineer, *slot};
}

// --- assigning ----------------------------------------------------------------------------------

KeyAssignment::KeyAssignment(MouseConfig& config, DeviceLink& link, const bool& bulkTransfer)
    : m_config(config), m_link(link), m_bulkTransfer(bulkTransfer) {}

AssignmentOutcome KeyAssignment::KeyStatusOnClick(const AssignTarget& target, int tag,
                                                  const AssignmentContext& context) {
    // The context is copied so that setting comboKeySlot does not change the caller's context. No
    // code for the tag, or a slot without an offset, gives an empty outcome: nothing is stored,
    // sent or committed.
    MenuCodeContext codeContext = context.codes;
    codeContext.comboKeySlot = target.isComboKey();
    const std::string code = CodeForMenuTag(tag, codeContext);
    if (code.empty() || !functionCodeSlotOffset(target.slot))
        return {};
    // The label takes the chosen item's name: the name of the code may be another item's
    // (fire keys 1 and 2 with the same settings give the same code, named "Fire Key1").
    const AssignmentMenuItem* item = assignmentMenuItem(tag);
    // The item's name is used when known. If the item is unknown or its text is empty, the code's
    // own name is used instead.
    std::string caption = item ? textOf(context.naming.text, item->nameKey) : std::string();
    if (caption.empty())
        caption = FunctionCodeName(code, context.naming).name;

    if (target.page == MenuPage::Main && target.profile() == 1) {
        // The label shows the new name first; the search then runs over all twelve labels.
        // Without a left-button name in the language nothing can be recognised, so nothing
        // is guarded.
        const std::string leftName = textOf(context.naming.text, kLeftButtonKey);
        ProfileKeyCaptions captions = context.keyCaptions;
        captions[static_cast<std::size_t>(target.key() - 1)] = caption;
        // Example: key 1 is the only label showing the left name and receives another item. The
        // copied captions then lack the left name, so leftRemains is false and the assignment is
        // dropped.
        const bool leftRemains =
            std::any_of(captions.begin(), captions.end(),
                        [&](const std::string& shown) { return isLeftButton(shown, leftName); });
        if (!leftName.empty() && !leftRemains) {
            // Stores nothing, so storedCode stays empty, but the profiles are still committed
            // unless bulkTransfer is set.
            AssignmentOutcome outcome = commitOnly();
            outcome.caption = leftName;
            outcome.keptLeftButton = true;
            return outcome;
        }
    }
    return store(target, code, std::move(caption));
}

AssignmentOutcome KeyAssignment::LB_NameClick(const AssignTarget& target, std::size_t line,
                                              const AssignmentContext& context) {
    // A line past the listing, or one marking an absent entry, gives an empty outcome.
    if (line >= context.naming.macros.size() || !context.naming.macros[line].present)
        return {};
    const DeviceMacroListing& macro = context.naming.macros[line];

    // Unlike KeyStatusOnClick, this guard looks at the captions as they are before the change, for
    // any shown profile. When it triggers it returns without committing.
    if (target.page == MenuPage::Main) {
        const std::string leftName = textOf(context.naming.text, kLeftButtonKey);
        const auto& captions = context.keyCaptions;
        const auto lefts = std::count_if(captions.begin(), captions.end(), [&](const auto& shown) {
            return isLeftButton(shown, leftName);
        });
        const auto key = static_cast<std::size_t>(target.key() - 1);
        // For a combo key, key() is 0, so the index wraps to a huge size_t and fails the size
        // test. Combo keys therefore skip the guard.
        if (key < captions.size() && isLeftButton(captions[key], leftName) && lefts == 1) {
            AssignmentOutcome outcome;
            outcome.keptLeftButton = true;
            return outcome;
        }
    }
    // Example: start address 0x0123 gives "10", "0123" and "00" joined into one eight-digit code.
    const std::string code = hexText(kMacroCategory, 2) + hexText(macro.startAddress, 4) +
                             hexText(kDeviceMacroTarget, 2);
    return store(target, code, macro.name);
}

AssignmentOutcome KeyAssignment::LB_ScriptClick(const AssignTarget& target, std::string_view name,
                                                std::string_view code,
                                                const AssignmentContext& context) {
    // A combo key takes no fire macro, but the profiles are still committed. An unparseable
    // library code gives an empty outcome with no commit.
    if (target.isComboKey())
        return commitOnly();
    auto bytes = parseFunctionCode(code);
    if (!bytes)
        return {};
    (*bytes)[3] = context.gunMask;
    return store(target, functionCodeText(*bytes), std::string(name));
}

AssignmentOutcome KeyAssignment::assignKeyCombination(const AssignTarget& target,
                                                      std::string_view displayText,
                                                      std::string_view code) {
    // A code canonicalFunctionCode rejects stores nothing and sends nothing.
    const auto canonical = canonicalFunctionCode(code);
    if (!canonical)
        return {};
    return store(target, *canonical, std::string(displayText));
}

// Slots are matched by name, not by code, and only in slots 1..36. A profile whose switch name has
// no translation is skipped. The profiles are committed once, even when no slot changed.
KeyAssignment::ProfileSwitchReapply
KeyAssignment::reapplyProfileSwitchOptions(const ProfileSwitchOptions& options,
                                           std::optional<std::size_t> onlyProfile,
                                           const SlotNames& names, const LanguageText& text) {
    ProfileSwitchReapply result;
    if (m_bulkTransfer)
        return result;
    for (std::size_t profile = 0; profile < kProfileSwitchKeys.size(); ++profile) {
        if (onlyProfile && *onlyProfile != profile)
            continue;
        const std::string name = textOf(text, kProfileSwitchKeys[profile]);
        if (name.empty())
            continue;
        const std::string code = extendedProfileCode(profile, options);
        for (int slot = 1; slot <= kProfileSlotCount; ++slot)
            if (names[slotIndex(slot)] == name && StoreFunctionCode(m_config, slot, code))
                result.changedSlots.push_back(slot);
    }
    CommitProfiles(m_link, m_config.copies);
    result.committed = true;
    return result;
}

AssignmentOutcome KeyAssignment::store(const AssignTarget& target, const std::string& code,
                                       std::string caption) {
    AssignmentOutcome outcome;
    // When StoreFunctionCode refuses, the empty outcome comes back and nothing is sent. storedCode
    // is read back from the table, so it shows the code as stored rather than as passed in.
    if (!StoreFunctionCode(m_config, target.slot, code))
        return outcome;
    outcome.storedCode = m_config.functionCodes[slotIndex(target.slot)];
    outcome.caption = std::move(caption);
    if (target.isComboKey()) {
        // The copies keep the vendor section's checksum valid; send() gives the mouse that byte
        // after the key setting.
        updateChecksum(m_config.copies.vendor);
        // The image's last vendor-section byte takes the new checksum byte, so the image matches
        // the copy.
        m_config.image[layout::kVendorSection.end() - 1] = m_config.copies.vendor.back();
    }
    send(target, outcome);
    return outcome;
}

// Shared by the guards that keep a caption. It commits without storing.
AssignmentOutcome KeyAssignment::commitOnly() {
    AssignmentOutcome outcome;
    if (!m_bulkTransfer) {
        CommitProfiles(m_link, m_config.copies);
        outcome.committed = true;
    }
    return outcome;
}

// Order: the combo key's WriteKeySetting first, then the vendor checksum only when that write went
// out, then CommitProfiles for every target. The key's bytes are parsed from the table, so they
// are exactly what store left there.
void KeyAssignment::send(const AssignTarget& target, AssignmentOutcome& outcome) {
    if (m_bulkTransfer)
        return;
    if (target.isComboKey()) {
        const auto offset = functionCodeSlotOffset(target.slot);
        const auto bytes = parseFunctionCode(m_config.functionCodes[slotIndex(target.slot)]);
        if (offset && bytes) {
            outcome.keySettingSent =
                m_link.WriteKeySetting(static_cast<std::uint8_t>(*offset), *bytes);
            if (outcome.keySettingSent)
                sendSectionChecksum(m_link, m_config.copies.vendor);
        }
    }
    CommitProfiles(m_link, m_config.copies);
    outcome.committed = true;
}

// --- free functions -----------------------------------------------------------------------------

bool keyCombinationAllowed(int shownProfile, int key, const ProfileKeyCaptions& captions,
                           std::string_view leftButtonName) {
    // Only profile 1 with a key in 1..12 is guarded. A refusal needs this key's caption to be the
    // left name and to be the only such caption. With two labels showing the left name, either may
    // be changed.
    if (shownProfile != 1 || key < 1 || key > kProfileKeyCount)
        return true;
    const std::string leftName(leftButtonName);
    const auto lefts = std::count_if(captions.begin(), captions.end(), [&](const auto& shown) {
        return isLeftButton(shown, leftName);
    });
    return !(isLeftButton(captions[static_cast<std::size_t>(key - 1)], leftName) && lefts == 1);
}

std::optional<ProfileOffsetEdit> parseProfileOffset(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    int value = 0;
    bool tooLarge = false;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        // Once the value passes 0xFFF, accumulation stops, so a long input cannot overflow. Later
        // characters are still checked. Example: "1A" gives 26, "1000" gives 0xFFF with "FFF", and
        // "1000G" gives nothing.
        if (!tooLarge)
            value = value * 16 + digit;
        tooLarge = tooLarge || value > kMaxProfileOffset;
    }
    if (tooLarge)
        return ProfileOffsetEdit{kMaxProfileOffset, std::string(kMaxProfileOffsetText)};
    return ProfileOffsetEdit{value, std::nullopt};
}

ProfileSwitchOptions profileSwitchOptionsAfterRead(const MouseConfig& config,
                                                   const NamingContext& naming,
                                                   const ProfileSwitchOptions& current) {
    ProfileSwitchOptions options = current;
    // Before identification config.chip is empty and the offset carried over from current is kept.
    if (config.chip)
        options.offset = static_cast<int>(config.table.fireMacroRecordLength);
    for (const std::string& code : config.functionCodes) {
        const FunctionCodeNaming named = FunctionCodeName(code, naming);
        // The colour item is read before the plain-form test, so a plain switch code can still set
        // its profile's colour item. Codes are walked in table order, so later slots overwrite
        // earlier ones.
        if (named.profileColour)
            options.colourItems[named.profileColour->profile] = named.profileColour->item;
        if (!named.profileSwitch || named.profileSwitch->plain)
            continue;
        options.returnToZero = named.profileSwitch->returnToZero;
        options.adjustXY = named.profileSwitch->adjustXY;
        options.changeColour = named.profileSwitch->changeColour;
        options.offset = named.profileSwitch->offset;
    }
    // This is set from the LED type on every call, replacing whatever current held.
    options.ledModeSecondItem = config.defaults.ledType == LedType::Sync;
    return options;
}

} // namespace gm
