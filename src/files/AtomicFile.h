#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gm {

// Writes a whole file through a temporary file in the same folder and a rename, so a crash or
// a full disk never leaves a half-written file behind; the folder is synced after the rename so
// that the new file survives a crash too. A replaced file keeps its permission bits. When `path`
// is a symbolic link, the link stays and the file it finally points to is replaced (the
// temporary file is made beside that file). Returns an error text, empty on success.
[[nodiscard]] std::string writeFileAtomically(const std::filesystem::path& path,
                                              std::span<const std::uint8_t> bytes);

struct FileReadResult {
    std::vector<std::uint8_t> bytes;
    std::string error; // empty on success
    bool ok() const { return error.empty(); }
};

// Reads at most maxBytes from the start of a file.
[[nodiscard]] FileReadResult readFilePrefix(const std::filesystem::path& path,
                                            std::size_t maxBytes);

} // namespace gm
