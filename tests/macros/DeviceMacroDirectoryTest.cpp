#include "macros/DeviceMacroDirectory.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <random>
#include <span>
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

// Entry B's script starts at block offset 232; 23 one-byte events bring `tail` to offset 255 and
// on. The page rule looks at the value of the byte that would land on offset 255, wherever it
// sits in its event: 81, 01, 82, 02 and FE give way to FC there and follow from 256; every
// other byte stays.
TEST_F(DirectoryFixture, PageRuleDecidesByTheByteAtOffset255) {
    struct Case {
        const char* what;
        Bytes tail; // B's script from offset 255 - lead, end byte included
        std::size_t lead;
        Bytes placed; // B's bytes in the block from offset 255 - lead
        // The script B keeps: an FC in front of an event stays part of it (the mouse plays it
        // from then on); one that splits an event does not.
        bool fcJoinsScript;
    };
    const Case cases[] = {
        {"wait", {0xFE, 0x00, 0x32, 0x00}, 0, {0xFC, 0xFE, 0x00, 0x32, 0x00}, true},
        {"modifier press", {0x81, 0x01, 0x00}, 0, {0xFC, 0x81, 0x01, 0x00}, true},
        {"modifier release", {0x01, 0x02, 0x00}, 0, {0xFC, 0x01, 0x02, 0x00}, true},
        {"key press", {0x82, 0x04, 0x00}, 0, {0xFC, 0x82, 0x04, 0x00}, true},
        {"key release", {0x02, 0x04, 0x00}, 0, {0xFC, 0x02, 0x04, 0x00}, true},
        {"move stays", {0x04, 0x01, 0x02, 0x00}, 0, {0x04, 0x01, 0x02, 0x00}, false},
        {"repeat start stays", {0xFD, 0x02, 0xFC, 0x00}, 0, {0xFD, 0x02, 0xFC, 0x00}, false},
        {"one-byte event stays", {0xA1, 0x00}, 0, {0xA1, 0x00}, false},
        {"end byte stays", {0x00}, 0, {0x00}, false},
        {"repeat end stays",
         {0xFC, 0xFE, 0x00, 0x05, 0x00},
         0,
         {0xFC, 0xFE, 0x00, 0x05, 0x00},
         false},
        // Operands: the byte value alone decides.
        {"operand FE of a move",
         {0x04, 0xFE, 0x01, 0x00},
         1,
         {0x04, 0xFC, 0xFE, 0x01, 0x00},
         false},
        {"Ctrl operand of a modifier press",
         {0x81, 0x01, 0x00},
         1,
         {0x81, 0xFC, 0x01, 0x00},
         false},
        {"high byte 01 of a wait",
         {0xFE, 0x01, 0x2C, 0x00},
         1,
         {0xFE, 0xFC, 0x01, 0x2C, 0x00},
         false},
        {"low byte 02 of a wait",
         {0xFE, 0x00, 0x02, 0x00},
         2,
         {0xFE, 0x00, 0xFC, 0x02, 0x00},
         false},
        {"operand 05 stays", {0x04, 0x05, 0x01, 0x00}, 1, {0x04, 0x05, 0x01, 0x00}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        directory = DeviceMacroDirectory();
        block.fill(0);
        add("A", buttonScript(200)); // name 0-15, script 16-215
        // B: name 216-231, script from 232.
        const Bytes head(23 - c.lead, 0xA1);
        const Bytes b = withTail(head, c.tail);
        add("B", b);
        add("C", buttonScript(5));

        const bool filler = c.placed.size() > c.tail.size();
        const Bytes placed = withTail(head, c.placed);
        const DeviceMacroEntry& entryB = directory.entries()[1];
        EXPECT_EQ(blockBytes(block, 232, placed.size()), placed);
        EXPECT_EQ(entryB.length, 16 + placed.size());
        EXPECT_EQ(entryB.script, c.fcJoinsScript ? placed : b);
        EXPECT_EQ(entryB.pageFiller, filler && !c.fcJoinsScript);
        EXPECT_EQ(directory.entries()[2].startAddress, 512 + 216 + 16 + placed.size());
        const MacroNameBytes nameC = MacroNameStrToUnicode("C");
        EXPECT_EQ(blockBytes(block, 232 + placed.size(), 16), Bytes(nameC.begin(), nameC.end()));

        Macro7790Block copy;
        const DeviceMacroDirectory fresh = reread(copy);
        EXPECT_EQ(copy, block);
        ASSERT_EQ(fresh.count(), 3u);
        EXPECT_EQ(fresh.entries()[1].script, entryB.script);
        EXPECT_EQ(fresh.entries()[1].pageFiller, entryB.pageFiller);
        EXPECT_EQ(fresh.entries()[2].startAddress, directory.entries()[2].startAddress);

        // When B moves, its script goes with it: an FC that joined it included, one that split
        // an event not.
        const Bytes kept = entryB.script;
        ASSERT_EQ(directory.deleteMacro(0, block).size(), 3u);
        EXPECT_EQ(blockBytes(block, 16, kept.size()), kept);
        EXPECT_EQ(directory.entries()[0].length, 16 + kept.size());
    }
}

// The example of an entry whose script has FE at block offset 255.
TEST_F(DirectoryFixture, WaitAtOffset255MovesTheNextEntryByOne) {
    add("A", buttonScript(200)); // name 0-15, script 16-215
    Bytes b(23, 0x21);           // B's script 232-254
    b = withTail(b, {0xFE, 0x00, 0x0A, 0xA1, 0x00});
    add("B", b);
    add("C", {0xA1, 0x21, 0x00});

    auto expected = std::make_unique<Macro7790Block>();
    expected->fill(0);
    auto put = [&expected](std::size_t at, const Bytes& bytes) {
        std::copy(bytes.begin(), bytes.end(), expected->begin() + static_cast<long>(at));
    };
    const MacroNameBytes nameA = MacroNameStrToUnicode("A");
    const MacroNameBytes nameB = MacroNameStrToUnicode("B");
    const MacroNameBytes nameC = MacroNameStrToUnicode("C");
    put(0, Bytes(nameA.begin(), nameA.end()));
    put(16, buttonScript(200));
    put(216, Bytes(nameB.begin(), nameB.end()));
    put(232, Bytes(23, 0x21));
    put(255, {0xFC, 0xFE, 0x00, 0x0A, 0xA1, 0x00});
    put(261, Bytes(nameC.begin(), nameC.end()));
    put(277, {0xA1, 0x21, 0x00});
    EXPECT_EQ(block, *expected);

    EXPECT_EQ(directory.entries()[1].length, 16 + b.size() + 1);
    EXPECT_EQ(directory.entries()[2].startAddress, 496 + 277); // one on from 772
    EXPECT_EQ(directory.CheckMacroLen7790(), 280u);
}

// A macro added to an empty block whose release operand FC lands on offset 255 with a wait
// after it: no page byte goes in (the byte at 255 is FC), and reading the block back gives the
// one macro as it was added, not the macro cut after the release and a second one made of the
// rest of its script.
TEST_F(DirectoryFixture, ReleaseOperandFcOnOffset255ReadsBackAsOneMacro) {
    const Bytes tail = {0x01, 0xFC, 0xFE, 0x00, 0x05, 0x00}; // offsets 254-259
    Bytes script = buttonScript(239);                        // A1 21 x 119: offsets 16-253
    script.pop_back();
    add("A", withTail(script, tail));

    auto expected = std::make_unique<Macro7790Block>();
    expected->fill(0);
    const Bytes golden = {0x00, 0x41, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // name "A"
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::copy(golden.begin(), golden.end(), expected->begin());
    for (std::size_t at = 16; at < 254; at += 2) {
        (*expected)[at] = 0xA1;
        (*expected)[at + 1] = 0x21;
    }
    std::copy(tail.begin(), tail.end(), expected->begin() + 254);
    EXPECT_EQ(block, *expected);
    ASSERT_EQ(directory.count(), 1u);
    EXPECT_EQ(directory.entries()[0].length, 260);
    EXPECT_FALSE(directory.entries()[0].pageFiller);

    Macro7790Block copy;
    const DeviceMacroDirectory fresh = reread(copy);
    EXPECT_EQ(copy, block);
    ASSERT_EQ(fresh.count(), 1u);
    EXPECT_EQ(fresh.entries()[0].script, directory.entries()[0].script);
    EXPECT_EQ(fresh.entries()[0].length, 260);
    EXPECT_EQ(fresh.CheckMacroLen7790(), 260u);
}

// Some blocks read back otherwise than they were laid out: A's Ctrl press splits at offset 255
// (81 FC 01) and B, the last macro, has a name of button events and no script, so the bytes
// also read as one macro whose FC is the press's own byte and whose script runs through B's
// name. After an add the directory is the one the block reads back as, not the one laid out.
TEST_F(DirectoryFixture, AfterAnAddTheDirectoryIsTheOneTheBlockReadsBackAs) {
    Bytes a = buttonScript(239); // A1 21 x 119: offsets 16-253
    a.pop_back();
    add("A", withTail(a, {0x81, 0x01, 0x00})); // 81 on 254, FC on 255, 01 00 on 256-257
    ASSERT_TRUE(directory.entries()[0].pageFiller);
    MacroNameBytes eventName{};
    for (std::size_t i = 0; i + 1 < eventName.size(); ++i)
        eventName[i] = i % 2 ? 0x21 : 0xA1;
    ASSERT_EQ(directory.addMacro(eventName, Bytes{0x00}, block), AddMacroResult::Added);

    Macro7790Block copy;
    const DeviceMacroDirectory fresh = reread(copy);
    EXPECT_EQ(copy, block);
    ASSERT_EQ(directory.count(), fresh.count());
    for (std::size_t i = 0; i < fresh.count(); ++i) {
        EXPECT_EQ(directory.entries()[i].name, fresh.entries()[i].name);
        EXPECT_EQ(directory.entries()[i].script, fresh.entries()[i].script);
        EXPECT_EQ(directory.entries()[i].startAddress, fresh.entries()[i].startAddress);
    }
    EXPECT_EQ(directory.CheckMacroLen7790(), fresh.CheckMacroLen7790());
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
        // Page byte or the script's own repeat end: either way the mouse holds it.
        {"FC in front of the second half is part of the script",
         [&](Macro7790Block& b) {
             put(b, 0, nameA), put(b, 16, Bytes(239, 0x21));
             put(b, 255, Bytes{0xFC, 0xFE, 0x00, 0x01, 0x00});
         },
         {withTail(Bytes(239, 0x21), {0xFC, 0xFE, 0x00, 0x01, 0x00})}},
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

// A block read from the mouse or a file keeps its entries where they are, whatever lies on
// offset 255, so the keys that play them keep their addresses.
TEST(DeviceMacroDirectory, ReadingNeverLaysTheBlockOutAgain) {
    const MacroNameBytes nameA = MacroNameStrToUnicode("A");
    const MacroNameBytes nameB = MacroNameStrToUnicode("B");
    struct Case {
        const char* what;
        Bytes lead; // A's script up to offset 254 (A's script starts at 16)
        Bytes tail; // from offset 255 on, end byte included
        Bytes script;
        bool pageFiller;
    };
    const Bytes ones(239, 0x21);
    const Bytes fewer(237, 0x21);
    const Case cases[] = {
        {"wait on 255 without a page byte in front",
         ones,
         {0xFE, 0x00, 0x32, 0x00},
         withTail(ones, {0xFE, 0x00, 0x32, 0x00}),
         false},
        {"repeat end on 255 before a wait",
         ones,
         {0xFC, 0xFE, 0x00, 0x05, 0x00},
         withTail(ones, {0xFC, 0xFE, 0x00, 0x05, 0x00}),
         false},
        {"page byte inside a Ctrl press",
         withTail(withTail(fewer, {0x21}), {0x81}),
         {0xFC, 0x01, 0x00},
         withTail(fewer, {0x21, 0x81, 0x01, 0x00}),
         true},
        {"page byte inside a wait",
         withTail(fewer, {0xFE, 0x00}),
         {0xFC, 0x02, 0x21, 0x00},
         withTail(fewer, {0xFE, 0x00, 0x02, 0x21, 0x00}),
         true},
        // Read as a page byte, the key press would take 82 as the move's y and 1E would start
        // no event; so the FC is the move's own y.
        {"move by -4 before a key press",
         withTail(fewer, {0x04, 0x05}),
         {0xFC, 0x82, 0x1E, 0x00},
         withTail(fewer, {0x04, 0x05, 0xFC, 0x82, 0x1E, 0x00}),
         false},
        // Read as a page byte, the wait would take FE as the move's y and its high byte 00 would
        // end A; the bytes after that would make no whole directory.
        {"move by -4 before a wait",
         withTail(fewer, {0x04, 0x05}),
         {0xFC, 0xFE, 0x00, 0x0A, 0xA1, 0x00},
         withTail(fewer, {0x04, 0x05, 0xFC, 0xFE, 0x00, 0x0A, 0xA1, 0x00}),
         false},
        // Read as a page byte, the release would take FE and the wait's 00 would end A; the
        // 05 00 after it and B's name would read as two more macros. Read as the release's own
        // byte, the directory is A and B.
        {"release of FC before a wait",
         withTail(fewer, {0x21, 0x01}),
         {0xFC, 0xFE, 0x00, 0x05, 0x00},
         withTail(fewer, {0x21, 0x01, 0xFC, 0xFE, 0x00, 0x05, 0x00}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.lead.size(), 239u);
        auto block = std::make_unique<Macro7790Block>();
        block->fill(0);
        auto put = [&block](std::size_t at, const auto& bytes) {
            std::copy(bytes.begin(), bytes.end(), block->begin() + static_cast<long>(at));
        };
        put(0, nameA), put(16, c.lead), put(255, c.tail);
        const std::size_t b = 255 + c.tail.size();
        put(b, nameB), put(b + 16, Bytes{0xA1, 0x00});
        const Macro7790Block read = *block;

        DeviceMacroDirectory directory;
        directory.ReadAndRefreshMacro7790(*block);
        EXPECT_EQ(*block, read);
        ASSERT_EQ(directory.count(), 2u);
        EXPECT_EQ(directory.entries()[0].script, c.script);
        EXPECT_EQ(directory.entries()[0].pageFiller, c.pageFiller);
        EXPECT_EQ(directory.entries()[0].length, b);
        EXPECT_EQ(directory.entries()[1].startAddress, 496 + b + 16);

        // Adding a macro leaves the entries that do not move as they lie.
        ASSERT_EQ(directory.addMacro(MacroNameStrToUnicode("C"), Bytes{0x21, 0x00}, *block),
                  AddMacroResult::Added);
        EXPECT_EQ(blockBytes(*block, 0, b + 18), blockBytes(read, 0, b + 18));
        EXPECT_EQ(directory.entries()[2].startAddress, 496 + b + 18 + 16);
    }
}

// The directory and a fresh reading of its block agree entry for entry, and that reading leaves
// the block as it is.
void expectReadsBackAsItself(const DeviceMacroDirectory& directory, const Macro7790Block& block) {
    auto again = std::make_unique<Macro7790Block>(block);
    DeviceMacroDirectory fresh;
    fresh.ReadAndRefreshMacro7790(*again);
    EXPECT_EQ(*again, block);
    ASSERT_EQ(fresh.count(), directory.count());
    for (std::size_t i = 0; i < fresh.count(); ++i) {
        EXPECT_EQ(fresh.entries()[i].name, directory.entries()[i].name) << i;
        EXPECT_EQ(fresh.entries()[i].script, directory.entries()[i].script) << i;
        EXPECT_EQ(fresh.entries()[i].startAddress, directory.entries()[i].startAddress) << i;
    }
}

// The inputs kept from fuzzing the device macro block: 512 block bytes, then the index of a
// macro to delete, 16 name bytes and a script to add. After the read, the add and the delete
// the directory is the one its block reads back as.
TEST(DeviceMacroDirectory, KeptFuzzInputsReadBackAsTheirDirectories) {
    const std::filesystem::path folder =
        std::filesystem::path(GM_SOURCE_DIR) / "fuzz" / "corpus" / "device_macro_block";
    int inputs = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(file.path().filename().string());
        std::ifstream in(file.path(), std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto block = std::make_unique<Macro7790Block>();
        block->fill(0);
        const std::size_t blockSize = std::min(bytes.size(), block->size());
        std::copy_n(bytes.begin(), blockSize, block->begin());
        DeviceMacroDirectory directory;
        directory.ReadAndRefreshMacro7790(*block);
        expectReadsBackAsItself(directory, *block);
        if (bytes.size() > blockSize + kMacroNameLength) {
            MacroNameBytes name{};
            std::copy_n(bytes.begin() + static_cast<long>(blockSize + 1), name.size(),
                        name.begin());
            const auto script = std::span(bytes).subspan(blockSize + 1 + kMacroNameLength);
            (void)directory.addMacro(name, script, *block);
            expectReadsBackAsItself(directory, *block);
        }
        if (bytes.size() > blockSize) {
            directory.deleteMacro(bytes[blockSize] % (kDeviceMacroCount + 1), *block);
            expectReadsBackAsItself(directory, *block);
        }
        ++inputs;
    }
    EXPECT_GE(inputs, 5);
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

// Random adds and deletes: after each, the block read afresh gives the same entries at the
// same addresses, so reading the mouse again never moves a macro. (An FC as an event's own byte
// on offset 255 reads like a page byte when a page-rule byte follows; the events here have none.)
TEST(DeviceMacroDirectoryFuzz, WrittenBlocksReadBackToTheirEntries) {
    std::mt19937 random(0x9A6E);
    const Bytes events[] = {{0xA1},
                            {0x21},
                            {0xFC},
                            {0x81, 0x01},
                            {0x01, 0x02},
                            {0x82, 0x04},
                            {0x02, 0x1E},
                            {0xFD, 0x00},
                            {0xFE, 0x01, 0x02},
                            {0xFE, 0x00, 0x32},
                            {0x04, 0x05, 0x81}};
    for (int round = 0; round < 400; ++round) {
        DeviceMacroDirectory directory;
        auto block = std::make_unique<Macro7790Block>();
        block->fill(0);
        for (int step = 0; step < 12; ++step) {
            if (directory.count() > 0 && random() % 3 == 0) {
                directory.deleteMacro(random() % directory.count(), *block);
            } else {
                Bytes script;
                for (std::size_t e = random() % 50; e > 0; --e) {
                    const Bytes& event = events[random() % std::size(events)];
                    script.insert(script.end(), event.begin(), event.end());
                }
                script.push_back(0x00);
                script.resize(std::min<std::size_t>(script.size(), 256));
                (void)directory.addMacro(MacroNameStrToUnicode("M" + std::to_string(step)), script,
                                         *block);
            }
            auto again = std::make_unique<Macro7790Block>(*block);
            DeviceMacroDirectory reread;
            reread.ReadAndRefreshMacro7790(*again);
            ASSERT_EQ(*again, *block);
            ASSERT_EQ(reread.count(), directory.count());
            for (std::size_t i = 0; i < directory.count(); ++i) {
                const DeviceMacroEntry& written = directory.entries()[i];
                const DeviceMacroEntry& read = reread.entries()[i];
                ASSERT_EQ(read.startAddress, written.startAddress);
                ASSERT_EQ(read.script, written.script);
                ASSERT_EQ(read.pageFiller, written.pageFiller);
            }
        }
    }
}

} // namespace
} // namespace gm
