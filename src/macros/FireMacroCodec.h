#pragma once

#include "macros/MacroCodec.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace gm {

// Fire macros are scripts kept in fixed-size records of the fire-macro area (24 bytes on the
// 7721B, 32 on the 7723B). Their lines show repeated blocks ("7 FD.." and "8 FC").
//
// The script lives in the first 24 bytes of a record on both chips: the editor's length scan
// starts there, the encoder clears and fills only them, a reset clears them and an imported
// file fills them. The 7723B record's last 8 bytes are left as they are.
inline constexpr std::size_t kFireScriptBytes = 24;

// The editor's length of a record: one more than the first index from 0 to 23 at which three
// zero bytes of the record start (bytes past the record's end count as zero). Nothing when there
// is no such index; the editor then keeps the length it had.
[[nodiscard]] std::optional<std::size_t> FireLength(std::span<const std::uint8_t> record);

struct FireDecodeResult {
    // The walk reached its length or the end byte; false when it stopped at a byte that starts
    // no event or at an event cut by the record's end (the lines before it are kept).
    bool complete = true;
    std::size_t read = 0; // record bytes walked
};

// Replaces the list with the header "00" and one line per event that starts before
// fireLength - 1 (an event may take its operands from the bytes after that, never from past
// the record). A fireLength of 1 or less leaves the list empty. Sets the list's trace to the
// first fireLength bytes.
FireDecodeResult DecodeFireMacro(std::span<const std::uint8_t> record, std::size_t fireLength,
                                 MacroWorkingList& list);

// Encodes the list into the record's first 24 bytes (cleared first) without a stop-mode wrap
// and sets the list's trace. TooLong, with the record and trace unchanged, when the script is
// longer than 24 bytes (or than a shorter record).
[[nodiscard]] StoreResult EncodeFireMacro(MacroWorkingList& list, std::span<std::uint8_t> record);

} // namespace gm
