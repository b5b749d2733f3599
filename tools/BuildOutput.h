#pragma once

// What the build's host tools share: writing their output.

#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace gm::tools {

// Writes through a temporary file, so an interrupted build never leaves a half-written output
// that looks up to date.
inline bool writeOutputFile(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return false;
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush())
            return false;
    }
    std::filesystem::rename(temporary, path, error);
    return !error;
}

} // namespace gm::tools
