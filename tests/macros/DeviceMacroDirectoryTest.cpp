#include "macros/DeviceMacroDirectory.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <vector>

namespace gm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A script of `length` bytes: one-byte button events, then the end byte.
Bytes buttonScript(std::size_t length) {
    Bytes script(length - 1);
    for (std::size_t i = 0; i < script.size(); ++i)
        script[i] = i % 2 ? 0x21 : 0xA1;
    script.push_back(0x00);
    return script;
}

Bytes withTail(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

Bytes blockBytes(const Macro7790Block& block, std::size_t from, std::size_t count) {
    return Bytes(block.begin() + static_cast<long>(from),
                 block.begin() + static_cast<long>(from + count));
}

// A directory with a block of its own, filled through addMacro.
struct DirectoryFixture : ::testing::Test {
    void add(const std::string& name, const Bytes& script) {
        ASSERT_EQ(directory.addMacro(MacroNameStrToUnicode(name), script, block),
                  AddMacroResult::Added)
            << name;
    }
    // The same block read by a fresh directory.
    DeviceMacroDirectory reread(Macro7790Block& copy) const {
        copy = block;
        DeviceMacroDirectory fresh;
        fresh.ReadAndRefreshMacro7790(copy);
        return fresh;
    }

    DeviceMacroDirectory directory;
    Macro7790Block block{};
};

TEST_F(DirectoryFixture, EntriesFollowEachOtherFromOffsetZero) {
    add("Macro1", buttonScript(4));  // length 20
    add("Macro2", buttonScript(14)); // length 30
    ASSERT_EQ(directory.count(), 2u);
    EXPECT_EQ(directory.entries()[0].startAddress, 512);
    EXPECT_EQ(directory.entries()[1].startAddress, 532);
    EXPECT_EQ(directory.entries()[0].length, 20);
    EXPECT_EQ(directory.entries()[1].length, 30);
    EXPECT_EQ(directory.CheckMacroLen7790(), 50u);

    const MacroNameBytes name1 = MacroNameStrToUnicode("Macro1");
    const MacroNameBytes name2 = MacroNameStrToUnicode("Macro2");
    EXPECT_EQ(blockBytes(block, 0, 16), Bytes(name1.begin(), name1.end()));
    EXPECT_EQ(blockBytes(block, 16, 4), buttonScript(4));
    EXPECT_EQ(blockBytes(block, 20, 16), Bytes(name2.begin(), name2.end()));
    EXPECT_EQ(blockBytes(block, 36, 14), buttonScript(14));
    EXPECT_EQ(blockBytes(block, 50, 462), Bytes(462, 0x00));

    EXPECT_EQ(directory.RefreshMacroName7790(), (std::vector<std::string>{"Macro1", "Macro2"}));
    const auto listings = directory.listings();
    EXPECT_TRUE(listings[1].present);
    EXPECT_EQ(listings[1].startAddress, 532);
    EXPECT_EQ(listings[1].name, "Macro2");
    EXPECT_FALSE(listings[2].present);

    Macro7790Block copy;
    const DeviceMacroDirectory fresh = reread(copy);
    EXPECT_EQ(copy, block);
    EXPECT_EQ(fresh.CheckMacroLen7790(), 50u);
}

// Entry B's script starts at block offset 232; the event under test starts at offset 255, or
// one byte earlier so that its operand lies there.
TEST_F(DirectoryFixture, EventsOfTwoOrThreeBytesNeverStartAtOffset255) {
    struct Case {
        const char* what;
        Bytes event; // preceded by one-byte events up to offset 255 - lead
        std::size_t lead;
        bool filler;
    };
    const Case cases[] = {
        {"wait", {0xFE, 0x00, 0x32}, 0, true},
        {"modifier press", {0x81, 0x01}, 0, true},
        {"key release", {0x02, 0x04}, 0, true},
        {"move", {0x04, 0x01, 0x02}, 0, true},
        {"repeat start", {0xFD, 0x02}, 0, true},
        {"one-byte event", {0xA1}, 0, false},
        {"end byte", {}, 0, false},
        // Only where an event starts: a wait byte as an operand stays where it is.
        {"operand FE at 255", {0x04, 0xFE, 0x01}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        directory = DeviceMacroDirectory();
        block.fill(0);
        add("A", buttonScript(200)); // name 0-15, script 16-215
        // B: name 216-231, script from 232; 23 one-byte events reach offset 255.
        Bytes b = buttonScript(24 - c.lead);
        b.pop_back();
        b = withTail(withTail(b, c.event), {0x00});
        add("B", b);
        add("C", buttonScript(5));

        const DeviceMacroEntry& entryB = directory.entries()[1];
        const std::size_t plain = 16 + b.size();
        EXPECT_EQ(entryB.pageFiller, c.filler);
        EXPECT_EQ(entryB.length, plain + (c.filler ? 1 : 0));
        EXPECT_EQ(entryB.script, b); // the filler is no part of the script
        EXPECT_EQ(directory.entries()[2].startAddress, entryB.startAddress + entryB.length);
        if (c.filler) {
            EXPECT_EQ(block[255], 0xFC);
            EXPECT_EQ(blockBytes(block, 256, c.event.size()), c.event);
        } else {
            EXPECT_EQ(blockBytes(block, 232, b.size()), b);
        }

        Macro7790Block copy;
        const DeviceMacroDirectory fresh = reread(copy);
        EXPECT_EQ(copy, block);
        ASSERT_EQ(fresh.count(), 3u);
        EXPECT_EQ(fresh.entries()[1].script, b);
    }
}

TEST_F(DirectoryFixture, AddRefusesWithoutChangingAnything) {
    add("Taken", buttonScript(4));
    const Macro7790Block before = block;
    const std::array<std::uint8_t, 16> erasedName = {0xFF, 0xFF, 0x00, 0x41};
    struct Case {
        const char* what;
        MacroNameBytes name;
        AddMacroResult result;
    };
    const Case cases[] = {
        {"same 16 name bytes", MacroNameStrToUnicode("Taken"), AddMacroResult::DuplicateName},
        {"name that reads as the directory's end", erasedName, AddMacroResult::InvalidName},
        {"zero name", MacroNameBytes{}, AddMacroResult::InvalidName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(directory.addMacro(c.name, buttonScript(3), block), c.result);
        EXPECT_EQ(block, before);
        EXPECT_EQ(directory.count(), 1u);
    }

    for (int i = 1; i < 15; ++i)
        add("M" + std::to_string(i), buttonScript(1));
    const Macro7790Block full = block;
    EXPECT_EQ(directory.addMacro(MacroNameStrToUnicode("M15"), buttonScript(1), block),
              AddMacroResult::DirectoryFull);
    EXPECT_EQ(block, full);
    EXPECT_EQ(directory.count(), 15u);
}

// The 512-byte limit counts the page filler: A's wait lands on offset 255 and takes one more.
TEST_F(DirectoryFixture, AddKeepsTheDirectoryWithin512BytesFillerIncluded) {
    Bytes a = buttonScript(240); // 239 one-byte events: offsets 16-254
    a.pop_back();
    a = withTail(a, {0xFE, 0x00, 0x32, 0x00}); // the wait starts at 255: length 259 + 1
    add("A", a);
    ASSERT_EQ(directory.CheckMacroLen7790(), 260u);
    const Macro7790Block before = block;

    // 253 bytes would make 512 without the filler, 513 with it.
    EXPECT_EQ(directory.addMacro(MacroNameStrToUnicode("B"), buttonScript(253 - 16), block),
              AddMacroResult::TooLong);
    EXPECT_EQ(block, before);
    ASSERT_EQ(directory.count(), 1u);
    EXPECT_EQ(directory.CheckMacroLen7790(), 260u);

    add("B", buttonScript(252 - 16));
    EXPECT_EQ(directory.CheckMacroLen7790(), 512u);
    EXPECT_EQ(blockBytes(block, 276, 236), buttonScript(236)); // up to the block's last byte
}

TEST_F(DirectoryFixture, AddTakesTheLibraryScriptUpToItsWholeEvents) {
    Bytes library(kLibraryScriptStore, 0x00);
    library[0] = 0xA1;
    library[1] = 0x99; // no event: the script ends before it
    library[2] = 0x21;
    add("Cut", library);
    add("Empty", Bytes(kLibraryScriptStore, 0x00));
    EXPECT_EQ(directory.entries()[0].script, (Bytes{0xA1, 0x00}));
    EXPECT_EQ(directory.entries()[0].length, 18);
    EXPECT_EQ(directory.entries()[1].script, (Bytes{0x00}));
    EXPECT_EQ(directory.entries()[1].length, 17);
}

TEST_F(DirectoryFixture, DeleteMovesLaterEntriesUp) {
    add("A", buttonScript(4));  // 512, length 20
    add("B", buttonScript(14)); // 532, length 30
    add("C", buttonScript(9));  // 562, length 25

    const auto moves = directory.deleteMacro(0, block);
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_EQ(moves[0].from, 512);
    EXPECT_FALSE(moves[0].to.has_value());
    EXPECT_EQ(moves[1].from, 532);
    EXPECT_EQ(moves[1].to, 512);
    EXPECT_EQ(moves[2].from, 562);
    EXPECT_EQ(moves[2].to, 542);

    EXPECT_EQ(directory.RefreshMacroName7790(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(directory.CheckMacroLen7790(), 55u);
    const MacroNameBytes nameB = MacroNameStrToUnicode("B");
    EXPECT_EQ(blockBytes(block, 0, 16), Bytes(nameB.begin(), nameB.end()));
    EXPECT_EQ(blockBytes(block, 55, 457), Bytes(457, 0x00));

    const auto last = directory.deleteMacro(1, block);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].from, 542);
    EXPECT_TRUE(directory.deleteMacro(1, block).empty());
}

// A block from elsewhere (the mouse, an import) is read by the presence and script rules.
TEST(DeviceMacroDirectory, ReadsForeignBlocksByThePresenceAndScriptRules) {
    const MacroNameBytes nameA = MacroNameStrToUnicode("A");
    const MacroNameBytes nameB = MacroNameStrToUnicode("B");
    auto put = [](Macro7790Block& block, std::size_t at, const auto& bytes) {
        std::copy(bytes.begin(), bytes.end(), block.begin() + static_cast<long>(at));
    };
    struct Case {
        const char* what;
        std::function<void(Macro7790Block&)> fill;
        std::vector<Bytes> scripts; // of the entries read
    };
    const std::vector<Case> cases = {
        {"zero name ends the directory",
         [&](Macro7790Block& b) {
             put(b, 0, nameA), put(b, 16, Bytes{0xA1, 0x00});
             put(b, 34, nameB), put(b, 50, Bytes{0x00}); // after a gap of two zero bytes
         },
         {{0xA1, 0x00}}},
        {"name with an FF ends the directory",
         [&](Macro7790Block& b) {
             put(b, 0, nameA), put(b, 16, Bytes{0x00});
             put(b, 17, Bytes{0x00, 0xFF, 0x00, 0x42}), put(b, 33, Bytes{0x00});
         },
         {{0x00}}},
        {"foreign byte: the entry keeps its whole events, later entries are unknown",
         [&](Macro7790Block& b) {
             put(b, 0, nameA), put(b, 16, Bytes{0xA1, 0x21, 0x99, 0x00});
             put(b, 20, nameB), put(b, 36, Bytes{0x00});
         },
         {{0xA1, 0x21, 0x00}}},
        {"script without an end byte up to the block's end: its last event makes room",
         [&](Macro7790Block& b) { put(b, 0, nameA), put(b, 16, Bytes(496, 0xA1)); },
         {withTail(Bytes(495, 0xA1), {0x00})}},
        {"filler in front of the second half is no part of the script",
         [&](Macro7790Block& b) {
             put(b, 0, nameA), put(b, 16, Bytes(239, 0x21));
             put(b, 255, Bytes{0xFC, 0xFE, 0x00, 0x01, 0x00});
         },
         {withTail(Bytes(239, 0x21), {0xFE, 0x00, 0x01, 0x00})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto block = std::make_unique<Macro7790Block>();
        block->fill(0);
        c.fill(*block);
        DeviceMacroDirectory directory;
        directory.ReadAndRefreshMacro7790(*block);
        ASSERT_EQ(directory.count(), c.scripts.size());
        for (std::size_t i = 0; i < c.scripts.size(); ++i)
            EXPECT_EQ(directory.entries()[i].script, c.scripts[i]);
        const std::size_t used = directory.CheckMacroLen7790();
        EXPECT_EQ(Bytes(block->begin() + static_cast<long>(used), block->end()),
                  Bytes(512 - used, 0x00));
    }
}

TEST(DeviceMacroDirectory, ReadsAtMostFifteenEntries) {
    Macro7790Block block{};
    for (std::size_t k = 0; k < 20; ++k) {
        const MacroNameBytes name = MacroNameStrToUnicode("N" + std::to_string(k));
        std::copy(name.begin(), name.end(), block.begin() + static_cast<long>(17 * k));
    }
    DeviceMacroDirectory directory;
    directory.ReadAndRefreshMacro7790(block);
    EXPECT_EQ(directory.count(), 15u);
    EXPECT_EQ(directory.entries()[14].startAddress, 512 + 14 * 17);
    EXPECT_EQ(block[15 * 17], 0x00); // the 16th name is gone from the rebuilt block
}

// Blocks of plausible entries with a few bytes changed at random: reading ends, the rebuilt
// block reads back to itself, and every kept script is whole.
TEST(DeviceMacroDirectoryFuzz, RandomBlocksReadAndRebuildWithinTheBlock) {
    std::mt19937 random(0xB10C);
    const Bytes events[] = {{0xA1},
                            {0x21},
                            {0xFC},
                            {0x81, 0x02},
                            {0x02, 0x04},
                            {0xFD, 0x00},
                            {0xFE, 0x01, 0x02},
                            {0x04, 0xFE, 0x81}};
    for (int round = 0; round < 3000; ++round) {
        auto block = std::make_unique<Macro7790Block>(); // exact size: overreads trap
        block->fill(0);
        std::size_t p = 0;
        while (p + 16 < block->size() && random() % 8) {
            for (std::size_t i = 0; i < 16 && p < block->size(); ++i, ++p)
                (*block)[p] = static_cast<std::uint8_t>(i < 2 ? 1 + random() % 200 : random());
            const std::size_t count = random() % 60;
            for (std::size_t e = 0; e < count; ++e) {
                const Bytes& event = events[random() % std::size(events)];
                for (std::size_t i = 0; i < event.size() && p < block->size(); ++i)
                    (*block)[p++] = event[i];
            }
            if (p < block->size())
                (*block)[p++] = 0x00;
        }
        for (int flips = random() % 4; flips > 0; --flips)
            (*block)[random() % block->size()] = static_cast<std::uint8_t>(random());

        DeviceMacroDirectory directory;
        directory.ReadAndRefreshMacro7790(*block);
        ASSERT_LE(directory.count(), kDeviceMacroCount);
        const std::size_t used = directory.CheckMacroLen7790();
        ASSERT_LE(used, block->size());
        std::size_t sum = 0;
        for (const DeviceMacroEntry& entry : directory.entries()) {
            ASSERT_EQ(entry.startAddress, 512 + sum);
            const ScriptExtent extent = scriptExtent(entry.script);
            ASSERT_TRUE(extent.ended);
            ASSERT_EQ(extent.length(), entry.script.size());
            sum += entry.length;
        }

        auto again = std::make_unique<Macro7790Block>(*block);
        DeviceMacroDirectory reread;
        reread.ReadAndRefreshMacro7790(*again);
        ASSERT_EQ(*again, *block);
        ASSERT_EQ(reread.count(), directory.count());
        ASSERT_EQ(reread.CheckMacroLen7790(), used);
    }
}

} // namespace
} // namespace gm
