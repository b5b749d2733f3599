#include "files/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace gm {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::filesystem::path dataFolderOf(const DataEnvironment& environment) {
    // The base-directory convention ignores a relative XDG_DATA_HOME.
    const std::filesystem::path xdg = environment.xdgDataHome;
    if (xdg.is_absolute())
        return xdg / DataFolder::kFolderName;
    if (environment.home.empty())
        return {};
    return std::filesystem::path(environment.home) / ".local" / "share" / DataFolder::kFolderName;
}

// A file in the data folder; no path at all when there is no data folder, so that every use
// fails visibly instead of landing in the current folder.
std::filesystem::path inFolder(const std::filesystem::path& folder, std::string_view name) {
    if (folder.empty())
        return {};
    return folder / name;
}

} // namespace

DataEnvironment DataEnvironment::fromProcess() {
    return {variable("XDG_DATA_HOME"), variable("HOME")};
}

DataFolder::DataFolder(DataEnvironment environment, std::string layoutPath)
    : m_folder(dataFolderOf(environment)), m_layoutPath(std::move(layoutPath)) {}

std::filesystem::path DataFolder::pcMacroLibraryFile() const {
    if (!m_layoutPath.empty())
        return std::filesystem::path(m_layoutPath + std::string(kPcMacroLibraryName));
    return inFolder(m_folder, kPcMacroLibraryName);
}

std::filesystem::path DataFolder::gunScriptLibraryFile() const {
    return inFolder(m_folder, kGunScriptLibraryName);
}

std::string DataFolder::ensureFolder() const {
    if (m_folder.empty())
        return std::string(kNoDataFolderMessage);
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    if (error)
        return m_folder.string() + ": " + error.message();
    if (!std::filesystem::is_directory(m_folder, error))
        return m_folder.string() + ": not a folder";
    return {};
}

} // namespace gm
