#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gm {

struct MouseConfig;

// A button's function: b0 is the category, b1..b3 depend on it. Multi-byte values inside a
// code (consumer usage, fire interval, macro address, profile offset) are big-endian.
using FunctionCodeBytes = std::array<std::uint8_t, 4>;

// The program handles codes as eight upper-case hex digits, b0 first ("01020000").
inline constexpr std::size_t kFunctionCodeTextLength = 8;

// Reads a code text: exactly eight hex digits (either case). Any other text, including an
// empty one, gives no code.
[[nodiscard]] std::optional<FunctionCodeBytes> parseFunctionCode(std::string_view text);

// The canonical upper-case form of a code text, or no text when it is not a code.
[[nodiscard]] std::optional<std::string> canonicalFunctionCode(std::string_view text);

// The low `digits` hex digits of value, upper-case, zero-padded (hex2, hex4 of the codes).
[[nodiscard]] std::string hexText(std::uint32_t value, std::size_t digits);

// The current parameters of one fire key: repeat count (1..15), interval in milliseconds and
// whether it fires continuously while held.
struct FireKeySetting {
    int repeat = 1;
    int interval = 0;
    bool continuous = false;
};
inline constexpr std::size_t kFireKeyCount = 3;
using FireKeySettings = std::array<FireKeySetting, kFireKeyCount>;

// Slots are numbered 1..45: 1-12 profile 1, 13-24 profile 2, 25-36 profile 3, 37-45 the combo
// keys. The image offset of a slot's first byte, or no offset for a slot outside 1..45.
[[nodiscard]] std::optional<std::size_t> functionCodeSlotOffset(int slot);

// Assigns a code to a slot: the canonical text goes into the function-code table and the four
// bytes into the working copy and the image, so the three never differ. Section checksums
// are left to the commit that sends the section. False, with nothing changed, for a bad
// slot or a text that is not a code.
[[nodiscard]] bool StoreFunctionCode(MouseConfig& config, int slot, std::string_view code);

} // namespace gm
