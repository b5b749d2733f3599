/*
 * Exercises the patch-code path from a file on disk to the mouse. readPatchCodeFile and
 * takePatchCodeBytes fill the patch LED block and patch code copies from a file of 16 block bytes
 * followed by code. writePatchCode sends the block to 1008 and the code to 1024, and
 * Btn_PatchCodeClick does both, then restarts the mouse and reads it again. PatchCodeUpdate splits
 * loading from programming and writes the bytes it loaded. Frames are checked as text or rebuilt
 * into written bytes with writtenBytes.
 */
#include "operations/PatchCode.h"

#include "config/BuiltInImages.h"
#include "config/PatchLedBlockFields.h"
#include "operations/SessionRig.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace gm {
namespace {

using test::SessionRig;

// Image offsets of the 16-byte patch LED block and of the patch code that follows it.
constexpr std::size_t kBlock = 1008;
constexpr std::size_t kCode = 1024;

// A patch-code file: the 16 block bytes, then `codeLength` code bytes i * 13 + 5.
std::vector<std::uint8_t> patchFile(std::array<std::uint8_t, 16> block, std::size_t codeLength) {
    // Code byte i is i * 13 + 5 cut to eight bits, so neighbouring bytes always differ and a
    // shifted or cut-short write shows up.
    std::vector<std::uint8_t> bytes(block.begin(), block.end());
    for (std::size_t i = 0; i < codeLength; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 13 + 5));
    return bytes;
}

// Writes the bytes to patch.bin in the temporary directory, replacing any earlier file there, and
// returns its path; the size is cast to long for the stream's count.
std::filesystem::path writeFile(const test::TempDir& dir, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = dir / "patch.bin";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    return path;
}

// The mouse's image before the load: the built-in image, so a changed byte is visible.
ConfigImage image7721B() {
    // Dereferenced without a check: these tests need the built-in image to load.
    return *loadBuiltInImage(ChipVariant::Chip7721B, 1);
}

// --- the header the mouse receives ------------------------------------------------------------

struct HeaderCase {
    // file is the first 16 bytes of a patch file; header is the first eight bytes the mouse must
    // hold at the block afterwards.
    const char* name;
    std::array<std::uint8_t, 16> file;
    std::array<std::uint8_t, 8> header; // what the mouse must hold at 1008..1015
};

// Bytes 0, 1, 4 and 5 are forced to 04 00 00 1A whatever the file says. Bytes 2 and 3 keep the
// file's code length, and bytes 6 and 7 get the checksum over that many code bytes. The first case
// sums 0x0123 = 291 bytes; the second sums 0x02E0 = 736 and replaces the stale 0x1234. With 784
// code bytes, 800 are taken.
TEST(PatchCode, FixedHeaderBytesAreForcedTheLengthIsKeptAndTheChecksumCoversItsBytes) {
    // Code bytes i * 13 + 5: the first 0x123 of them sum to 0x8F66 (XOR 0x015A: 0x8E3C), the
    // first 736 give 0x6DEA after the XOR.
    const HeaderCase cases[] = {
        {"every fixed byte wrong",
         {0xFF, 0xFF, 0x01, 0x23, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x83, 0, 0, 0, 0, 0, 0xDE},
         {0x04, 0x00, 0x01, 0x23, 0x00, 0x1A, 0x8E, 0x3C}},
        {"fixed bytes right, stale checksum",
         {0x04, 0x00, 0x02, 0xE0, 0x00, 0x1A, 0x12, 0x34, 0x01, 0x83, 0, 0, 0, 0, 0, 0xDE},
         {0x04, 0x00, 0x02, 0xE0, 0x00, 0x1A, 0x6D, 0xEA}},
    };
    for (const HeaderCase& c : cases) {
        SessionRig rig(ChipVariant::Chip7721B, image7721B());
        const std::vector<std::uint8_t> file = patchFile(c.file, 784);
        const PatchFileRead read = takePatchCodeBytes(file, rig.config.copies);
        EXPECT_EQ(read.bytesTaken, 800u) << c.name;
        EXPECT_TRUE(writePatchCode(rig.sim.link, rig.config)) << c.name;

        const auto frames = rig.sim.takeFrames();
        ASSERT_GE(frames.size(), 4u) << c.name;
        EXPECT_EQ(frames[0], "40 07 03 F0 00 10 00 00") << c.name;
        // The MCU LED half goes as the file has it, its checksum not recomputed.
        std::vector<std::uint8_t> block(c.header.begin(), c.header.end());
        block.insert(block.end(), c.file.begin() + 8, c.file.end());
        // writtenBytes rebuilds the bytes a write sent to the given offset from the frames, so the
        // block is checked both as sent and as stored.
        EXPECT_EQ(SessionRig::writtenBytes(frames, kBlock), block) << c.name;
        EXPECT_EQ(rig.memoryBytes(kBlock, 16), block) << c.name;
        EXPECT_EQ(SessionRig::writtenBytes(frames, kCode),
                  std::vector<std::uint8_t>(file.begin() + 16, file.end()))
            << c.name;
        // Both copies and the image hold what was sent.
        EXPECT_TRUE(std::equal(block.begin(), block.end(), rig.config.copies.patchLed.begin()));
        EXPECT_TRUE(std::equal(block.begin(), block.end(), rig.config.image.begin() + kBlock));
    }
}

// A 7723B file of the image's bytes 1008 to 1535, the block and 512 code bytes, already has the
// right fixed bytes and length. The mouse therefore ends with exactly these 528 bytes, even though
// its area held 0x5A before.
TEST(PatchCode, A7723BFileOfTheBuiltInBytesGoesBackUnchanged) {
    const ConfigImage builtIn = *loadBuiltInImage(ChipVariant::Chip7723B, 1);
    const std::vector<std::uint8_t> file(builtIn.begin() + kBlock, builtIn.begin() + 1536);
    ASSERT_EQ(file.size(), 528u);
    // A mouse whose patch area holds something else, so every byte must be written.
    ConfigImage other = builtIn;
    std::fill(other.begin() + kBlock, other.begin() + 1536, std::uint8_t{0x5A});
    SessionRig rig(ChipVariant::Chip7723B, other);

    const PatchFileRead read = takePatchCodeBytes(file, rig.config.copies);
    EXPECT_EQ(read.bytesTaken, 528u);
    EXPECT_FALSE(read.shortFile());
    ASSERT_TRUE(writePatchCode(rig.sim.link, rig.config));
    const auto frames = rig.sim.takeFrames();
    EXPECT_EQ(frames[0], "40 07 03 F0 00 10 00 00");
    // The code write must begin at frame 4, right after the block write's start frame and three
    // data frames.
    EXPECT_EQ(std::find(frames.begin(), frames.end(), "40 07 04 00 02 00 00 00") - frames.begin(),
              4);
    EXPECT_EQ(rig.memoryBytes(kBlock, 528), file);
}

// --- files of the wrong size or kind ------------------------------------------------------------

TEST(PatchCode, AShortFileFillsOnlyItsBytesAndBothCopiesStillGoOutWhole) {
    // before keeps the mouse memory so the code bytes past the file's end can be compared with it.
    SessionRig rig(ChipVariant::Chip7721B, image7721B());
    const ConfigImage before = rig.sim.mouse.memory();
    // 16 block bytes and 100 code bytes of an 800-byte area.
    const std::vector<std::uint8_t> file =
        patchFile({0x04, 0x00, 0x00, 0x64, 0x00, 0x1A, 0, 0, 7, 0x85, 0, 0, 0, 0, 0, 0xE0}, 100);
    test::TempDir dir("gm-patch");
    const PatchFileRead read = readPatchCodeFile(writeFile(dir, file), rig.config.copies);
    ASSERT_TRUE(read.ok());
    // 16 + 100 bytes of an 800-byte area count as a short file whose message names both counts,
    // yet the read still succeeds.
    EXPECT_TRUE(read.shortFile());
    EXPECT_EQ(read.bytesTaken, 116u);
    EXPECT_NE(read.message.find("116 of 800 bytes"), std::string::npos) << read.message;

    ASSERT_TRUE(writePatchCode(rig.sim.link, rig.config));
    const auto frames = rig.sim.takeFrames();
    const auto code = SessionRig::writtenBytes(frames, kCode);
    ASSERT_TRUE(code);
    // The code write still covers the whole 784-byte area, and only the first 100 bytes come from
    // the file.
    ASSERT_EQ(code->size(), 784u);
    EXPECT_TRUE(std::equal(file.begin() + 16, file.end(), code->begin()));
    // Beyond the file, the area keeps what the mouse held.
    EXPECT_TRUE(std::equal(code->begin() + 100, code->end(), before.begin() + kCode + 100));
}

TEST(PatchCode, BytesBeyondTheAreaAreIgnored) {
    // The 7723B area is 528 bytes. The file is padded with 0xEE to 4096, but only the first 528
    // bytes are taken, with no message, so the last code byte is byte 511 of the pattern.
    SessionRig rig(ChipVariant::Chip7723B, *loadBuiltInImage(ChipVariant::Chip7723B, 1));
    std::vector<std::uint8_t> file = patchFile({4, 0, 2, 0, 0, 0x1A}, 512);
    file.resize(4096, 0xEE); // a file far longer than the area
    test::TempDir dir("gm-patch");
    const PatchFileRead read = readPatchCodeFile(writeFile(dir, file), rig.config.copies);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.bytesTaken, 528u);
    EXPECT_TRUE(read.message.empty());
    EXPECT_EQ(rig.config.copies.patchCode.size(), 512u);
    EXPECT_EQ(rig.config.copies.patchCode.back(), static_cast<std::uint8_t>(511 * 13 + 5));
}

TEST(PatchCode, WhatIsNoPlainFileIsRefusedAndChangesNothing) {
    // A directory, a FIFO and a missing path are each refused by Btn_PatchCodeClick with a
    // message; both copies stay as they were and nothing is sent. The busy counters are zeroed
    // first, so equal shows and hides mean any indicator the call raised was lowered again.
    test::TempDir dir("gm-patch");
    const std::filesystem::path fifo = dir / "pipe.bin";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path cases[] = {dir.path(), fifo, dir / "missing.bin"};
    for (const std::filesystem::path& path : cases) {
        SessionRig rig(ChipVariant::Chip7721B, image7721B());
        const WorkingCopies before = rig.config.copies;
        rig.sim.busy.shows = rig.sim.busy.hides = 0;
        const PatchFileRead read = Btn_PatchCodeClick(rig.session, path);
        EXPECT_FALSE(read.ok()) << path;
        EXPECT_FALSE(read.message.empty()) << path;
        EXPECT_EQ(rig.config.copies.patchLed, before.patchLed) << path;
        EXPECT_EQ(rig.config.copies.patchCode, before.patchCode) << path;
        EXPECT_TRUE(rig.sim.takeFrames().empty()) << path;
        EXPECT_EQ(rig.sim.busy.shows, rig.sim.busy.hides) << path;
    }
}

// --- the two entry points -----------------------------------------------------------------------

TEST(PatchCode, LoadPatchCodeWritesThenRestartsAndTheReadShowsTheNewChecksum) {
    // The header has every fixed byte wrong and length 0x0123, as in the first header case, so
    // after the restart the checksum read back from the mouse shows as 8E3C. The named write frame
    // must come before the restart frame, and a read frame after it.
    SessionRig rig(ChipVariant::Chip7721B, image7721B());
    test::TempDir dir("gm-patch");
    const std::filesystem::path path =
        writeFile(dir, patchFile({0xFF, 0xFF, 0x01, 0x23, 0xFF, 0xFF}, 784));
    const PatchFileRead read = Btn_PatchCodeClick(rig.session, path);
    ASSERT_TRUE(read.ok());

    const auto frames = rig.sim.takeFrames();
    const auto restart = std::find(frames.begin(), frames.end(), "40 0E 00 00 00 00 00 00");
    ASSERT_NE(restart, frames.end());
    EXPECT_LT(std::find(frames.begin(), frames.end(), "40 07 04 00 03 10 00 00"), restart);
    // Read again after the restart: the program's copy now comes from the mouse.
    EXPECT_NE(std::find(restart, frames.end(), "40 09 00 00 08 00 00 00"), frames.end());
    EXPECT_EQ(patchChecksumText(rig.config.copies.patchLed), "8E3C");
}

// Btn_ProgramClick refuses, sending no frame, when nothing is loaded, after forget, and after the
// mouse is pulled out and discovery notices. Loading alone sends nothing either.
TEST(PatchCode, ProgramNeedsALoadedFileAndAMouseAndOpeningThePageForgetsTheFile) {
    test::TempDir dir("gm-patch");
    const std::filesystem::path path = writeFile(dir, patchFile({4, 0, 1, 0x23, 0, 0x1A}, 784));

    SessionRig rig(ChipVariant::Chip7721B, image7721B());
    PatchCodeUpdate update;
    EXPECT_FALSE(update.Btn_ProgramClick(rig.session)); // nothing loaded
    ASSERT_TRUE(update.Btn_LoadBINClick(path, rig.config).ok());
    EXPECT_TRUE(update.loaded());
    EXPECT_EQ(update.file(), path);
    EXPECT_TRUE(rig.sim.takeFrames().empty()); // loading sends nothing

    update.forget(); // the Update page was opened again
    EXPECT_FALSE(update.Btn_ProgramClick(rig.session));
    EXPECT_TRUE(rig.sim.takeFrames().empty());

    ASSERT_TRUE(update.Btn_LoadBINClick(path, rig.config).ok());
    rig.sim.mouse.pullOut();
    rig.discovery.tick(); // the mouse is gone
    // Drops the frames from the discovery tick so the check below sees only what Btn_ProgramClick
    // sends.
    rig.sim.takeFrames();
    EXPECT_FALSE(update.Btn_ProgramClick(rig.session));
    EXPECT_TRUE(rig.sim.takeFrames().empty());
}

TEST(PatchCode, ProgramWritesTheLoadedBytesEvenAfterAReadReplacedTheCopies) {
    // A read from the mouse replaces the copies after loading, yet programming still sends the
    // file's 784 code bytes and restarts: PatchCodeUpdate writes what it loaded, not the current
    // copies. The view events are cleared first so that the program step's first event can be
    // checked as disable-all.
    test::TempDir dir("gm-patch");
    const std::vector<std::uint8_t> file = patchFile({4, 0, 1, 0x23, 0, 0x1A}, 784);
    const std::filesystem::path path = writeFile(dir, file);
    SessionRig rig(ChipVariant::Chip7721B, image7721B());
    PatchCodeUpdate update;
    ASSERT_TRUE(update.Btn_LoadBINClick(path, rig.config).ok());
    ASSERT_TRUE(rig.discovery.Btn_Read()); // the copies come from the mouse again
    rig.sim.takeFrames();
    rig.view.events.clear();

    EXPECT_TRUE(update.Btn_ProgramClick(rig.session));
    const auto frames = rig.sim.takeFrames();
    EXPECT_EQ(SessionRig::writtenBytes(frames, kCode),
              std::vector<std::uint8_t>(file.begin() + 16, file.end()));
    EXPECT_TRUE(SessionRig::restarted(frames));
    // The pages are covered before anything is written.
    ASSERT_FALSE(rig.view.events.empty());
    EXPECT_EQ(rig.view.events.front(), "disable-all");
}

} // namespace
} // namespace gm
