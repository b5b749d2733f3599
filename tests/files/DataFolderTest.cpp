/*
 * Tests where the program keeps its data files and how it reads them. DataFolder works from a
 * DataEnvironment snapshot plus an optional path prefix, and derives the data folder and both
 * library files from them. ensureFolder creates that folder only when asked. readDataFile sorts a
 * fixed-size file into states, and DataFileGuard uses the load state to refuse saves over a
 * damaged file until it is replaced whole.
 */
#include "files/DataFolder.h"

#include "files/AtomicFile.h"
#include "files/DataFolderFile.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace gm {
namespace {

namespace fs = std::filesystem;

TEST(DataFolder, LocationRule) {
    const test::TempDir home{"gm-home"};
    const std::string homeText = home.path().string();
    const fs::path xdg = home / "xdg";
    // The fallback used when XDG_DATA_HOME is empty or not absolute.
    const fs::path defaultFolder = home.path() / ".local" / "share" / "gaming-mouse";
    struct Case {
        const char* what;
        DataEnvironment environment;
        std::string layoutPath;
        fs::path folder;
        fs::path pcLibrary;
    };
    // The second environment field is the home folder. With neither field set there is no data
    // folder, and both library paths are empty.
    const Case cases[] = {
        {"XDG_DATA_HOME set",
         {xdg.string(), homeText},
         "",
         xdg / "gaming-mouse",
         xdg / "gaming-mouse" / "VRKT7721B-Macro.bin"},
        {"XDG_DATA_HOME unset",
         {"", homeText},
         "",
         defaultFolder,
         defaultFolder / "VRKT7721B-Macro.bin"},
        {"XDG_DATA_HOME relative",
         {"relative/data", homeText},
         "",
         defaultFolder,
         defaultFolder / "VRKT7721B-Macro.bin"},
        // Path is a prefix used as written, and it names only the PC library's folder.
        {"Path set",
         {xdg.string(), homeText},
         homeText + "/lib/",
         xdg / "gaming-mouse",
         fs::path(homeText + "/lib/VRKT7721B-Macro.bin")},
        {"Path without separator",
         {"", homeText},
         homeText + "/lib",
         defaultFolder,
         fs::path(homeText + "/libVRKT7721B-Macro.bin")},
        {"nothing set", {"", ""}, "", fs::path(), fs::path()},
    };
    // The gun-script library always sits in the data folder, whatever prefix is given.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DataFolder folder(c.environment, c.layoutPath);
        EXPECT_EQ(folder.folder(), c.folder);
        EXPECT_EQ(folder.pcMacroLibraryFile(), c.pcLibrary);
        EXPECT_EQ(folder.gunScriptLibraryFile(),
                  c.folder.empty() ? fs::path() : c.folder / "Fire Macro.bin");
    }
}

TEST(DataFolder, ReadsTheEnvironmentOnceAndCreatesTheFolder) {
    const test::TempDir home{"gm-home"};
    const fs::path xdg = home / "nested" / "data";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    // fromProcess copies the variable at call time, so unsetting it afterwards leaves the snapshot
    // unchanged.
    const DataEnvironment environment = DataEnvironment::fromProcess();
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(environment.xdgDataHome, xdg.string());

    const DataFolder folder(environment, "");
    // Building a DataFolder creates nothing. ensureFolder also makes the missing parents, and it
    // succeeds again once the folder exists.
    EXPECT_FALSE(fs::exists(folder.folder()));
    EXPECT_EQ(folder.ensureFolder(), "");
    EXPECT_TRUE(fs::is_directory(xdg / "gaming-mouse"));
    EXPECT_EQ(folder.ensureFolder(), ""); // already there

    // A file where the folder should be is reported, not replaced.
    const DataFolder blocked({(home / "file").string(), ""}, "");
    // The plain file home/file sits where the folder's parent should be, so ensureFolder fails.
    // With no environment at all there is no folder to create, and that fails too.
    ASSERT_EQ(writeFileAtomically(home / "file", std::vector<std::uint8_t>{1}), "");
    EXPECT_NE(blocked.ensureFolder(), "");
    EXPECT_NE(DataFolder({"", ""}, "").ensureFolder(), "");
}

TEST(DataFolderFile, ReadStates) {
    const test::TempDir dir{"gm-data"};
    // Only a file of exactly kSize bytes loads; one byte short, one byte over, or empty are all
    // WrongSize.
    constexpr std::size_t kSize = 40;
    ASSERT_EQ(writeFileAtomically(dir / "whole", std::vector<std::uint8_t>(kSize, 7)), "");
    ASSERT_EQ(writeFileAtomically(dir / "short", std::vector<std::uint8_t>(kSize - 1, 7)), "");
    ASSERT_EQ(writeFileAtomically(dir / "long", std::vector<std::uint8_t>(kSize + 1, 7)), "");
    ASSERT_EQ(writeFileAtomically(dir / "empty", std::vector<std::uint8_t>{}), "");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    struct Case {
        fs::path file;
        DataFileState state;
    };
    // A folder, a named pipe and an empty path are all Unreadable, and only a Loaded read carries
    // bytes.
    const Case cases[] = {
        {dir / "whole", DataFileState::Loaded},    {dir / "missing", DataFileState::Missing},
        {dir / "short", DataFileState::WrongSize}, {dir / "long", DataFileState::WrongSize},
        {dir / "empty", DataFileState::WrongSize}, {dir / "folder", DataFileState::Unreadable},
        {dir / "pipe", DataFileState::Unreadable}, {fs::path(), DataFileState::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const DataFileRead read = readDataFile(c.file, kSize);
        EXPECT_EQ(read.state, c.state);
        EXPECT_EQ(read.bytes.size(), c.state == DataFileState::Loaded ? kSize : 0u);
        // Only a damaged file is reported.
        EXPECT_EQ(read.message.empty(), !read.damaged());
    }
    // A user's chosen file is read only when it is a plain file: a pipe would stall.
    EXPECT_FALSE(readPlainFilePrefix(dir / "pipe", 10).ok());
    // A prefix read of the 39-byte plain file returns just the 10 bytes asked for.
    EXPECT_EQ(readPlainFilePrefix(dir / "short", 10).bytes.size(), 10u);
}

TEST(DataFolderFile, DamagedFileBlocksSavesUntilReplaced) {
    const test::TempDir dir{"gm-data"};
    const fs::path file = dir / "lib.bin";
    const std::vector<std::uint8_t> damaged(3, 0xAB);
    ASSERT_EQ(writeFileAtomically(file, damaged), "");
    const std::vector<std::uint8_t> replacement(8, 0x01);

    // Loading a 3-byte file when 8 bytes are expected marks it damaged. That blocks ordinary
    // saves, whose refusal names the file and leaves its bytes untouched.
    DataFileGuard guard;
    EXPECT_EQ(guard.load(file, replacement.size()).state, DataFileState::WrongSize);
    EXPECT_TRUE(guard.blocked());
    const DataFileSave blocked = guard.save(replacement);
    EXPECT_EQ(blocked.status, DataFileSave::Status::Blocked);
    EXPECT_NE(blocked.message.find(file.string()), std::string::npos);
    EXPECT_EQ(readFilePrefix(file, 100).bytes, damaged);

    // replaceDamaged writes the new bytes and lifts the block, which plain save would not.
    EXPECT_TRUE(guard.replaceDamaged(replacement).ok());
    EXPECT_FALSE(guard.blocked());
    EXPECT_EQ(readFilePrefix(file, 100).bytes, replacement);

    // A missing file blocks nothing: the first save creates it.
    DataFileGuard fresh;
    // A missing file counts as not damaged.
    EXPECT_EQ(fresh.load(dir / "new.bin", 8).state, DataFileState::Missing);
    EXPECT_TRUE(fresh.save(replacement).ok());
    EXPECT_EQ(readFilePrefix(dir / "new.bin", 100).bytes, replacement);
}

} // namespace
} // namespace gm
