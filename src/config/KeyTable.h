#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace gm {

// One key the program can name. KeyIndex is the row number, 0..143. A virtual key or usage of
// 0 means the row has none.
struct KeyTableRow {
    std::string_view name;
    std::uint8_t virtualKey; // Windows VK_ number; the Linux capture maps evdev codes to these
    std::uint8_t usage;      // HID keyboard usage as the mouse firmware takes it
};

inline constexpr std::size_t kKeyIndexCount = 144;

// The whole table, by KeyIndex.
[[nodiscard]] std::span<const KeyTableRow, kKeyIndexCount> keyTableRows();

// The KeyIndex of a virtual key; 0 ("None") for a key without a row.
[[nodiscard]] int VirtualKeyToKeyIndex(int virtualKey);
// A key's name; empty for an index outside 0..143.
[[nodiscard]] std::string_view KeyIndexName(int keyIndex);
// A key's HID keyboard usage; 0 when it has none or the index is outside 0..143.
[[nodiscard]] std::uint8_t KeyIndexToUsage(int keyIndex);
// The name of the key with that usage: side-specific names for the modifiers, "Win" for both
// Windows keys, empty for a usage without a row.
[[nodiscard]] std::string_view KeyUsageName(std::uint8_t usage);

} // namespace gm
