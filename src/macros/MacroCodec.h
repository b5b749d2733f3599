#pragma once

#include "macros/MacroLine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// Script bytes a PC library macro can hold.
inline constexpr std::size_t kLibraryScriptStore = 256;

// The operand of a modifier press or release (81 m / 01 m) and the virtual key whose name the
// macro line shows for it.
struct ModifierKey {
    std::uint8_t bit;
    int virtualKey;
};
inline constexpr std::array<ModifierKey, 5> kModifierKeys = {{
    {0x01, 0x11}, // Ctrl
    {0x02, 0x10}, // Shift
    {0x04, 0x12}, // Alt
    {0x08, 0x5B}, // left Windows
    {0x80, 0x5C}, // right Windows
}};

// How a macro-page macro repeats: the whole script is wrapped in one repeated block unless it
// plays once.
enum class StopMode { PlayOnce, UntilReleased, Cycles };
inline constexpr int kMinStopCount = 1;
inline constexpr int kMaxStopCount = 254;
struct StopSetting {
    StopMode mode = StopMode::PlayOnce;
    int count = kMinStopCount; // Cycles only; taken into 1..254
};

// What putting a script into its store did. A script that does not fit is refused and the
// store keeps its bytes: nothing is ever written past a store.
enum class StoreStatus { Stored, TooLong, Unchanged };
struct StoreResult {
    StoreStatus status = StoreStatus::Unchanged;
    std::size_t length = 0; // Stored: the script length, end byte included
    std::size_t needed = 0; // the bytes the script needs (more than the store for TooLong)
    bool stored() const { return status == StoreStatus::Stored; }
};

// The part of a store that is read as its script.
//
// Rule for bytes that cannot be read: a script is read event by event up to its end byte.
// When a byte that starts no event comes first, or the store ends first (also inside an
// event), the script is taken to end right before that byte: the whole events before it are
// kept, the rest of the store is ignored, and `ended` says so. Every decoder and the directory
// parser follow this rule, so what is shown of a script is what is copied and rewritten.
struct ScriptExtent {
    std::size_t events = 0; // bytes of the whole events, end byte excluded
    bool ended = false;     // the end byte was found inside the store
    // The script length once the missing end byte is supplied.
    std::size_t length() const { return events + 1; }
};
[[nodiscard]] ScriptExtent scriptExtent(std::span<const std::uint8_t> store);

// The trace text of a script: upper-case hex digit pairs, no separators.
[[nodiscard]] std::string scriptTrace(std::span<const std::uint8_t> script);

// --- encoding ----------------------------------------------------------------------------------

// The script of a working list (line 0, the header, is not an event). A list with its own
// repeat lines is not wrapped again. Lines that are no event, or whose bytes would not form a
// whole event, add nothing, so the result always reads back event by event.
[[nodiscard]] std::vector<std::uint8_t> encodeScript(const MacroWorkingList& list,
                                                     StopSetting stop);

// Encodes the list into a library macro's store (cleared first) and sets the list's trace.
// TooLong when the script is longer than the store; the store and the trace are then left as
// they were.
[[nodiscard]] StoreResult EncodeMacro(MacroWorkingList& list, StopSetting stop,
                                      std::span<std::uint8_t> store);

// Rewrites the stop mode of the script in a library macro's store in place: a script that
// starts with a repeated block gets the new repeat value; any other is wrapped (FD n ... FC).
// PlayOnce leaves the store alone (Unchanged). TooLong, with the store unchanged, when the
// wrap does not fit. A script cut by a foreign byte is first closed after its whole events.
[[nodiscard]] StoreResult ApplyStopMode(std::span<std::uint8_t> store, StopSetting stop);

// --- decoding ----------------------------------------------------------------------------------

enum class DelayMode {
    None,     // header "00"
    Fixed,    // header "01" + the delay
    Recorded, // header "10"
};

enum class StopChoice {
    None,          // the script has no repeated block: neither stop mode is chosen
    UntilReleased, // FD 00
    Cycles,        // FD 1..254: `stopCount`
    Unchanged,     // FD FF: keep whatever the page shows
};

struct DecodeResult {
    DelayMode delayMode = DelayMode::None;
    unsigned fixedDelay = 0; // Fixed: the delay of every event
    StopChoice stop = StopChoice::None;
    int stopCount = 0;    // Cycles only
    bool ended = false;   // see ScriptExtent: false when the script was cut short
    std::size_t read = 0; // script bytes decoded, end byte included when it was found
};

// Replaces the list with the header and one line per shown event of the script in the store
// (the last repeat value decides the stop choice; repeat bytes themselves show no line) and
// sets the list's trace to the bytes read.
DecodeResult DecodeMacro(std::span<const std::uint8_t> store, MacroWorkingList& list);

// The line of one event, as the macro page shows it; empty for events that show no line
// (end, repeat bytes, a modifier press with an unknown bit). `event` holds the whole event.
// Repeat bytes get their "7"/"8" lines when `repeatLines` is set (the fire-macro page).
[[nodiscard]] std::string eventLine(std::span<const std::uint8_t> event, bool repeatLines);

// --- names -------------------------------------------------------------------------------------

// A macro name: up to 8 UTF-16 code units, high byte first, zero-padded. Program texts are
// UTF-8; every character survives the round trip.
inline constexpr std::size_t kMacroNameLength = 16;
inline constexpr std::size_t kMacroNameUnits = kMacroNameLength / 2;
using MacroNameBytes = std::array<std::uint8_t, kMacroNameLength>;

// The name bytes of a UTF-8 text; characters past the 8th unit are left out (a character that
// needs a surrogate pair is never split). Malformed UTF-8 becomes U+FFFD.
[[nodiscard]] MacroNameBytes MacroNameStrToUnicode(std::string_view text);
// Whether all of the text fits in a name.
[[nodiscard]] bool macroNameFits(std::string_view text);
// The shown name: the units up to the first zero unit, as UTF-8 (a lone surrogate shows as
// U+FFFD).
[[nodiscard]] std::string macroNameText(std::span<const std::uint8_t, kMacroNameLength> name);
// A device directory entry is present when its first two name bytes are not both zero and
// neither is 0xFF. A name that fails this cannot go into the mouse: it would read back as the
// end of the directory.
[[nodiscard]] bool isMacroNamePresent(std::span<const std::uint8_t> name);

} // namespace gm
