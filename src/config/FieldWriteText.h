#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gm {

// What a field edit holds after its change handler has looked at it: the value to store and
// send (none: send nothing) and the text the edit must show (the typed text unless the value
// was brought into range).
template <typename T> struct EditValue {
    std::optional<T> value;
    std::string text;
    bool operator==(const EditValue&) const = default;
};

// Hex byte edits (sensor registers, LEDInit0, LEDInit1): above 0xFF shows "FF", sends 0xFF.
EditValue<std::uint8_t> clampHexByteEdit(std::string_view text);

// Decimal byte edits (colour channels, StepTime, the FireKeyBlock vendor and product codes):
// above 255 shows "255", sends 255.
EditValue<std::uint8_t> clampDecimalByteEdit(std::string_view text);

// Decimal 16-bit edits (Lower, Upper, LowerTime, UpperTime): above 65535 shows "65535".
EditValue<std::uint16_t> clampDecimalWordEdit(std::string_view text);

// Gun offset edits: "-" alone is left for the user to go on typing (nothing sent); empty shows
// "0" and sends 0; above 127 shows "127", below -128 shows "-128".
EditValue<std::int8_t> clampGunOffsetEdit(std::string_view text);

// The USB vendor or product ID of a four-digit hex edit; empty unless it holds exactly four
// hex digits.
std::optional<std::uint16_t> parseUsbIdEdit(std::string_view text);

// Texts of decoded fields: upper-case hex, two or four digits.
std::string hexByteText(std::uint8_t value);
std::string hexWordText(std::uint16_t value);

} // namespace gm
