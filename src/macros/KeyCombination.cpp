/*
 * Turns the dialog's four modifier boxes and up to two captured keys into the shown text and the
 * keyboard function code. keyPressed fills key 1, then key 2, and restarts with a new key 1 on a
 * third key. text, code and confirm read the current boxes and keys, and clear resets all of them.
 */
#include "macros/KeyCombination.h"

#include "config/FunctionCode.h"
#include "config/KeyTable.h"

#include <string_view>

namespace gm {

namespace {

constexpr std::string_view kUnnamedKey = "255";
constexpr int kNoKeyRow = 0;

// Modifiers enter a code only through the check boxes. A modifier key going down is held at
// that moment, and the Windows keys are refused as keys as well.
constexpr std::array<int, 11> kModifierVirtualKeys = {
    0x10, 0x11, 0x12,                   // Shift, Ctrl, Alt
    0x5B, 0x5C,                         // left and right Windows
    0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, // left and right Shift, Ctrl, Alt
};

// Category byte of a keyboard function code: 02, modifier byte, two key usages.
constexpr std::string_view kKeyboardCategory = "02";

struct ModifierName {
    ComboModifier modifier;
    std::string_view name;
};
constexpr std::array<ModifierName, 4> kModifierNames = {{
    {ComboModifier::Ctrl, "Ctrl"},
    {ComboModifier::Shift, "Shift"},
    {ComboModifier::Alt, "Alt"},
    {ComboModifier::Win, "Win"},
}};

// The enum order serves both as the box index and, in modifierByte, as the bit number.
std::size_t slot(ComboModifier modifier) {
    return static_cast<std::size_t>(modifier);
}

void join(std::string& text, std::string_view part) {
    if (!text.empty())
        text += '+';
    text += part;
}

} // namespace

std::optional<CapturedKey> captureKey(int virtualKey) {
    const int index = VirtualKeyToKeyIndex(virtualKey);
    const std::string_view name = KeyIndexName(index);
    // Index 0 is the key table's no-row result, and the "255" row names no playable key; either
    // one refuses the key.
    if (index == kNoKeyRow || name == kUnnamedKey)
        return std::nullopt;
    return CapturedKey{index, std::string(name), KeyIndexToUsage(index)};
}

void KeyCombination::setModifier(ComboModifier modifier, bool checked) {
    m_modifiers[slot(modifier)] = checked;
}

bool KeyCombination::modifier(ComboModifier modifier) const {
    return m_modifiers[slot(modifier)];
}

bool KeyCombination::keyPressed(int virtualKey, HeldModifiers held) {
    // A held Ctrl, Shift or Alt rejects the key before the key list is checked, so modifiers can
    // enter the code only through the boxes.
    if (held.ctrl || held.shift || held.alt)
        return false;
    for (const int modifierKey : kModifierVirtualKeys) {
        if (virtualKey == modifierKey)
            return false;
    }
    auto key = captureKey(virtualKey);
    if (!key)
        return false;
    if (!m_key1) {
        m_key1 = std::move(key);
    } else if (!m_key2) {
        m_key2 = std::move(key);
    } else {
        m_key1 = std::move(key);
        m_key2.reset();
    }
    return true;
}

std::string KeyCombination::text() const {
    std::string text;
    for (const ModifierName& entry : kModifierNames) {
        if (modifier(entry.modifier))
            join(text, entry.name);
    }
    if (m_key1)
        join(text, m_key1->name);
    if (m_key2)
        join(text, m_key2->name);
    return text;
}

std::uint8_t KeyCombination::modifierByte() const {
    unsigned byte = 0;
    // Checking Ctrl and Alt sets bits 0 and 2, so the byte is 05.
    for (std::size_t bit = 0; bit < m_modifiers.size(); ++bit) {
        if (m_modifiers[bit])
            byte |= 1u << bit;
    }
    return static_cast<std::uint8_t>(byte);
}

std::string KeyCombination::code() const {
    // A missing key adds usage 0, so a combination of modifiers alone still yields a code with
    // both key fields.
    return std::string(kKeyboardCategory) + hexText(modifierByte(), 2) +
           hexText(m_key1 ? m_key1->usage : 0u, 2) + hexText(m_key2 ? m_key2->usage : 0u, 2);
}

std::optional<KeyCombinationResult> KeyCombination::confirm() const {
    std::string shown = text();
    // Checked boxes alone make the text non-empty, so a combination of modifiers only can be
    // confirmed.
    if (shown.empty())
        return std::nullopt;
    return KeyCombinationResult{std::move(shown), code()};
}

void KeyCombination::clear() {
    m_modifiers = {};
    m_key1.reset();
    m_key2.reset();
}

} // namespace gm
