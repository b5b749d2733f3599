/*
 * Checks moving device macros between the program and a simulated mouse: the 512-byte macro block
 * at image bytes 496-1007, adding and deleting macros together with the key function codes that
 * point at them, importing a block, and the block file. TransferFixture reads the mouse's memory
 * into a MouseConfig, splits it into sections, fills the function-code table and loads the macro
 * directory, then drops the read's frames. A macro's start address is 512 plus the block offset of
 * its 16-byte name, and a device macro code is 10, the two address bytes, then 00.
 */
#include "operations/DeviceMacroTransfer.h"

#include "config/FunctionCode.h"
#include "config/FunctionCodeName.h"
#include "config/MouseConfig.h"
#include "config/SectionChecksum.h"
#include "macros/DeviceMacroFile.h"
#include "support/SimRig.h"
#include "support/TempDir.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace gm {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Frames = std::vector<std::string>;

// A script of length bytes: 0xA1 repeated, then the 0x00 that ends it; length 4 is three 0xA1 and
// the terminator.
Bytes buttonScript(std::size_t length) {
    Bytes script(length - 1, 0xA1);
    script.push_back(0x00);
    return script;
}

// Hex text of one byte in scriptTrace's format, as the expected frames use it.
std::string hexByte(std::uint8_t byte) {
    return scriptTrace(std::span(&byte, 1));
}

// The frames of one WriteMemory of a 256-byte half, as the mouse sees them: 36 full data
// frames, then four new bytes followed by the previous frame's last three.
Frames halfFrames(const char* command, std::span<const std::uint8_t> half) {
    Frames frames{command};
    // Starts 0, 7, ..., 252 give 37 data frames; the last reads indexes 252-258, and 256-258 map
    // back to 249-251, so it carries bytes 252-255 then 249-251.
    for (std::size_t start = 0; start < 256; start += 7) {
        std::string frame = "41";
        for (std::size_t i = start; i < start + 7; ++i)
            frame += " " + hexByte(half[i < 256 ? i : i - 7]);
        frames.push_back(frame);
    }
    return frames;
}

Frames blockFrames(const Macro7790Block& block) {
    // The command's address bytes are 01 F0 (496) for the first half and 02 F0 (752) for the
    // second, each with length 01 00 (256).
    Frames frames = halfFrames("40 07 01 F0 01 00 00 00", std::span(block).first(256));
    const Frames second = halfFrames("40 07 02 F0 01 00 00 00", std::span(block).subspan(256));
    frames.insert(frames.end(), second.begin(), second.end());
    return frames;
}

Bytes memoryBytes(const test::SimRig& rig, std::size_t from, std::size_t count) {
    const ConfigImage memory = rig.mouse.memory();
    return Bytes(memory.begin() + static_cast<long>(from),
                 memory.begin() + static_cast<long>(from + count));
}

// A mouse with its configuration read into the program.
struct TransferFixture : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(rig.open());
        config.identify(ChipVariant::Chip7721B);
        config.image = rig.mouse.memory();
        ExtractSections(config);
        fillFunctionCodeTable(config);
        LoadMacroDirectory(config, directory);
        rig.takeFrames();
    }
    void add(const char* name, std::size_t scriptLength) {
        ASSERT_EQ(AddMacroToMouse(config, directory, MacroNameStrToUnicode(name),
                                  buttonScript(scriptLength), rig.link),
                  AddMacroResult::Added);
    }

    test::SimRig rig;
    MouseConfig config;
    DeviceMacroDirectory directory;
};

TEST_F(TransferFixture, BlockGoesOutInTwoHalves) {
    Macro7790Block block;
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i * 13 + 1);
    ASSERT_TRUE(WriteMacroBlock(rig.link, block));
    EXPECT_EQ(rig.takeFrames(), blockFrames(block));
    EXPECT_EQ(memoryBytes(rig, 496, 512), Bytes(block.begin(), block.end()));
}

// Adding one macro writes the three 49-byte profiles at 192 first (the 40 07 00 C0 00 93 command,
// 0x93 = 147 bytes, plus 21 frames of 7) and then the block in two halves of 38 frames each.
TEST_F(TransferFixture, AddStoresProfilesThenTheBlock) {
    add("Macro1", 4);
    const Frames frames = rig.takeFrames();
    ASSERT_EQ(frames.size(), 22u + 2 * 38u);
    EXPECT_EQ(frames[0], "40 07 00 C0 00 93 00 00");
    EXPECT_EQ(Frames(frames.begin() + 22, frames.end()), blockFrames(config.copies.macro7790));

    EXPECT_EQ(memoryBytes(rig, 496, 512),
              Bytes(config.copies.macro7790.begin(), config.copies.macro7790.end()));
    EXPECT_TRUE(std::equal(config.copies.macro7790.begin(), config.copies.macro7790.end(),
                           config.image.begin() + 496));
    for (std::size_t p = 0; p < 3; ++p)
        EXPECT_TRUE(hasValidChecksum(memoryBytes(rig, 192 + 49 * p, 49)));
}

// Deleting A moves B and C: keys that played them follow, keys that played A lose their
// function, and every other code stays as it was.
TEST_F(TransferFixture, DeleteRepointsOnlyTheKeysOfMovedMacros) {
    // Each macro takes 16 name bytes plus its script: A is 16 + 4 = 20 bytes at 512, so B starts
    // at 532 and, with 30 bytes, C at 562. Deleting A shifts B to 512 and C to 542 (0x021E).
    add("A", 4);  // 512 = 0x0200, length 20
    add("B", 14); // 532 = 0x0214, length 30
    add("C", 9);  // 562 = 0x0232, length 25
    struct Key {
        int slot;
        const char* before;
        const char* after;
    };
    const Key keys[] = {
        {2, "10021400", "10020000"},  // profile 1 plays B
        {3, "10020000", "00000000"},  // profile 1 plays A
        {14, "10023200", "10021E00"}, // profile 2 plays C
        {26, "10021400", "10020000"}, // profile 3 plays B
        {38, "10023200", "10021E00"}, // combo key 2 plays C
        {27, "100710FF", "100710FF"}, // the fire-macro key is no device macro
        {28, "10021401", "10021401"}, // b3 not 00: not a device macro code
        {29, "10030000", "10030000"}, // no macro starts there
        {15, "02010400", "02010400"},
    };
    for (const Key& key : keys)
        ASSERT_TRUE(StoreFunctionCode(config, key.slot, key.before));
    rig.takeFrames();

    const DeleteMacroReport report =
        DeleteMacroFromMouse(config, directory, 0, rig.link, /*sendToMouse=*/true);
    ASSERT_TRUE(report.deleted);
    EXPECT_TRUE(report.sent);
    // Changed slots are the keys repointed to a moved macro plus slot 3, whose code for A becomes
    // 00000000; codes that are not device macro codes or point where no macro starts stay out.
    EXPECT_EQ(report.keys.changedSlots, (std::vector<int>{2, 3, 14, 26, 38}));

    NamingContext naming;
    naming.macros = directory.listings();
    for (const Key& key : keys) {
        SCOPED_TRACE(key.slot);
        // Slot numbers count from 1, so slot n is functionCodes[n - 1]; each code must match in
        // the table, in the image copy and in the mouse.
        const auto index = static_cast<std::size_t>(key.slot - 1);
        EXPECT_EQ(config.functionCodes[index], key.after);
        const auto offset = *functionCodeSlotOffset(key.slot);
        EXPECT_EQ(scriptTrace(std::span(config.image).subspan(offset, 4)), key.after);
        EXPECT_EQ(scriptTrace(memoryBytes(rig, offset, 4)), key.after); // in the mouse too
    }
    EXPECT_EQ(FunctionCodeName(config.functionCodes[1], naming).name, "B");
    EXPECT_EQ(FunctionCodeName(config.functionCodes[13], naming).name, "C");
    EXPECT_TRUE(hasValidChecksum(config.copies.vendor));
    // The vendor checksum byte at 163 must be carried into the whole image as well as the vendor
    // copy.
    EXPECT_EQ(config.image[163], config.copies.vendor[163]);

    const Frames frames = rig.takeFrames();
    ASSERT_FALSE(frames.empty());
    // Key codes go out before the profiles and the block, starting with combo key 2.
    EXPECT_EQ(frames[0], "40 05 01 83 10 02 1E 00"); // combo key 2 at image offset 131
    const auto profiles = std::find(frames.begin(), frames.end(), "40 07 00 C0 00 93 00 00");
    const auto block = std::find(frames.begin(), frames.end(), "40 07 01 F0 01 00 00 00");
    ASSERT_NE(profiles, frames.end());
    ASSERT_NE(block, frames.end());
    EXPECT_LT(profiles, block);
    EXPECT_EQ(Frames(block, frames.end()), blockFrames(config.copies.macro7790));
    EXPECT_EQ(memoryBytes(rig, 496, 512),
              Bytes(config.copies.macro7790.begin(), config.copies.macro7790.end()));
}

// Adding A, P and B (B with a repeated block of its own), deleting A, reading the mouse again and
// deleting P. The first delete puts B's repeat end on block offset 255, right before a wait: it
// is B's own byte and stays with B wherever B goes, in the program and in the mouse.
TEST_F(TransferFixture, RepeatEndOnOffset255StaysWithItsMacro) {
    const Bytes a = {0xA1, 0x21, 0x00};
    Bytes p(218, 0x21);
    p.push_back(0x00);
    const Bytes b = {0xFD, 0x03, 0xA1, 0x21, 0xFC, 0xFE, 0x00, 0x0A, 0x82, 0x04, 0x02, 0x04, 0x00};
    for (const auto& [name, script] : {std::pair{"A", a}, std::pair{"P", p}, std::pair{"B", b}})
        ASSERT_EQ(AddMacroToMouse(config, directory, MacroNameStrToUnicode(name), script, rig.link),
                  AddMacroResult::Added);
    Macro7790Block golden{};
    auto put = [&golden](std::size_t at, const Bytes& bytes) {
        std::copy(bytes.begin(), bytes.end(), golden.begin() + static_cast<long>(at));
    };
    auto putName = [&put](std::size_t at, const char* name) {
        const MacroNameBytes bytes = MacroNameStrToUnicode(name);
        put(at, Bytes(bytes.begin(), bytes.end()));
    };
    // Before any delete: A's name at 0 and script at 16, P's name at 19 and script at 35 (219
    // bytes, to 253), B's name at 254 and script at 270. Deleting A's 19 bytes moves B's name to
    // 235 and script to 251, so b[4] = 0xFC sits at 255, the last byte of the first half.
    putName(0, "A"), put(16, a), putName(19, "P"), put(35, p), putName(254, "B"), put(270, b);
    ASSERT_EQ(memoryBytes(rig, 496, 512), Bytes(golden.begin(), golden.end()));
    // 0x02FE = 766 = 512 + 254, B's name; after the delete the code becomes 0x02EB = 747.
    ASSERT_TRUE(StoreFunctionCode(config, 2, "1002FE00")); // B at 766

    ASSERT_TRUE(DeleteMacroFromMouse(config, directory, 0, rig.link, true).sent);
    golden.fill(0);
    putName(0, "P"), put(16, p), putName(235, "B"), put(251, b); // the FC lands on 255
    EXPECT_EQ(memoryBytes(rig, 496, 512), Bytes(golden.begin(), golden.end()));
    EXPECT_EQ(config.functionCodes[1], "1002EB00"); // B at 747

    // Read the mouse again, as after a whole-image read: nothing moves.
    config.image = rig.mouse.memory();
    ExtractSections(config);
    fillFunctionCodeTable(config);
    LoadMacroDirectory(config, directory);
    EXPECT_EQ(config.copies.macro7790, golden);
    ASSERT_EQ(directory.count(), 2u);
    EXPECT_EQ(directory.entries()[1].startAddress, 747);
    EXPECT_EQ(directory.entries()[1].script, b);

    // Deleting P's 235 bytes (16 + 219) brings B to offset 0, so its code points at 512.
    ASSERT_TRUE(DeleteMacroFromMouse(config, directory, 0, rig.link, true).sent);
    golden.fill(0);
    putName(0, "B"), put(16, b);
    EXPECT_EQ(memoryBytes(rig, 496, 512), Bytes(golden.begin(), golden.end()));
    EXPECT_EQ(config.copies.macro7790, golden);
    EXPECT_EQ(config.functionCodes[1], "10020000"); // B at 512
}

// With sendToMouse false the program's codes still change, slot 5 moving from B at 532 to 512, but
// no frame goes out and the mouse memory stays as it was.
TEST_F(TransferFixture, DeleteWithoutSendingChangesOnlyTheProgramsCopy) {
    add("A", 4);
    add("B", 4);
    ASSERT_TRUE(StoreFunctionCode(config, 5, "10021400")); // B at 532
    rig.takeFrames();
    const ConfigImage before = rig.mouse.memory();
    const DeleteMacroReport report = DeleteMacroFromMouse(config, directory, 0, rig.link, false);
    EXPECT_EQ(report.keys.changedSlots, std::vector<int>{5});
    EXPECT_FALSE(report.sent);
    EXPECT_EQ(config.functionCodes[4], "10020000");
    EXPECT_TRUE(rig.takeFrames().empty());
    EXPECT_EQ(rig.mouse.memory(), before);
}

// The imported block is rebuilt from its directory before being written: byte 100, behind the one
// 18-byte macro, is zeroed, the mouse gets the rebuilt block, and function codes stay as they
// were, even slot 2's code at 532 where no macro now starts.
TEST_F(TransferFixture, ImportReadsTheBlockAndWritesItWithoutTouchingKeys) {
    ASSERT_TRUE(StoreFunctionCode(config, 2, "10021400"));
    const FunctionCodeTable codes = config.functionCodes;
    Macro7790Block imported{};
    const MacroNameBytes name = MacroNameStrToUnicode("宏");
    std::copy(name.begin(), name.end(), imported.begin());
    imported[16] = 0xA1;
    imported[17] = 0x00;
    imported[100] = 0x55; // behind the directory: dropped by the rebuild
    ASSERT_TRUE(ImportMacroBlockToMouse(config, directory, imported, rig.link));

    ASSERT_EQ(directory.RefreshMacroName7790(), std::vector<std::string>{"宏"});
    // The expected block is the imported one with byte 100 cleared, for both the working copy and
    // the frames sent.
    imported[100] = 0x00;
    EXPECT_EQ(config.copies.macro7790, imported);
    EXPECT_EQ(rig.takeFrames(), blockFrames(imported));
    EXPECT_EQ(config.functionCodes, codes);
}

// Export writes exactly 512 bytes that read back unchanged; a missing file and a folder both give
// Unreadable, and a failed export returns a non-empty message.
TEST(DeviceMacroFile, ExportsABlockAndImportsTheFirst512Bytes) {
    test::TempDir folder;
    Macro7790Block block;
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<std::uint8_t>(i ^ 0x5A);
    const auto path = folder / "macros.bin";
    ASSERT_EQ(ExportMacroBlock(path, block), "");
    EXPECT_EQ(std::filesystem::file_size(path), 512u);
    const MacroBlockFile read = ImportMacroBlock(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.block, block);

    // A file of 512 bytes or more gives its first 512; a shorter one is refused and says so.
    struct Case {
        std::size_t size;
        MacroBlockFileError error;
        const char* detail;
    };
    const Case cases[] = {
        {513, MacroBlockFileError::None, ""},
        {2048, MacroBlockFileError::None, ""},
        {511, MacroBlockFileError::TooShort, "too short for a macro block (511 of 512 bytes)"},
        {1, MacroBlockFileError::TooShort, "too short for a macro block (1 of 512 bytes)"},
        {0, MacroBlockFileError::TooShort, "too short for a macro block (0 of 512 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const auto other = folder / ("size" + std::to_string(c.size));
        std::string bytes(c.size, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i * 7 + 1);
        std::ofstream(other, std::ios::binary) << bytes;
        const MacroBlockFile imported = ImportMacroBlock(other);
        EXPECT_EQ(imported.error, c.error);
        if (imported.ok()) {
            EXPECT_TRUE(std::equal(imported.block.begin(), imported.block.end(), bytes.begin(),
                                   [](std::uint8_t a, char b) { return a == std::uint8_t(b); }));
        } else {
            // A refused file's detail is its path, a colon and the reason with the byte count
            // found.
            EXPECT_EQ(imported.detail, other.string() + ": " + c.detail);
        }
    }
    EXPECT_EQ(ImportMacroBlock(folder / "missing.bin").error, MacroBlockFileError::Unreadable);
    EXPECT_EQ(ImportMacroBlock(folder.path()).error, MacroBlockFileError::Unreadable); // a folder
    EXPECT_EQ(ExportMacroBlock(folder / "no-folder" / "x.bin", block).empty(), false);
}

} // namespace
} // namespace gm
