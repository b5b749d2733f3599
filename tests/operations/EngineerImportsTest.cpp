/*
 * Checks Btn_ImportBaseMacroClick against a simulated 7721B mouse. A file's first 512 bytes
 * replace image bytes 496 to 1007: they go out as two 256-byte writes and land both in the mouse's
 * memory and in the macro7790 working copy. After an import, sent or refused, the discovery poll
 * is back on its slow timer. A file shorter than the block, a missing path or a directory is
 * refused, with no frames sent and the working copy unchanged.
 */
#include "operations/EngineerImports.h"

#include "config/BuiltInImages.h"
#include "operations/SessionRig.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

namespace gm {
namespace {

using test::SessionRig;

std::filesystem::path writeFile(const test::TempDir& dir, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path path = dir / "macros.bin";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
}

TEST(EngineerImports, ABaseMacroFileReplacesTheMousesBlockInTwoHalves) {
    // The mouse starts with an empty directory; the file is the 7721B image's block.
    ConfigImage empty = *loadBuiltInImage(ChipVariant::Chip7721B, 1);
    const std::vector<std::uint8_t> block(empty.begin() + 496, empty.begin() + 1008);
    // Zeroing the block in the starting image means any matching bytes found afterwards can only
    // have come from the file.
    std::fill(empty.begin() + 496, empty.begin() + 1008, std::uint8_t{0});
    SessionRig rig(ChipVariant::Chip7721B, empty);
    test::TempDir dir("gm-import");
    std::vector<std::uint8_t> file = block;
    file.resize(600, 0x77); // bytes after the block are ignored

    const EngineerImport import = Btn_ImportBaseMacroClick(rig.session, writeFile(dir, file));
    ASSERT_TRUE(import.ok()) << import.message;
    EXPECT_TRUE(import.sent);
    const auto frames = rig.sim.takeFrames();
    // The two halves start at 496 and at 496 + 256 = 752.
    EXPECT_EQ(SessionRig::writtenBytes(frames, 496),
              std::vector<std::uint8_t>(block.begin(), block.begin() + 256));
    EXPECT_EQ(SessionRig::writtenBytes(frames, 752),
              std::vector<std::uint8_t>(block.begin() + 256, block.end()));
    EXPECT_EQ(rig.memoryBytes(496, 512), block);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), rig.config.copies.macro7790.begin()));
    // The poll runs on the slow timer again.
    EXPECT_TRUE(rig.discovery.slowTimerEnabled());
    EXPECT_EQ(rig.view.events.front(), "menus-away");
}

TEST(EngineerImports, AShortOrMissingFileChangesNothingAndSaysWhy) {
    SessionRig rig(ChipVariant::Chip7721B, *loadBuiltInImage(ChipVariant::Chip7721B, 1));
    test::TempDir dir("gm-import");
    const std::vector<std::uint8_t> shortFile(100, 0x11);
    const Macro7790Block before = rig.config.copies.macro7790;
    for (const std::filesystem::path& path :
         {writeFile(dir, shortFile), dir / "none.bin", dir.path()}) {
        const EngineerImport import = Btn_ImportBaseMacroClick(rig.session, path);
        EXPECT_FALSE(import.ok()) << path;
        EXPECT_FALSE(import.sent);
        EXPECT_TRUE(rig.sim.takeFrames().empty()) << path;
        EXPECT_EQ(rig.config.copies.macro7790, before);
        EXPECT_TRUE(rig.discovery.slowTimerEnabled());
    }
}

} // namespace
} // namespace gm
