#pragma once

#include "config/WorkingCopies.h"

#include <filesystem>
#include <string>

namespace gm {

// The export file of the device macro directory: the 512 block bytes as they are, no header.

// Writes the file atomically. Returns an error text, empty on success.
[[nodiscard]] std::string ExportMacroBlock(const std::filesystem::path& path,
                                           const Macro7790Block& block);

enum class MacroBlockFileError {
    None,
    Unreadable, // the file could not be opened or read, or is no plain file (`detail` says why)
    TooShort,   // the file holds less than one block (`detail` says how much)
};

struct MacroBlockFile {
    Macro7790Block block{};
    MacroBlockFileError error = MacroBlockFileError::None;
    std::string detail; // for the user: the file and what is wrong with it
    bool ok() const { return error == MacroBlockFileError::None; }
};

// Reads an export file: the first 512 bytes of a file that holds at least that many (bytes after
// them are ignored). A shorter file is refused: taking it would leave part of the old block.
// Only a plain file is opened, so a pipe or a device at the path cannot stall the program.
[[nodiscard]] MacroBlockFile ImportMacroBlock(const std::filesystem::path& path);

} // namespace gm
