/*
 * Checks writeFileAtomically against a temporary folder. A save through a symbolic link replaces
 * the file the link leads to and leaves the link as stored. A replaced file keeps its mode bits,
 * and a new file gets 0666 less the umask. A refused save names the path it was given and leaves
 * the folder's entries as they were. The helpers list a folder's sorted names, read contents and
 * mode bits back, and swap the process umask for a test.
 */
#include "files/AtomicFile.h"

#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace gm {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// Sorted so comparisons ignore directory order; any leftover temporary file shows up as an extra
// name.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Reads at most 4096 bytes, which covers every file these tests write.
Bytes contents(const fs::path& file) {
    const FileReadResult read = readFilePrefix(file, 4096);
    EXPECT_TRUE(read.ok()) << read.error;
    return read.bytes;
}

mode_t modeBits(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
    // Keeps the permission, set-ID and sticky bits and drops the file-type bits.
    return info.st_mode & 07777;
}

// Sets the process umask for one test and puts the old one back.
class UmaskScope {
public:
    // umask returns the previous mask, which the destructor puts back; copying is deleted so the
    // mask is restored only once.
    explicit UmaskScope(mode_t mask) : m_old(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_old); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t m_old;
};

TEST(AtomicFile, SavingThroughASymbolicLinkReplacesItsTarget) {
    const Bytes old{1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes saved{9, 9, 9};
    struct Case {
        const char* what;
        // Link target as stored in the link, given the two folders.
        std::function<fs::path(const fs::path& links, const fs::path& data)> linkTo;
        bool targetExists;
    };
    // The relative case is resolved from the links folder, so ../data/real.bin reaches the same
    // target. The link-to-link case adds middle.bin to the links folder before that folder is
    // listed.
    const Case cases[] = {
        {"absolute link to a file in another folder",
         [](const fs::path&, const fs::path& data) { return data / "real.bin"; }, true},
        {"relative link, read from the link's folder",
         [](const fs::path&, const fs::path&) { return fs::path("../data/real.bin"); }, true},
        {"link to a link",
         [](const fs::path& links, const fs::path& data) {
             fs::create_symlink(data / "real.bin", links / "middle.bin");
             return fs::path("middle.bin");
         },
         true},
        {"link to a file not made yet",
         [](const fs::path&, const fs::path& data) { return data / "real.bin"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const test::TempDir root{"gm-atomic"};
        const fs::path links = root / "links";
        const fs::path data = root / "data";
        fs::create_directory(links);
        fs::create_directory(data);
        const fs::path target = data / "real.bin";
        if (c.targetExists) {
            ASSERT_EQ(writeFileAtomically(target, old), "");
        }
        const fs::path link = links / "saved.bin";
        const fs::path stored = c.linkTo(links, data);
        fs::create_symlink(stored, link);
        // Listed after every link exists, so only changes made by the save itself count.
        const std::vector<std::string> linkFolderBefore = entries(links);

        ASSERT_EQ(writeFileAtomically(link, saved), "");

        // The save must neither turn the link into a plain file nor change what it stores.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        EXPECT_EQ(fs::read_symlink(link), stored);
        EXPECT_EQ(contents(target), saved);
        // No temporary file is left in either folder, and the link's folder is unchanged.
        EXPECT_EQ(entries(links), linkFolderBefore);
        EXPECT_EQ(entries(data), std::vector<std::string>{"real.bin"});
    }
}

TEST(AtomicFile, ReplacedFileKeepsItsPermissionBits) {
    // With umask 022 fixed, a mode such as 0660 can only come back from the old file, because a
    // fresh file would get 0644.
    const UmaskScope umask{022};
    for (const mode_t mode :
         {mode_t{0600}, mode_t{0640}, mode_t{0644}, mode_t{0755}, mode_t{0400}, mode_t{0660}}) {
        SCOPED_TRACE(mode);
        const test::TempDir dir{"gm-atomic"};
        const fs::path file = dir / "kept.bin";
        ASSERT_EQ(writeFileAtomically(file, Bytes(100, 0x55)), "");
        // Read-only 0400 is among the modes, and the save must still replace that file.
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);

        ASSERT_EQ(writeFileAtomically(file, Bytes{1, 2, 3}), "");

        EXPECT_EQ(modeBits(file), mode);
        EXPECT_EQ(contents(file), (Bytes{1, 2, 3}));
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"kept.bin"});
    }
}

TEST(AtomicFile, NewFileTakesTheUmask) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{027}}) {
        SCOPED_TRACE(mask);
        const UmaskScope umask{mask};
        const test::TempDir dir{"gm-atomic"};
        const fs::path file = dir / "new.bin";
        ASSERT_EQ(writeFileAtomically(file, Bytes{7}), "");
        // For example, mask 027 gives 0640 and mask 077 gives 0600.
        EXPECT_EQ(modeBits(file), 0666 & ~mask);
    }
}

TEST(AtomicFile, RefusedSavesLeaveNothingBehind) {
    const test::TempDir dir{"gm-atomic"};
    // Two links that point at each other, so following loop-a never reaches a file.
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    struct Case {
        const char* what;
        fs::path path;
    };
    const Case cases[] = {
        {"links that point at each other", dir / "loop-a"},
        {"a folder that does not exist", dir / "missing" / "file.bin"},
        {"a folder in the file's place", dir.path()},
    };
    // Listed once, before all cases: every refused save must leave the folder exactly as it was.
    const std::vector<std::string> before = entries(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = writeFileAtomically(c.path, Bytes{1});
        EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
        EXPECT_EQ(entries(dir.path()), before);
    }
}

} // namespace
} // namespace gm
