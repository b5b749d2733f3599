/*
 * Tests FireMacroLibrary, which keeps up to ten four-byte function codes in a fixed-size file,
 * lists the non-empty slots as entries and writes the file again on each add or delete. The
 * fixture writes the file into a temporary directory, loads it with LoadGunScripts and reads the
 * bytes back with onDisk, so each edit is checked against the file itself.
 * gunlibrary::gunScriptCode and sosControlsFor are checked as a pair that turns control values
 * into a code and back.
 */
#include "macros/FireMacroLibrary.h"

#include "config/SectionField.h"
#include "files/AtomicFile.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace gm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using gunlibrary::SosControls;

std::vector<std::string> names(const FireMacroLibrary& library) {
    std::vector<std::string> out;
    for (const GunScriptEntry& entry : library.entries())
        out.push_back(entry.name);
    return out;
}

// Each code takes four bytes, so a {} code fills its slot with zeros, which the library lists as
// empty. The rest of the file is zero-filled up to kFileLength.
Bytes fileWith(std::initializer_list<FunctionCodeBytes> codes) {
    Bytes bytes;
    for (const FunctionCodeBytes& code : codes)
        bytes.insert(bytes.end(), code.begin(), code.end());
    bytes.resize(gunlibrary::kFileLength, 0);
    return bytes;
}

class FireMacroLibraryTest : public ::testing::Test {
protected:
    // The bytes are written to the fixture's file before loading, so each test starts from a file
    // it chose.
    DataFileRead loadWith(const Bytes& bytes) {
        EXPECT_EQ(writeFileAtomically(file, bytes), "");
        return library.LoadGunScripts(file);
    }
    // At most 100 bytes are read, which is more than the 40-byte file the tests expect.
    Bytes onDisk() const { return readFilePrefix(file, 100).bytes; }

    test::TempDir dir{"gm-guns"};
    fs::path file = dir / "Fire Macro.bin";
    FireMacroLibrary library;
};

// Entries are named by slot number, not list position, so slot 3 stays Fire Macro3 behind an empty
// slot 2. code() and entries() index the entry list, so code(1) is slot 3's code and code(2) has
// none. codes() gives every slot as hex, with empty slots as zeros.
TEST_F(FireMacroLibraryTest, ListsTheNonEmptySlotsByTheirSlotNumber) {
    EXPECT_EQ(loadWith(fileWith({{0x0B, 0x10, 0x03, 0x00}, {}, {0x0B, 0x85, 0x00, 0x00}})).state,
              DataFileState::Loaded);
    EXPECT_EQ(names(library), (std::vector<std::string>{"Fire Macro1", "Fire Macro3"}));
    EXPECT_EQ(library.entries().at(1).code, "0B850000");
    EXPECT_EQ(library.code(1), (FunctionCodeBytes{0x0B, 0x85, 0x00, 0x00}));
    EXPECT_FALSE(library.code(2).has_value());

    const FireMacroLibraryCodes codes = library.codes();
    EXPECT_TRUE(codes.filePresent);
    EXPECT_EQ(codes.codes[0], "0B100300");
    EXPECT_EQ(codes.codes[1], "00000000");

    // An add fills the gap instead of overwriting slot 2.
    const GunScriptEdit added = library.addScript({0, 0, 4, 0, 0});
    ASSERT_TRUE(added.done());
    EXPECT_EQ(added.select, 1u);
    EXPECT_EQ(names(library),
              (std::vector<std::string>{"Fire Macro1", "Fire Macro2", "Fire Macro3"}));
    EXPECT_EQ(
        onDisk(),
        fileWith({{0x0B, 0x10, 0x03, 0x00}, {0x0B, 0x04, 0x01, 0x00}, {0x0B, 0x85, 0x00, 0x00}}));
}

// The control values {0, 1, 2, 3, 0} give 0B 12 04 00, and {1, 0, 0, 0, 5} give 0B 85 00 00. Any
// value out of range gives no code, as the four nullopt cases show, and every code that is built
// must read back through sosControlsFor.
TEST_F(FireMacroLibraryTest, AddBuildsTheCodeFromTheEngineerControls) {
    struct Case {
        SosControls controls;
        std::optional<FunctionCodeBytes> code;
    };
    const Case cases[] = {
        {{0, 1, 2, 3, 0}, FunctionCodeBytes{0x0B, 0x12, 0x04, 0x00}},
        {{0, 0, 9, 9, 0}, FunctionCodeBytes{0x0B, 0x09, 0x0A, 0x00}},
        {{1, 0, 0, 0, 5}, FunctionCodeBytes{0x0B, 0x85, 0x00, 0x00}},
        {{1, 0, 0, 0, 10}, FunctionCodeBytes{0x0B, 0x8F, 0x00, 0x00}}, // user colour
        {{0, 0, 10, 0, 0}, std::nullopt},
        {{0, 2, 0, 0, 0}, std::nullopt},
        {{1, 0, 0, 0, 11}, std::nullopt},
        {{2, 0, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.controls.type * 1000 + c.controls.startIndex * 10 + c.controls.colour);
        EXPECT_EQ(gunlibrary::gunScriptCode(c.controls), c.code);
        if (!c.code)
            continue;
        // Selecting the entry sets back the items of its type; the others are left alone.
        SosControls expected = c.controls;
        if (c.controls.type == 0)
            expected.colour = kNoItem;
        else
            expected.keepLeft = expected.startIndex = expected.number = kNoItem;
        EXPECT_EQ(gunlibrary::sosControlsFor(*c.code), expected);
    }
    // A colour byte with no matching control reads back as no colour. In 0B 0C 0B 00 the start and
    // count are out of range too, so only the first two controls are set.
    EXPECT_EQ(gunlibrary::sosControlsFor({0x0B, 0x8C, 0, 0}).colour, kNoItem);
    EXPECT_EQ(gunlibrary::sosControlsFor({0x0B, 0x0C, 0x0B, 0}),
              (SosControls{0, 0, kNoItem, kNoItem, kNoItem}));
}

// With no file the library starts empty, and the first add creates the file. Ten adds fill slots 1
// to 10, each selecting its own line. An eleventh add is refused as Full and leaves the file as it
// was, even for controls that give no code.
TEST_F(FireMacroLibraryTest, MissingFileThenAddsUpToTen) {
    EXPECT_EQ(library.LoadGunScripts(file).state, DataFileState::Missing);
    EXPECT_FALSE(library.filePresent());
    EXPECT_TRUE(library.entries().empty());

    for (int i = 0; i < 10; ++i) {
        const GunScriptEdit edit = library.addScript({0, 0, i, 0, 0});
        ASSERT_TRUE(edit.done());
        EXPECT_EQ(edit.select, static_cast<std::size_t>(i));
        ASSERT_TRUE(edit.save->ok()); // the first add creates the file
    }
    EXPECT_EQ(names(library).back(), "Fire Macro10");
    const Bytes full = onDisk();
    EXPECT_EQ(library.addScript({0, 0, 0, 0, 0}).status, GunScriptEditStatus::Full);
    EXPECT_EQ(onDisk(), full);
    EXPECT_EQ(library.addScript({5, 0, 0, 0, 0}).status, GunScriptEditStatus::Full);
}

TEST_F(FireMacroLibraryTest, DeleteMovesTheLaterSlotsDown) {
    const FunctionCodeBytes a{0x0B, 0x00, 0x01, 0x00}, b{0x0B, 0x01, 0x02, 0x00},
        c{0x0B, 0x82, 0x00, 0x00};
    struct Case {
        std::size_t line;
        Bytes file;
        std::optional<std::size_t> select;
    };
    const Case cases[] = {
        {0, fileWith({b, c}), 0},
        {1, fileWith({a, c}), 0},
        {2, fileWith({a, b}), 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.line);
        ASSERT_EQ(loadWith(fileWith({a, b, c})).state, DataFileState::Loaded);
        const GunScriptEdit edit = library.deleteScript(each.line);
        ASSERT_TRUE(edit.done());
        EXPECT_EQ(edit.select, each.select);
        EXPECT_EQ(onDisk(), each.file);
        EXPECT_EQ(onDisk().size(), 40u);
    }
    EXPECT_EQ(library.deleteScript(2).status, GunScriptEditStatus::NoSuchLine);
    ASSERT_EQ(loadWith(fileWith({a})).state, DataFileState::Loaded);
    EXPECT_FALSE(library.deleteScript(0).select.has_value());
}

// A file of the wrong size is reported but not overwritten. Edits still apply in memory with their
// save Blocked, until replaceDamagedFile writes the current entries over the file.
TEST_F(FireMacroLibraryTest, DamagedFileIsKeptAndReported) {
    const Bytes damaged(41, 0x0B);
    const DataFileRead read = loadWith(damaged);
    EXPECT_EQ(read.state, DataFileState::WrongSize);
    EXPECT_FALSE(read.message.empty());
    EXPECT_FALSE(library.filePresent());
    EXPECT_TRUE(library.entries().empty());

    const GunScriptEdit edit = library.addScript({0, 0, 0, 0, 0});
    ASSERT_TRUE(edit.done());
    EXPECT_EQ(edit.save->status, DataFileSave::Status::Blocked);
    EXPECT_EQ(onDisk(), damaged);
    EXPECT_TRUE(library.replaceDamagedFile().ok());
    EXPECT_EQ(onDisk(), fileWith({{0x0B, 0x00, 0x01, 0x00}}));
}

} // namespace
} // namespace gm
