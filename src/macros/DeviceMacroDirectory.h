#pragma once

#include "config/FunctionCodeName.h"
#include "config/WorkingCopies.h"
#include "macros/MacroCodec.h"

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
// An event of two or three bytes never starts at the last byte of the first half: a filler
// byte (the one-byte repeat end) takes that place and the event starts the second half.
inline constexpr std::size_t kFillerOffset = kHalf - 1;
} // namespace macroblock

struct DeviceMacroEntry {
    MacroNameBytes name{};
    // The script, end byte included. A page filler is not part of it: the rebuild puts one in
    // wherever the entry's place in the block needs it.
    std::vector<std::uint8_t> script;
    // Where the last rebuild put the entry.
    std::uint16_t startAddress = 0; // device address of the first script byte
    std::uint16_t length = 0;       // block bytes: name, script and filler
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
    // Reads the entries from the block, then rebuilds the block from them, so it always leaves
    // in the rebuilt form. Entries are read in order until a name that is not present; a
    // script is read by the rule of ScriptExtent and, when it has no end byte inside the block
    // (a foreign byte or the block's end comes first), it keeps its whole events, gets an end
    // byte, and the entries after it are not read (where they start cannot be known).
    void ReadAndRefreshMacro7790(Macro7790Block& block);

    // Rebuilds the block from the entries (zero after the last one), setting each entry's start
    // address, length and page filler. An entry that no longer fits the block is dropped with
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

    // Appends a library macro (its name and its script store) and rebuilds the block. The
    // script is read by the rule of ScriptExtent. On any result but Added the entries and the
    // block are as they were.
    [[nodiscard]] AddMacroResult addMacro(const MacroNameBytes& name,
                                          std::span<const std::uint8_t> script,
                                          Macro7790Block& block);

    // Deletes entry `index` and rebuilds the block; the later entries move up. Returns the
    // deleted macro's address (with no new one) followed by the old and new address of every
    // later entry; empty when there is no such entry.
    std::vector<MacroAddressMove> deleteMacro(std::size_t index, Macro7790Block& block);

private:
    std::vector<DeviceMacroEntry> m_entries;
};

} // namespace gm
