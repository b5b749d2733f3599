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
    Unreadable, // the file could not be opened or read (`detail` says why)
    WrongSize,  // the file is not exactly one block long
};

struct MacroBlockFile {
    Macro7790Block block{};
    MacroBlockFileError error = MacroBlockFileError::None;
    std::string detail;
    bool ok() const { return error == MacroBlockFileError::None; }
};

// Reads an export file. Only a file of exactly 512 bytes is taken: a shorter one would leave
// part of the old block, and a longer one is some other file (a whole configuration, a macro
// library).
[[nodiscard]] MacroBlockFile ImportMacroBlock(const std::filesystem::path& path);

} // namespace gm
