#include "macros/DeviceMacroFile.h"

#include "files/AtomicFile.h"

#include <algorithm>

namespace gm {

std::string ExportMacroBlock(const std::filesystem::path& path, const Macro7790Block& block) {
    return writeFileAtomically(path, block);
}

MacroBlockFile ImportMacroBlock(const std::filesystem::path& path) {
    MacroBlockFile file;
    // One byte more than a block tells a longer file from an exact one.
    const FileReadResult read = readFilePrefix(path, file.block.size() + 1);
    if (!read.ok()) {
        file.error = MacroBlockFileError::Unreadable;
        file.detail = read.error;
        return file;
    }
    if (read.bytes.size() != file.block.size()) {
        file.error = MacroBlockFileError::WrongSize;
        file.detail = std::to_string(read.bytes.size()) + " bytes";
        return file;
    }
    std::copy(read.bytes.begin(), read.bytes.end(), file.block.begin());
    return file;
}

} // namespace gm
