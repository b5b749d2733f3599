/*
 * Tests ConfirmGun and ImportGunMacroFile against a simulated mouse by comparing every frame sent
 * with frames rebuilt here from the program's copies and from the mouse's memory afterwards. The
 * helpers render frames as uppercase hex text: writeMemoryFrames models a header followed by
 * 7-byte data frames, and chunkedFrames models 3-byte setting writes. GunRig opens the simulated
 * mouse, reads its memory into a MouseConfig and extracts the sections, then discards the start-up
 * frames so that each test sees only its own traffic. expectedConfirmFrames lists the whole
 * Confirm in order, and sentOnly drops the logged answers before the comparison.
 */
#include "operations/FireMacroWrites.h"

#include "config/BuiltInImages.h"
#include "config/MouseConfig.h"
#include "config/SectionChecksum.h"
#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"
#include "files/AtomicFile.h"
#include "operations/SessionRig.h"
#include "support/SimRig.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Frames = std::vector<std::string>;

// Each byte becomes two hex digits, high nibble first, with single spaces between bytes, so {0x40,
// 0xA3} gives "40 A3". An empty list gives an empty string.
std::string hexLine(std::initializer_list<std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string line;
    for (const std::uint8_t b : bytes) {
        if (!line.empty())
            line += ' ';
        line += kHex[b >> 4];
        line += kHex[b & 0x0F];
    }
    return line;
}

// hi and lo split a value into the two big-endian bytes of an address or length field, and any
// bits above 16 are lost. For example, 484 = 0x01E4 gives hi 0x01 and lo 0xE4.
std::uint8_t hi(std::size_t value) {
    return static_cast<std::uint8_t>(value >> 8);
}
std::uint8_t lo(std::size_t value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

// WriteMemory on the wire: 40 07 addr len, then 7-byte data frames; a short last frame carries
// the previous frame's bytes after its own (0xFF before any), the mouse taking only the length.
Frames writeMemoryFrames(std::size_t address, const Bytes& bytes) {
    // The header carries the address and the length, each as two big-endian bytes, followed by two
    // zero bytes. For address 192 with 147 bytes it reads "40 07 00 C0 00 93 00 00".
    Frames frames{hexLine(
        {0x40, 0x07, hi(address), lo(address), hi(bytes.size()), lo(bytes.size()), 0x00, 0x00})};
    // The staging array is filled with 0xFF once and is never cleared between chunks. A short last
    // chunk therefore keeps the earlier frame's trailing bytes. With 12 bytes, the second frame
    // holds bytes 7 to 11 and then bytes 5 and 6 again.
    std::array<std::uint8_t, 7> staging{};
    staging.fill(0xFF);
    // One data frame is built per started 7 bytes: 147 bytes give 21 frames and 12 bytes give 2.
    // With no bytes, only the header is returned.
    for (std::size_t at = 0; at < bytes.size(); at += staging.size()) {
        for (std::size_t i = 0; i < staging.size() && at + i < bytes.size(); ++i)
            staging[i] = bytes[at + i];
        frames.push_back(hexLine({0x41, staging[0], staging[1], staging[2], staging[3], staging[4],
                                  staging[5], staging[6]}));
    }
    return frames;
}

// 3-byte WriteSetting frames back to back, with the same carried staging.
Frames chunkedFrames(std::size_t start, const Bytes& bytes) {
    // Each frame writes up to three bytes at start + at. The high address byte is fixed at 0x00,
    // so this model only fits addresses below 256. The last field is the count of valid bytes. For
    // 28 bytes from 164, nine frames carry 3 bytes and the tenth carries 1 byte at 191.
    Frames frames;
    std::array<std::uint8_t, 3> staging{};
    staging.fill(0xFF);
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        for (std::size_t i = 0; i < count; ++i)
            staging[i] = bytes[at + i];
        frames.push_back(hexLine({0x40, 0x05, 0x00, lo(start + at), staging[0], staging[1],
                                  staging[2], static_cast<std::uint8_t>(count)}));
    }
    return frames;
}

void append(Frames& to, const Frames& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Copies count bytes starting at offset, so offset + count must lie within the image.
Bytes memoryBytes(const ConfigImage& memory, std::size_t offset, std::size_t count) {
    return {memory.begin() + static_cast<long>(offset),
            memory.begin() + static_cast<long>(offset + count)};
}

// A mouse of either chip whose configuration the program has read.
struct GunRig {
    // Any chip other than Chip7721B gets the 7723B identity. The image is taken from the mouse's
    // memory before ExtractSections runs, so the copies match the mouse. takeFrames then clears
    // the open and read traffic.
    explicit GunRig(ChipVariant chip, const ConfigImage& image)
        : sim(chip == ChipVariant::Chip7721B ? SimulatedMouse::kChipIdentity7721B
                                             : SimulatedMouse::kChipIdentity7723B,
              image) {
        EXPECT_TRUE(sim.open());
        config.identify(chip);
        config.image = sim.mouse.memory();
        (void)ExtractSections(config);
        fillFunctionCodeTable(config);
        sim.takeFrames();
    }
    test::SimRig sim;
    MouseConfig config;
    // Passed to ConfirmGun by reference. When a test sets it to true, the call stores its changes
    // but sends no frames.
    bool bulkTransfer = false;
};

ConfigImage builtIn(ChipVariant chip) {
    // Built-in image 1 for the chip, or a default ConfigImage if loading gives nothing.
    return loadBuiltInImage(chip, 1).value_or(ConfigImage{});
}

// The whole Confirm on the wire, from the state the program holds after the call.
Frames expectedConfirmFrames(const MouseConfig& config, const ConfigImage& mouseAfter) {
    Frames frames;
    // The ten colours go out as three-byte writes at 57, 60, … up to 84, each with a count of 3,
    // taken from the program's vendor copy.
    for (std::size_t n = 0; n < 10; ++n) {
        const std::size_t at = 57 + 3 * n;
        frames.push_back(
            hexLine({0x40, 0x05, 0x00, lo(at), config.copies.vendor[at],
                     config.copies.vendor[at + 1], config.copies.vendor[at + 2], 0x03}));
    }
    // One vendor checksum after the ten colours.
    frames.push_back(
        hexLine({0x40, 0x05, 0x00, 0xA3, config.copies.vendor[163], 0x00, 0x00, 0x01}));
    append(frames, chunkedFrames(164, Bytes(config.copies.user.begin(), config.copies.user.end())));
    // The 147 profile bytes at 192 and the 12 fire-key bytes at 484 are compared with the mouse's
    // memory after the call, not with the program's copies.
    append(frames, writeMemoryFrames(192, memoryBytes(mouseAfter, 192, 147)));
    append(frames, writeMemoryFrames(484, memoryBytes(mouseAfter, 484, 12)));
    const Region area = config.table.fireMacroArea;
    append(frames, writeMemoryFrames(area.offset, config.copies.fireArea));
    // This reads 0x1C = 28 bytes at 0xA4 = 164. Then the byte at 164 is written as 0x0F, and
    // afterwards as the value the mouse finally holds.
    frames.push_back("40 06 00 A4 00 1C 00 00");
    // The four answers of the read-back are logged with a '<'.
    frames.push_back("40 05 00 A4 0F 00 00 01");
    frames.push_back(hexLine({0x40, 0x05, 0x00, 0xA4, mouseAfter[164], 0x00, 0x00, 0x01}));
    return frames;
}

// Keeps only the frames that do not start with '<'. The frames must not be empty strings, because
// front() is called on each.
Frames sentOnly(const Frames& frames) {
    Frames sent;
    for (const std::string& frame : frames) {
        if (frame.front() != '<')
            sent.push_back(frame);
    }
    return sent;
}

TEST(ConfirmGun, SendsColoursUserSectionProfilesFireBlockAreaAndTheReloadPairInOrder) {
    // The same edits and the same expected order must hold for both chips.
    for (const ChipVariant chip : {ChipVariant::Chip7721B, ChipVariant::Chip7723B}) {
        SCOPED_TRACE(std::string(chipModelName(chip)));
        GunRig rig(chip, builtIn(chip));
        // Edits the page made in the program's copy: a patched record, an offset, a colour.
        rig.config.copies.fireMacros[1][0] = 0xFD;
        rig.config.copies.fireMacros[1][1] = 0x05;
        storeField(rig.config.copies.user, user::kXOffset[1], 0xF6);
        storeField(rig.config.copies.vendor, vendor::kCol[1], ColourTriple{1, 2, 3});

        // The outcome's slot 15 is profile 2, key 3, which is also how mainPageTarget maps it in
        // the key-assignment tests.
        const GunConfirmOutcome outcome =
            ConfirmGun(rig.sim.link, rig.config, rig.bulkTransfer, {{2, false, 2, 3, 0}, 2, 3});
        EXPECT_EQ(outcome.code, "0B010100");
        EXPECT_EQ(outcome.slot, 15);
        EXPECT_TRUE(outcome.sent);

        const ConfigImage memory = rig.sim.mouse.memory();
        EXPECT_EQ(sentOnly(rig.sim.takeFrames()), expectedConfirmFrames(rig.config, memory));
        // Profile 2's section starts at 192 + 49 = 241. Key 3's four-byte code sits 8 bytes into
        // it, at 249.
        EXPECT_EQ(memoryBytes(memory, 192 + 49 + 8, 4), (Bytes{0x0B, 0x01, 0x01, 0x00}));
        const Region area = rig.config.table.fireMacroArea;
        // The area start, plus the offset where records begin, plus one record length gives record
        // index 1, which holds the patched 0xFD 0x05.
        const std::size_t record1 = area.offset + rig.config.table.fireMacroRecordsStart +
                                    rig.config.table.fireMacroRecordLength;
        EXPECT_EQ(memoryBytes(memory, record1, 2), (Bytes{0xFD, 0x05}));
        EXPECT_EQ(memory[172], 0xF6); // X offset of record 1
        // Colour 1 is the second triple, at 57 + 3 = 60.
        EXPECT_EQ(memoryBytes(memory, 60, 3), (Bytes{1, 2, 3}));
        // Both checksums must have been renewed after the edits: the user section at 164 (28
        // bytes) and the vendor section at 0 (164 bytes).
        EXPECT_TRUE(hasValidChecksum(std::span(memory).subspan(164, 28)));
        EXPECT_TRUE(hasValidChecksum(std::span(memory).subspan(0, 164)));
    }
}

TEST(ConfirmGun, WritesTheFireKeyBlockAndTheNameFieldsExactlyAsRead) {
    ConfigImage image = builtIn(ChipVariant::Chip7723B);
    // Name fields and a fire-key block no default would give.
    for (std::size_t i = 0; i < 160; ++i)
        image[1536 + i] = static_cast<std::uint8_t>(0xFF - i);
    const Bytes fireBlock{0x12, 0x34, 0x02, 0x00, 0x50, 0x04, 0x01, 0x00, 0x0E, 0x10, 0x00, 0xE0};
    std::copy(fireBlock.begin(), fireBlock.end(), image.begin() + 484);
    const ConfigImage before = image;

    GunRig rig(ChipVariant::Chip7723B, image);
    (void)ConfirmGun(rig.sim.link, rig.config, rig.bulkTransfer, {{7, true, 2, 3, 0x08}, 2, 1});
    const ConfigImage memory = rig.sim.mouse.memory();
    EXPECT_EQ(memoryBytes(memory, 1536, 160), memoryBytes(before, 1536, 160));
    EXPECT_EQ(memoryBytes(memory, 484, 12), fireBlock);
    // The records and the bytes after them come back as read.
    EXPECT_EQ(memoryBytes(memory, 1696, 320), memoryBytes(before, 1696, 320));
    EXPECT_EQ(memoryBytes(memory, 241, 4), (Bytes{0x0B, 0x17, 0x03, 0x08})); // slot 13
}

TEST(ConfirmGun, StoresOnlyForTheProfileTwoPageAndSendsNothingDuringATransfer) {
    struct Case {
        const char* what;
        int profile;
        int key;
        bool bulk;
        std::optional<int> slot;
        bool framesSent;
    };
    // For profile 2, the stored slot is 12 + key, so key 12 gives 24 and key 4 gives 16. Profile 1
    // and key 0 store no slot. The bulk case stores its slot but sends nothing.
    const Case cases[] = {
        {"profile 2", 2, 12, false, 24, true},
        {"profile 1 behind the page", 1, 3, false, std::nullopt, true},
        {"no key", 2, 0, false, std::nullopt, true},
        {"during a load", 2, 4, true, 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GunRig rig(ChipVariant::Chip7721B, builtIn(ChipVariant::Chip7721B));
        rig.bulkTransfer = c.bulk;
        // This snapshot lets the loop below check that only the chosen slot changed.
        const FunctionCodeTable codesBefore = rig.config.functionCodes;
        rig.config.copies.fireMacros[9][0] = 0x77;
        const GunConfirmOutcome outcome = ConfirmGun(rig.sim.link, rig.config, rig.bulkTransfer,
                                                     {{6, false, 2, 3, 0x00}, c.profile, c.key});
        EXPECT_EQ(outcome.code, "0B050200");
        EXPECT_EQ(outcome.slot, c.slot);
        EXPECT_EQ(outcome.sent, c.framesSent);
        EXPECT_EQ(!rig.sim.takeFrames().empty(), c.framesSent);
        for (int slot = 1; slot <= 45; ++slot) {
            const auto i = static_cast<std::size_t>(slot - 1);
            // With no slot chosen, slot == c.slot is never true, so every code must equal its
            // snapshot.
            const std::string expected = slot == c.slot ? "0B050200" : codesBefore[i];
            EXPECT_EQ(rig.config.functionCodes[i], expected) << slot;
        }
        // The program's area is rebuilt either way, so the next write carries the edit.
        EXPECT_EQ(rig.config.copies.fireArea[9 * 24], 0x77);
    }
}

TEST(ImportGunMacroFile, FillsTheScriptsAndWritesTheAreaOnce) {
    test::TempDir dir("gm-gun-import");
    // The file holds 240 bytes, 0 to 239, which is ten 24-byte records.
    Bytes file(240);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(i);
    ASSERT_EQ(writeFileAtomically(dir.path() / "guns.bin", file), "");

    for (const ChipVariant chip : {ChipVariant::Chip7721B, ChipVariant::Chip7723B}) {
        SCOPED_TRACE(std::string(chipModelName(chip)));
        const ConfigImage before = builtIn(chip);
        GunRig rig(chip, before);
        const GunMacroImport import =
            ImportGunMacroFile(rig.sim.link, rig.config, dir.path() / "guns.bin");
        ASSERT_TRUE(import.ok());
        EXPECT_TRUE(import.sent);
        EXPECT_EQ(import.bytesTaken, 240u);
        const Region area = rig.config.table.fireMacroArea;
        // The import sends exactly one WriteMemory, covering the program's whole rebuilt fire
        // area.
        EXPECT_EQ(rig.sim.takeFrames(), writeMemoryFrames(area.offset, rig.config.copies.fireArea));
        const ConfigImage memory = rig.sim.mouse.memory();
        const std::size_t length = rig.config.table.fireMacroRecordLength;
        // Record r at records start + r * length receives file bytes 24r to 24r + 23. For example,
        // record 2 gets 48 to 71.
        for (std::size_t r = 0; r < 10; ++r) {
            const std::size_t at =
                area.offset + rig.config.table.fireMacroRecordsStart + r * length;
            EXPECT_EQ(memoryBytes(memory, at, 24),
                      Bytes(file.begin() + static_cast<long>(24 * r),
                            file.begin() + static_cast<long>(24 * r + 24)));
            // A 7723B record keeps its last 8 bytes.
            EXPECT_EQ(memoryBytes(memory, at + 24, length - 24),
                      memoryBytes(before, at + 24, length - 24));
        }
        if (chip == ChipVariant::Chip7723B) {
            EXPECT_EQ(memoryBytes(memory, 1536, 160), memoryBytes(before, 1536, 160));
        }
    }
}

TEST(ImportGunMacroFile, AnUnreadableFileChangesAndSendsNothing) {
    GunRig rig(ChipVariant::Chip7721B, builtIn(ChipVariant::Chip7721B));
    const auto records = rig.config.copies.fireMacros;
    const GunMacroImport import =
        ImportGunMacroFile(rig.sim.link, rig.config, "/nonexistent/gm-gun/none.bin");
    EXPECT_FALSE(import.ok());
    EXPECT_FALSE(import.sent);
    EXPECT_TRUE(rig.sim.takeFrames().empty());
    EXPECT_EQ(rig.config.copies.fireMacros, records);
}

TEST(ImportGunMacroFile, TheEngineerButtonRunsItUnderTheBusyPopupAndLeavesTheSlowPollOn) {
    test::TempDir dir("gm-gun-import");
    const Bytes file(240, 0x5A);
    ASSERT_EQ(writeFileAtomically(dir.path() / "guns.bin", file), "");
    test::SessionRig rig(ChipVariant::Chip7721B, builtIn(ChipVariant::Chip7721B));
    const int shows = rig.sim.busy.shows;
    const int hides = rig.sim.busy.hides;
    // The click goes through SessionRig's session, so the busy popup and the discovery timers can
    // be checked.
    const GunMacroImport import = Btn_ImportGunMacroClick(rig.session, dir.path() / "guns.bin");
    ASSERT_TRUE(import.ok());
    EXPECT_TRUE(import.sent);
    EXPECT_GT(rig.sim.busy.shows, shows);
    EXPECT_EQ(rig.sim.busy.hides, hides + 1); // shown for the transfer, hidden once at its end
    EXPECT_FALSE(rig.discovery.fastTimerEnabled());
    EXPECT_TRUE(rig.discovery.slowTimerEnabled());
    // The 240 file bytes must appear both in the frames written at 1808 and in the mouse's memory
    // at 1808.
    EXPECT_EQ(test::SessionRig::writtenBytes(rig.sim.takeFrames(), 1808), file);
    EXPECT_EQ(rig.memoryBytes(1808, 240), file);

    // Without a mouse nothing is read, nothing is sent.
    rig.sim.link.forget();
    const auto records = rig.config.copies.fireMacros;
    EXPECT_FALSE(Btn_ImportGunMacroClick(rig.session, dir.path() / "guns.bin").sent);
    EXPECT_EQ(rig.config.copies.fireMacros, records);
}

} // namespace
} // namespace gm
