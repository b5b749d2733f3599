/*
 * Tests the configuration-file layer using files in a temporary folder. loadConfigFile copies a
 * file into a ConfigImage only after checking its length and marker byte, and the save functions
 * replace the whole file. Loads and saves each report a WindowFollowUp that tells the window what
 * to do next. Files are made with writeFileAtomically and read back with readFilePrefix, so each
 * check sees the bytes on disk.
 */
#include "files/ConfigFile.h"

#include "files/AtomicFile.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gm {
namespace {

namespace fs = std::filesystem;

class ConfigFileTest : public ::testing::Test {
protected:
    // Writes the bytes under the test's folder and returns the path; a failed write is reported,
    // but the test continues.
    fs::path write(const char* name, std::vector<std::uint8_t> bytes) {
        const fs::path path = dir / name;
        EXPECT_EQ(writeFileAtomically(path, bytes), "");
        return path;
    }

    test::TempDir dir{"gm-files"};
};

// Puts 0xE0 at offset 495, the marker a load requires; a file of 495 bytes or fewer has no room
// for it.
std::vector<std::uint8_t> markedFile(std::size_t length, std::uint8_t fill) {
    std::vector<std::uint8_t> bytes(length, fill);
    if (length > 495)
        bytes[495] = 0xE0;
    return bytes;
}

TEST_F(ConfigFileTest, LoadRules) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes; // empty name = file not created
        ConfigFileLoad::Status status;
        std::size_t length;
    };
    std::vector<std::uint8_t> wrongMarker = markedFile(2048, 0x33);
    wrongMarker[495] = 0xE1;
    // A file needs at least 496 bytes plus the marker: 3000 bytes load as 2048, and 496 load as
    // 496. 495 bytes of 0xE0 are too short, and 0xE1 at offset 495 is refused.
    const Case cases[] = {
        {"whole.bin", markedFile(2048, 0x11), ConfigFileLoad::Status::Loaded, 2048},
        {"long.bin", markedFile(3000, 0x22), ConfigFileLoad::Status::Loaded, 2048},
        {"short.bin", markedFile(496, 0x44), ConfigFileLoad::Status::Loaded, 496},
        {"tooshort.bin", std::vector<std::uint8_t>(495, 0xE0), ConfigFileLoad::Status::TooShort, 0},
        {"empty.bin", {}, ConfigFileLoad::Status::TooShort, 0},
        {"marker.bin", wrongMarker, ConfigFileLoad::Status::BadMarker, 0},
    };
    for (const Case& c : cases) {
        const fs::path path = write(c.name, c.bytes);
        ConfigImage image;
        // Filled with 0x99 so that bytes a load must leave alone can be told apart from copied
        // ones.
        image.fill(0x99);
        const ConfigFileLoad load = loadConfigFile(path, image);
        EXPECT_EQ(load.status, c.status) << c.name;
        EXPECT_EQ(load.length, c.length) << c.name;
        for (std::size_t i = 0; i < image.size(); ++i) {
            // Only the file's bytes replace the image; a refused file changes nothing.
            const std::uint8_t expected = i < c.length ? c.bytes[i] : 0x99;
            ASSERT_EQ(image[i], expected) << c.name << " byte " << i;
        }
    }

    ConfigImage image{};
    const ConfigFileLoad marker = loadConfigFile(dir / "marker.bin", image);
    // A bad marker gives fixed text, while an unreadable file's message names the file.
    EXPECT_EQ(marker.message, "Loading .bin is error!");
    const ConfigFileLoad missing = loadConfigFile(dir / "missing.bin", image);
    EXPECT_EQ(missing.status, ConfigFileLoad::Status::Unreadable);
    EXPECT_NE(missing.message.find("missing.bin"), std::string::npos);
}

TEST_F(ConfigFileTest, SaveReplacesTheFileWholeAndLeavesNoTemporaryBehind) {
    ConfigImage image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i);
    // The old file is longer than the image, so any tail left behind would show up in the
    // 10000-byte read; the folder must also hold only one file.
    const fs::path path = write("config.bin", std::vector<std::uint8_t>(5000, 0x55));
    ASSERT_EQ(saveConfigFile(path, image), "");

    const FileReadResult saved = readFilePrefix(path, 10000);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved.bytes, std::vector<std::uint8_t>(image.begin(), image.end()));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

TEST_F(ConfigFileTest, FailedSaveKeepsTheOldFile) {
    const fs::path path = write("keep.bin", {1, 2, 3});
    const fs::path missingDir = dir / "gone" / "x.bin";
    ConfigImage image{};
    EXPECT_NE(saveConfigFile(missingDir, image), "");

    // A folder we may not write: the old file stays as it was (root may write anywhere).
    if (::geteuid() != 0) {
        ::chmod(dir.path().c_str(), 0500);
        // With the folder at mode 0500 the save must fail; write permission is restored afterwards
        // so the folder can be used again.
        EXPECT_NE(saveConfigFile(path, image), "");
        ::chmod(dir.path().c_str(), 0700);
    }
    // Neither failed save may change the old three bytes.
    const FileReadResult kept = readFilePrefix(path, 100);
    EXPECT_EQ(kept.bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(ConfigFileTest, SaveAppendsBinToTheChosenName) {
    ConfigImage image;
    image.fill(0x5A);
    // .bin is always appended, even to names already ending in .bin or .BIN, so the chosen name
    // itself is never written.
    const std::pair<const char*, const char*> names[] = {
        {"x", "x.bin"}, {"x.bin", "x.bin.bin"}, {"x.BIN", "x.BIN.bin"}, {"a.b", "a.b.bin"}};
    for (const auto& [chosen, written] : names) {
        SCOPED_TRACE(chosen);
        const ConfigFileSave save = saveConfigFileAs(dir / chosen, image);
        ASSERT_TRUE(save.ok()) << save.error;
        EXPECT_EQ(save.path, dir / written);
        // A successful save asks nothing of the window: its follow-up is the default value.
        EXPECT_EQ(save.followUp(), WindowFollowUp{});
        const FileReadResult saved = readFilePrefix(save.path, 4096);
        EXPECT_EQ(saved.bytes, std::vector<std::uint8_t>(image.begin(), image.end()));
    }
    EXPECT_FALSE(fs::exists(dir / "x"));

    // A failed save asks the window to show its error text.
    const ConfigFileSave failed = saveConfigFileAs(dir / "gone" / "y", image);
    EXPECT_EQ(failed.followUp().step, WindowFollowUp::Step::ShowText);
    EXPECT_EQ(failed.followUp().text, failed.error);
}

TEST_F(ConfigFileTest, WhatTheWindowDoesAfterALoad) {
    std::vector<std::uint8_t> wrongMarker = markedFile(2048, 0);
    // Zero fill with the marker byte cleared as well, so only the marker differs from the good
    // file.
    wrongMarker[495] = 0;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        WindowFollowUp::Step step;
        std::string text;
    };
    // A good file asks the window to apply the image and restart. A bad marker and a too-short
    // file both show the same rejection text.
    const Case cases[] = {
        {"good.bin", markedFile(2048, 0), WindowFollowUp::Step::ApplyImageAndRestart, ""},
        {"marker.bin", wrongMarker, WindowFollowUp::Step::ShowText, kConfigFileRejected},
        {"short.bin", std::vector<std::uint8_t>(100, 0xE0), WindowFollowUp::Step::ShowText,
         kConfigFileRejected},
    };
    for (const Case& c : cases) {
        ConfigImage image{};
        const WindowFollowUp next = loadConfigFile(write(c.name, c.bytes), image).followUp();
        EXPECT_EQ(next.step, c.step) << c.name;
        EXPECT_EQ(next.text, c.text) << c.name;
    }
    ConfigImage image{};
    // A missing file shows its own message instead, which names the file.
    const ConfigFileLoad missing = loadConfigFile(dir / "missing.bin", image);
    EXPECT_EQ(missing.followUp(),
              (WindowFollowUp{WindowFollowUp::Step::ShowText, missing.message}));
    // With no mouse, the window shows text looked up by a language key rather than literal text.
    EXPECT_EQ(noMouseFollowUp(),
              (WindowFollowUp{WindowFollowUp::Step::ShowLanguageText, "Str022"}));
}

} // namespace
} // namespace gm
