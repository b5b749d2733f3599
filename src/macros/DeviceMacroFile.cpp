/*
 * Saves and loads the device macro block as a raw file: export hands the block to the atomic
 * writer, and import reads at most one block's worth from a plain file and copies it in only when
 * a whole block arrived.
 */
#include "macros/DeviceMacroFile.h"

#include "files/AtomicFile.h"
#include "files/DataFolderFile.h"

#include <algorithm>

namespace gm {

std::string ExportMacroBlock(const std::filesystem::path& path, const Macro7790Block& block) {
    return writeFileAtomically(path, block);
}

MacroBlockFile ImportMacroBlock(const std::filesystem::path& path) {
    MacroBlockFile file;
    const FileReadResult read = readPlainFilePrefix(path, file.block.size());
    if (!read.ok()) {
        file.error = MacroBlockFileError::Unreadable;
        file.detail = read.error;
        return file;
    }
    // The prefix read was asked for exactly the block size, so fewer bytes here leaves the import
    // refused with the sizes in the detail text.
    if (read.bytes.size() < file.block.size()) {
        file.error = MacroBlockFileError::TooShort;
        file.detail = path.string() + ": too short for a macro block (" +
                      std::to_string(read.bytes.size()) + " of " +
                      std::to_string(file.block.size()) + " bytes)";
        return file;
    }
    // The check above guarantees at least a full block was read; the block keeps its zero start
    // only when the import is refused.
    std::copy(read.bytes.begin(), read.bytes.end(), file.block.begin());
    return file;
}

} // namespace gm
