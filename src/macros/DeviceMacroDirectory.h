#pragma once

#include "config/FunctionCodeName.h"
#include "config/WorkingCopies.h"
#include "macros/MacroCodec.h"
#include "macros/ScriptScan.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gm {

// The device macro directory: up to 15 named macros packed into the 512-byte Macro7790Block
// (device addresses 496..1007). Each present entry is its 16 name bytes followed by its
// script; entries follow each other from block offset 0 without gaps and the rest of the
// block is zero. A button plays entry k through the function code 10 hh ll 00, hh ll being the
// device address of the entry's first script byte.
namespace macroblock {
inline constexpr std::size_t kSize = layout::kMacro7790Block.length;
inline constexpr std::uint16_t kDeviceAddress = layout::kMacro7790Block.offset;
// The block goes to the mouse in two 256-byte halves.
inline constexpr std::size_t kHalf = 256;
// The page byte: when a script byte about to be laid on the last byte of the first half is the
// first byte of a two- or three-byte event code (81, 01, 82, 02, FE), FC takes that place and
// the byte and the rest of the script follow from the second half. The byte value alone decides,
// also where it is the operand of an event; 04 and FD are not among them. Name bytes never move.
inline constexpr std::size_t kPageByteOffset = kHalf - 1;
inline constexpr std::uint8_t kPageByte = script::kRepeatEnd;
inline constexpr std::array<std::uint8_t, 5> kPageRuleBytes = {
    script::kModifierPress, script::kModifierRelease, script::kKeyPress, script::kKeyRelease,
    script::kWait};
[[nodiscard]] constexpr bool takesPageByte(std::uint8_t byte) {
    for (const std::uint8_t rule : kPageRuleBytes) {
        if (rule == byte)
            return true;
    }
    return false;
}
} // namespace macroblock

struct DeviceMacroEntry {
    MacroNameBytes name{};
    // The script as the mouse holds it, end byte included. A page byte in front of an event is
    // part of it from then on (it is an FC event like any other and goes wherever the entry
    // goes); a page byte that splits an event is not: `pageFiller` says it lies in the block.
    std::vector<std::uint8_t> script;
    // Where the entry lies in the block; 0 until it has a place. An entry that keeps its place
    // keeps its bytes as they lie.
    std::uint16_t startAddress = 0; // device address of the first script byte
    std::uint16_t length = 0;       // block bytes: name, script and a page byte inside an event
    bool pageFiller = false;

    std::string nameText() const { return macroNameText(name); }
};

enum class AddMacroResult {
    Added,
    DuplicateName, // a directory entry has the same 16 name bytes
    DirectoryFull, // 15 macros are in the mouse already
    TooLong,       // the directory would need more than 512 bytes; nothing changed
    InvalidName,   // the name would read back as the end of the directory
};

// A macro whose start address changed: `to` is empty when the macro is gone.
struct MacroAddressMove {
    std::uint16_t from = 0;
    std::optional<std::uint16_t> to;
};

class DeviceMacroDirectory {
public:
    // Reads the entries from the block and puts the block back in its rebuilt form: the entries
    // where they lie, byte for byte (a block is never laid out again on reading, so the keys'
    // addresses stay right), zero after the last one. Entries are read in order until a name
    // that is not present. A script is read event by event; an FC on block offset 255 inside an
    // event, with a page-rule byte after it, is a page byte, unless reading it as the event's
    // own byte gives a whole directory while reading it as a page byte gives none, or gives more
    // macros (the cut-off rest of a script read as a macro of its own). A script
    // with no end byte inside the block (a foreign byte or the block's end comes first) keeps
    // its whole events and gets an end byte, and the entries after it are not read (where they
    // start cannot be known). The entries are those the rebuilt block reads back as.
    void ReadAndRefreshMacro7790(Macro7790Block& block);

    // Rebuilds the block from the entries (zero after the last one): an entry that keeps its
    // place keeps its bytes, one that moves (or is new) is laid out by the page rule. Sets each
    // entry's start address and length. An entry that no longer fits the block is dropped with
    // every later one. Returns the bytes in use (the sum of the lengths).
    std::size_t RefreshMacro7790(Macro7790Block& block);

    // The bytes in use: the sum of the entry lengths.
    std::size_t CheckMacroLen7790() const;

    std::size_t count() const { return m_entries.size(); }
    std::span<const DeviceMacroEntry> entries() const { return m_entries; }

    // The names of the present entries, in order, as the macro lists show them.
    std::vector<std::string> RefreshMacroName7790() const;

    // What naming function codes needs of the 15 entries.
    std::array<DeviceMacroListing, kDeviceMacroCount> listings() const;

    // Appends a library macro (its name and its script store), rebuilds the block and reads it
    // back, so the entries are those the mouse's block will be read as. The script is read by
    // the rule of ScriptExtent. On any result but Added the entries and the block are as they
    // were.
    [[nodiscard]] AddMacroResult addMacro(const MacroNameBytes& name,
                                          std::span<const std::uint8_t> script,
                                          Macro7790Block& block);

    // Deletes entry `index`, rebuilds the block and reads it back; the later entries move up.
    // Returns the deleted macro's address (with no new one) followed by the old and new address
    // of every later entry; empty when there is no such entry.
    std::vector<MacroAddressMove> deleteMacro(std::size_t index, Macro7790Block& block);

private:
    // One reading of the block and its rebuild.
    void readOnce(Macro7790Block& block);

    std::vector<DeviceMacroEntry> m_entries;
};

} // namespace gm
