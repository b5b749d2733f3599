#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace gm {

// A keyboard key as the capture dialogs and the recorder take it: its table name and the HID
// usage the mouse plays.
struct CapturedKey {
    int keyIndex = 0;
    std::string name;
    std::uint8_t usage = 0;
};

// The key behind a virtual-key code. Keys without a row of the key table ("None") and the
// "255" row are never captured: they name nothing the mouse could play.
[[nodiscard]] std::optional<CapturedKey> captureKey(int virtualKey);

// The Ctrl, Shift and Alt keys held while a key goes down.
struct HeldModifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// The check boxes of the key-combination dialog, in the order their names are shown and their
// bits are numbered (bit 0 Ctrl .. bit 3 Win).
enum class ComboModifier { Ctrl, Shift, Alt, Win };

// What the dialog hands to the button page on Confirm.
struct KeyCombinationResult {
    std::string text; // "Ctrl+Shift+A+B"
    std::string code; // function code "02" + modifier byte + usage of key 1 + usage of key 2
};

// The key-combination dialog: modifiers come only from its four check boxes, and up to two
// further keys are captured from the keyboard. A third key starts over with a new first key.
class KeyCombination {
public:
    void setModifier(ComboModifier modifier, bool checked);
    [[nodiscard]] bool modifier(ComboModifier modifier) const;

    // A key going down. Ignored (false) while Ctrl, Shift or Alt is held, for the modifier and
    // Windows keys themselves and for keys that captureKey refuses.
    bool keyPressed(int virtualKey, HeldModifiers held);

    // The shown text: the checked modifiers, then key 1 and key 2, joined by "+".
    [[nodiscard]] std::string text() const;
    [[nodiscard]] std::uint8_t modifierByte() const;
    [[nodiscard]] std::string code() const;

    // The result of Confirm; nothing when the shown text is empty.
    [[nodiscard]] std::optional<KeyCombinationResult> confirm() const;
    // The "Clear" button: no text, no boxes checked, no keys.
    void clear();

private:
    std::array<bool, 4> m_modifiers{};
    std::optional<CapturedKey> m_key1;
    std::optional<CapturedKey> m_key2;
};

} // namespace gm
