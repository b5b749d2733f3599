#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gm {

inline constexpr std::string_view kNoDataFolderMessage =
    "no data folder: neither XDG_DATA_HOME nor HOME is set";

// What the program takes from its environment to find its data folder. Read once at start-up
// (fromProcess); tests build it by hand.
struct DataEnvironment {
    std::string xdgDataHome; // XDG_DATA_HOME; ignored unless it is an absolute path
    std::string home;        // HOME
    [[nodiscard]] static DataEnvironment fromProcess();
};

// Where the program keeps the files it owns: the PC macro library and the gun-script library.
// They live in the per-user data folder, $XDG_DATA_HOME/gaming-mouse or else
// ~/.local/share/gaming-mouse. The layout switch `Path`, when not empty, names the folder of
// the PC macro library instead; it is used unchanged as a prefix of the file name (so it ends
// with a separator) and is never created by the program.
class DataFolder {
public:
    static constexpr std::string_view kFolderName = "gaming-mouse";
    static constexpr std::string_view kPcMacroLibraryName = "VRKT7721B-Macro.bin";
    static constexpr std::string_view kGunScriptLibraryName = "Fire Macro.bin";

    DataFolder(DataEnvironment environment, std::string layoutPath);

    // The per-user data folder; empty when the environment names none (no absolute
    // XDG_DATA_HOME and no HOME).
    const std::filesystem::path& folder() const { return m_folder; }
    // The PC macro library file: `Path` + its name when `Path` is set, else in the data folder.
    [[nodiscard]] std::filesystem::path pcMacroLibraryFile() const;
    // The gun-script library file, always in the data folder.
    [[nodiscard]] std::filesystem::path gunScriptLibraryFile() const;

    // Creates the data folder (and its parents) when missing. Returns an error text, empty on
    // success.
    [[nodiscard]] std::string ensureFolder() const;

private:
    std::filesystem::path m_folder;
    std::string m_layoutPath;
};

} // namespace gm
