/*
 * Tests the PC macro library: creating, loading and rejecting its file, saving edits, deleting,
 * naming rules, slot limits, imports, exports, script measuring and random input. The helpers
 * build library records as name bytes followed by a zero-padded 256-byte script, then join them
 * and pad the result to the full file length. The fixture writes such a file and loads it, and
 * `onDisk` reads the file back. Most tests change the library in memory and then compare
 * `fileBytes()` with what is on disk. `FileSizeLimit` makes writes fail so that a failed save can
 * be tested.
 */
#include "macros/PcMacroLibrary.h"

#include "files/AtomicFile.h"
#include "skin/EmbeddedResources.h"
#include "support/TempDir.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>

namespace gm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Names = std::vector<std::string>;

// One library record: the name's bytes, then the script zero-padded to 256 bytes.
Bytes record(std::string_view name, Bytes script = {0x00}) {
    // The tests slice records at offset 16 and treat a record as 272 bytes, so they take the
    // converted name to fill 16 bytes.
    const MacroNameBytes bytes = MacroNameStrToUnicode(name);
    Bytes out(bytes.begin(), bytes.end());
    // Pads a short script with zeros up to kScriptLength and cuts a longer one. The default {0x00}
    // gives a script that is only its end byte, which `measure` reports as ended with length 1.
    script.resize(pclibrary::kScriptLength, 0);
    out.insert(out.end(), script.begin(), script.end());
    return out;
}

// Zero-filling to kFileLength leaves every slot after the given records empty. Records past the
// length would be cut off.
Bytes libraryFile(const std::vector<Bytes>& records) {
    Bytes out;
    for (const Bytes& each : records)
        out.insert(out.end(), each.begin(), each.end());
    out.resize(pclibrary::kFileLength, 0);
    return out;
}

// A null slot yields empty bytes, so the comparison fails cleanly instead of dereferencing null.
// `slot` returns null past the last slot.
Bytes scriptOf(const PcMacroSlot* slot) {
    return slot ? Bytes(slot->script.begin(), slot->script.end()) : Bytes{};
}

// Makes every write past `bytes` into a file fail, as a full disk would, for as long as it
// lives. Works for root too, unlike a read-only folder.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // SIGXFSZ must be ignored before the limit is set: a write past RLIMIT_FSIZE raises that
        // signal, and its default action ends the process. With the signal ignored, the write just
        // fails and the library can report it.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        // Only the soft limit changes. The hard limit stays, so the destructor can raise the soft
        // limit back to its old value.
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        // The tests assert `set()`, so a test cannot pass without the limit actually being in
        // force.
        m_set = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    // Undoes the constructor in reverse order, so the limit lasts exactly as long as the object's
    // scope.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

// Each test gets its own temporary folder with the library file path inside it. `library` holds
// nothing loaded until `loadWith` or `CheckPCMacro` runs.
class PcMacroLibraryTest : public ::testing::Test {
protected:
    // A library loaded from a file that holds the given records.
    void loadWith(const std::vector<Bytes>& records) {
        // `writeFileAtomically` returns an empty string on success and a message otherwise.
        ASSERT_EQ(writeFileAtomically(file, libraryFile(records)), "");
        ASSERT_EQ(library.CheckPCMacro(file).status, PcMacroLibraryLoad::Status::Loaded);
    }
    // Reads up to twice the file length, so a file that grew past kFileLength shows up as a
    // mismatch instead of being cut to size.
    Bytes onDisk() const { return readFilePrefix(file, 2 * pclibrary::kFileLength).bytes; }

    test::TempDir dir{"gm-library"};
    fs::path file = dir / "VRKT7721B-Macro.bin";
    PcMacroLibrary library;
};

TEST_F(PcMacroLibraryTest, FirstStartCreatesTheFileFromTheBuiltInDefault) {
    const PcMacroLibraryLoad load = library.CheckPCMacro(file);
    // With no file present, `CheckPCMacro` writes the built-in "PCMacroData" resource byte for
    // byte and reports Created. That resource lists no names.
    EXPECT_EQ(load.status, PcMacroLibraryLoad::Status::Created);
    const auto resource = findResource("PCMacroData");
    ASSERT_TRUE(resource.has_value());
    EXPECT_EQ(onDisk(), Bytes(resource->begin(), resource->end()));
    EXPECT_TRUE(library.listedNames().empty());
    // A fresh library reads the created file as Loaded, so the default file is accepted as valid.
    EXPECT_EQ(PcMacroLibrary().CheckPCMacro(file).status, PcMacroLibraryLoad::Status::Loaded);

    // No folder to create it in: reported, and the next save tries again.
    PcMacroLibrary homeless;
    // The parent folder does not exist, so creation fails with a message. `saveBlocked` stays
    // false, so later saves still try to write.
    const PcMacroLibraryLoad notCreated = homeless.CheckPCMacro(dir / "gone" / "lib.bin");
    EXPECT_EQ(notCreated.status, PcMacroLibraryLoad::Status::NotCreated);
    EXPECT_FALSE(notCreated.message.empty());
    EXPECT_FALSE(homeless.saveBlocked());
}

TEST_F(PcMacroLibraryTest, DamagedFileIsReportedAndLeftUntouched) {
    struct Case {
        const char* what;
        Bytes bytes; // empty with `folder`: a folder stands at the file's place
        bool folder = false;
    };
    // A single record (shorter than a library), one byte too many, an empty file and a folder at
    // the path all count as Damaged.
    const Case cases[] = {
        {"short", record("Kept", {0x04, 0x01, 0x02, 0x00})},
        {"long", Bytes(pclibrary::kFileLength + 1, 0)},
        {"empty", Bytes{}},
        {"folder", Bytes{}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever the previous case left at the path, including the folder.
        fs::remove_all(file);
        if (c.folder)
            fs::create_directory(file);
        else
            ASSERT_EQ(writeFileAtomically(file, c.bytes), "");

        PcMacroLibrary damaged;
        const PcMacroLibraryLoad load = damaged.CheckPCMacro(file);
        EXPECT_EQ(load.status, PcMacroLibraryLoad::Status::Damaged);
        EXPECT_NE(load.message.find(file.string()), std::string::npos);
        EXPECT_TRUE(damaged.listedNames().empty()); // the built-in default

        // Changes stay in memory; the file is not touched until the user replaces it.
        const PcMacroEdit added = damaged.newMacro("New");
        // Edits succeed in memory while every save reports Blocked, so the damaged bytes stay on
        // disk until `replaceDamagedFile`.
        ASSERT_TRUE(added.done());
        EXPECT_EQ(added.save->status, DataFileSave::Status::Blocked);
        EXPECT_EQ(damaged.RefreshPCMacro().status, DataFileSave::Status::Blocked);
        if (c.folder) {
            EXPECT_TRUE(fs::is_directory(file));
            // A folder cannot be replaced, so the call fails and the folder remains.
            EXPECT_FALSE(damaged.replaceDamagedFile().ok());
            EXPECT_TRUE(fs::is_directory(file));
            continue;
        }
        EXPECT_EQ(onDisk(), c.bytes);
        EXPECT_TRUE(damaged.replaceDamagedFile().ok());
        // After replacement the file holds exactly the in-memory library, including "New".
        EXPECT_EQ(onDisk(), damaged.fileBytes());
    }

    // What a short library holds can be recovered by importing it before replacing it.
    const Bytes shortFile = record("Kept", {0x04, 0x01, 0x02, 0x00});
    ASSERT_EQ(writeFileAtomically(dir / "short.bin", shortFile), "");
    PcMacroLibrary recovering;
    ASSERT_EQ(recovering.CheckPCMacro(dir / "short.bin").status,
              PcMacroLibraryLoad::Status::Damaged);
    // The short file fails to load as a library, but `importAll` still reads its one record.
    EXPECT_TRUE(recovering.importAll(dir / "short.bin").done());
    EXPECT_EQ(recovering.listedNames(), Names{"Kept"});
}

TEST_F(PcMacroLibraryTest, InterruptedSaveLeavesTheOldFile) {
    loadWith({record("One")});
    const Bytes before = onDisk();
    {
        // 1000 bytes is far less than a whole library file, so the save's write fails partway.
        const FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.set());
        const PcMacroEdit edit = library.newMacro("Two");
        ASSERT_TRUE(edit.done());
        EXPECT_EQ(edit.save->status, DataFileSave::Status::Failed);
        EXPECT_FALSE(edit.save->message.empty());
    }
    // The old file is unchanged and it is the folder's only entry, so the failed save left no
    // partial or temporary file behind.
    EXPECT_EQ(onDisk(), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
    // The change was kept in memory and reaches the file with the next save.
    ASSERT_TRUE(library.RefreshPCMacro().ok());
    EXPECT_EQ(onDisk(), library.fileBytes());
    EXPECT_EQ(library.listedNames(), (Names{"One", "Two"}));
}

TEST_F(PcMacroLibraryTest, DeleteMovesTheLaterSlotsDown) {
    struct Case {
        std::size_t line;
        Names names;
        std::optional<std::size_t> select;
    };
    const Case cases[] = {
        {0, {"B", "C"}, 0},
        {1, {"A", "C"}, 0},
        {2, {"A", "B"}, 1},
        {3, {"A", "B", "C"}, std::nullopt}, // no such line: nothing changes
    };
    // Each name's script starts with its own button press, so scripts can be told apart.
    const auto press = [](const std::string& name) -> std::uint8_t {
        // Gives each name a distinct first script byte, so the test can check that scripts moved
        // along with their names.
        return name == "A" ? 0xA1 : name == "B" ? 0xA2 : 0xA4;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        loadWith({record("A", {0xA1, 0x00}), record("B", {0xA2, 0x00}), record("C", {0xA4, 0x00})});
        const PcMacroEdit edit = library.deleteMacro(c.line);
        EXPECT_EQ(edit.select, c.select);
        EXPECT_EQ(library.listedNames(), c.names);
        if (!edit.done())
            continue;
        // Names and scripts move together; the freed last slot is cleared.
        for (std::size_t line = 0; line < c.names.size(); ++line)
            EXPECT_EQ(library.slot(line)->script[0], press(c.names[line]));
        // The slot after the last name is no longer in use, and the final slot's script is all
        // zeros, so the shift leaves no copy behind.
        EXPECT_FALSE(library.slot(c.names.size())->inUse());
        EXPECT_EQ(scriptOf(library.slot(pclibrary::kSlotCount - 1)), Bytes(256, 0));
        EXPECT_EQ(onDisk(), library.fileBytes());
    }
    loadWith({record("Only")});
    // Deleting the only macro leaves no line to select.
    const PcMacroEdit last = library.deleteMacro(0);
    EXPECT_FALSE(last.select.has_value());
    EXPECT_TRUE(library.listedNames().empty());
}

TEST_F(PcMacroLibraryTest, NameRules) {
    loadWith({record("Fire"), record("Jump")});
    struct Case {
        std::string typed;
        PcMacroEditStatus status;
        std::string shown;
    };
    // Order matters here: "ABCDEFGHI" is cut to eight characters and becomes the "ABCDEFGH" added
    // just before it. For "abcdefg😀", the emoji needs two 16-bit units but only one of the 16
    // bytes' eight units is left, so it is dropped whole.
    const Case cases[] = {
        {"Fire", PcMacroEditStatus::Duplicate, ""},
        {"fire", PcMacroEditStatus::Done, "fire"}, // exact comparison
        {"", PcMacroEditStatus::EmptyName, ""},
        {"ABCDEFGH", PcMacroEditStatus::Done, "ABCDEFGH"},
        {"ABCDEFGHI", PcMacroEditStatus::Duplicate, ""}, // cut to 8, equals the line above
        {"Größe€", PcMacroEditStatus::Done, "Größe€"},
        {"射击宏", PcMacroEditStatus::Done, "射击宏"},
        {"abcdefg😀", PcMacroEditStatus::Done, "abcdefg"}, // a pair never split
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const PcMacroEdit edit = library.newMacro(c.typed);
        EXPECT_EQ(edit.status, c.status);
        if (c.status == PcMacroEditStatus::Done) {
            EXPECT_EQ(library.listedNames().at(*edit.select), c.shown);
            EXPECT_TRUE(edit.save->ok());
        }
    }
    // Eight characters fill all 16 name bytes.
    const PcMacroSlot* full = library.slot(3);
    ASSERT_NE(full, nullptr);
    EXPECT_NE(full->name[15], 0);

    // Names survive the file (Unicode end to end).
    PcMacroLibrary reloaded;
    ASSERT_EQ(reloaded.CheckPCMacro(file).status, PcMacroLibraryLoad::Status::Loaded);
    EXPECT_EQ(reloaded.listedNames(), library.listedNames());

    // Rename: every listed name counts, the macro's own included.
    EXPECT_EQ(library.renameMacro(0, "Jump").status, PcMacroEditStatus::Duplicate);
    EXPECT_EQ(library.renameMacro(0, "Fire").status, PcMacroEditStatus::Duplicate);
    EXPECT_EQ(library.renameMacro(0, "").status, PcMacroEditStatus::EmptyName);
    EXPECT_EQ(library.renameMacro(99, "X").status, PcMacroEditStatus::NoSuchLine);
    const PcMacroEdit renamed = library.renameMacro(1, "Run");
    ASSERT_TRUE(renamed.done());
    // A rename keeps the macro on the same line.
    EXPECT_EQ(renamed.select, 1u);
    EXPECT_EQ(library.listedNames().at(1), "Run");
    EXPECT_EQ(onDisk(), library.fileBytes());
}

TEST_F(PcMacroLibraryTest, LimitsOfNewAndImportOne) {
    // 98 records: `importOne` is allowed up to a 99th line, but only `newMacro` can add a 100th.
    std::vector<Bytes> records;
    for (int i = 0; i < 98; ++i)
        records.push_back(record("M" + std::to_string(i)));
    loadWith(records);
    ASSERT_EQ(writeFileAtomically(dir / "one.bin", record("Extra")), "");

    const PcMacroEdit imported = library.importOne(dir / "one.bin");
    EXPECT_TRUE(imported.done());
    EXPECT_EQ(imported.select, 98u);
    EXPECT_EQ(library.listedCount(), 99u);
    EXPECT_FALSE(library.canImportOne());
    // `importOne` takes raw bytes as well as a path.
    EXPECT_EQ(library.importOne(record("Another")).status, PcMacroEditStatus::Full);

    EXPECT_TRUE(library.canAddMacro());
    EXPECT_TRUE(library.newMacro("Last").done());
    EXPECT_EQ(library.listedCount(), 100u);
    EXPECT_FALSE(library.canAddMacro());
    EXPECT_EQ(library.newMacro("More").status, PcMacroEditStatus::Full);
    EXPECT_EQ(onDisk(), library.fileBytes());
}

TEST_F(PcMacroLibraryTest, ImportOneRefusalsKeepTheBytesWithoutALine) {
    loadWith({record("A", {0xA1, 0x21, 0x00})});
    const Bytes saved = onDisk();

    // A record without a name adds nothing.
    EXPECT_EQ(library.importOne(Bytes(272, 0)).status, PcMacroEditStatus::NotAMacro);
    EXPECT_EQ(library.importOne(dir / "missing.bin").status, PcMacroEditStatus::Unreadable);

    // The same name: the record's bytes stay in slot 1, which has no line, and are not saved.
    const Bytes duplicate = record("A", {0x04, 0x05, 0x06, 0x00});
    EXPECT_EQ(library.importOne(duplicate).status, PcMacroEditStatus::Duplicate);
    EXPECT_EQ(library.listedCount(), 1u);
    EXPECT_EQ(scriptOf(library.slot(1)), Bytes(duplicate.begin() + 16, duplicate.end()));
    EXPECT_EQ(onDisk(), saved);

    // A short file: its name and the script bytes it has; the slot's other bytes stay.
    const Bytes slotBefore = scriptOf(library.slot(1));
    // Keeping 18 bytes leaves the 16 name bytes and two script bytes. The import overwrites only
    // those two, so the rest of slot 1 keeps the refused duplicate's bytes.
    Bytes shortRecord = record("B", {0x82, 0x04});
    shortRecord.resize(18);
    ASSERT_TRUE(library.importOne(shortRecord).done());
    EXPECT_EQ(library.listedNames(), (Names{"A", "B"}));
    Bytes expected = slotBefore;
    expected[0] = 0x82;
    expected[1] = 0x04;
    EXPECT_EQ(scriptOf(library.slot(1)), expected);

    // A new macro starts from a cleared slot.
    ASSERT_EQ(library.importOne(record("A", {0xFE, 0x01})).status, PcMacroEditStatus::Duplicate);
    ASSERT_TRUE(library.newMacro("C").done());
    EXPECT_EQ(scriptOf(library.slot(2)), Bytes(256, 0));
}

TEST_F(PcMacroLibraryTest, ImportAllTakesWhatTheFileHas) {
    loadWith({record("A", {0xA1, 0x00}), record("B", Bytes(200, 0x21)), record("C", {0xA4, 0x00})});
    const Bytes oldB = scriptOf(library.slot(1));
    // One whole record and the name plus 84 script bytes of a second.
    Bytes imported = record("X", {0xA8, 0x00});
    const Bytes second = record("Y", Bytes(84, 0x28));
    imported.insert(imported.end(), second.begin(), second.begin() + 100);
    ASSERT_EQ(writeFileAtomically(dir / "all.bin", imported), "");

    const PcMacroEdit edit = library.importAll(dir / "all.bin");
    ASSERT_TRUE(edit.done());
    EXPECT_TRUE(edit.save->ok());
    EXPECT_EQ(library.listedNames(), (Names{"X", "Y", "C"}));
    EXPECT_EQ(scriptOf(library.slot(0)), Bytes(imported.begin() + 16, imported.begin() + 272));
    Bytes expectedY(84, 0x28);
    expectedY.insert(expectedY.end(), oldB.begin() + 84, oldB.end());
    EXPECT_EQ(scriptOf(library.slot(1)), expectedY);
    EXPECT_EQ(onDisk(), library.fileBytes());
}

TEST_F(PcMacroLibraryTest, UsedSlotsAreGatheredSoLinesAreSlots) {
    const Bytes a = record("A", {0xA1, 0x00});
    const Bytes b = record("B", {0xA2, 0x00});
    // A record with an empty name counts as unused even though it has script bytes. Loading
    // gathers the used slots to the front, so line n is slot n.
    Bytes unused = record("", {0x04, 0x01, 0x01});
    loadWith({unused, a, unused, b});
    EXPECT_EQ(library.listedNames(), (Names{"A", "B"}));
    EXPECT_EQ(scriptOf(library.slot(0)), Bytes(a.begin() + 16, a.end()));
    EXPECT_EQ(scriptOf(library.slot(1)), Bytes(b.begin() + 16, b.end()));
    EXPECT_TRUE(library.deleteMacro(0).done());
    EXPECT_EQ(library.listedNames(), Names{"B"});
}

TEST_F(PcMacroLibraryTest, ExportsUseTheSaveNamingRule) {
    loadWith({record("A", {0xA1, 0x21, 0x00}), record("B", {0xA2, 0x00})});
    // `exportOne` adds ".bin" to a name that lacks it and writes only that one 272-byte record.
    const PcMacroExport one = library.exportOne(1, dir / "one");
    ASSERT_TRUE(one.ok()) << one.error;
    EXPECT_EQ(one.path, dir / "one.bin");
    EXPECT_EQ(readFilePrefix(one.path, 1000).bytes, record("B", {0xA2, 0x00}));
    EXPECT_FALSE(library.exportOne(2, dir / "none").ok());

    const PcMacroExport all = library.exportAll(dir / "all.bin");
    ASSERT_TRUE(all.ok()) << all.error;
    // `exportAll` appends ".bin" even to a path that already ends in ".bin".
    EXPECT_EQ(all.path, dir / "all.bin.bin");
    EXPECT_EQ(readFilePrefix(all.path, 30000).bytes, library.fileBytes());

    PcMacroLibrary other;
    // Importing the export gives back the same names.
    ASSERT_TRUE(other.importAll(all.path).done());
    EXPECT_EQ(other.listedNames(), library.listedNames());
}

TEST_F(PcMacroLibraryTest, OpeningMeasuresTheScriptWithinTheSlot) {
    // "Click" measures 6: the 0x00 after 0xFE does not end the script, the final 0x00 does.
    // "Endless" has no end byte, so its length is 257, one past the slot. In "Foreign", 0x77 stops
    // the measure at length 2 with no end reached.
    Bytes endless(256, 0xFC); // repeat ends only: no end byte within the slot
    Bytes foreign = {0xA1, 0x77, 0x00};
    loadWith({record("Empty", {0x00}), record("Click", {0xA1, 0xFE, 0x00, 0x0A, 0x21, 0x00}),
              record("Endless", endless), record("Foreign", foreign)});
    struct Case {
        std::size_t slot;
        bool ended;
        std::size_t length;
    };
    const Case cases[] = {{0, true, 1}, {1, true, 6}, {2, false, 257}, {3, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const ScriptExtent extent = library.measure(c.slot);
        EXPECT_EQ(extent.ended, c.ended);
        EXPECT_EQ(library.slot(c.slot)->length, c.length);
    }
    // Past the last slot, `measure` counts zero events and `slot` returns null.
    EXPECT_EQ(library.measure(pclibrary::kSlotCount).events, 0u);
    EXPECT_EQ(library.slot(pclibrary::kSlotCount), nullptr);
}

TEST_F(PcMacroLibraryTest, RandomFilesNeverBreakTheLibrary) {
    // A fixed seed makes every run use the same 200 inputs.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, pclibrary::kFileLength + 300);
    for (int round = 0; round < 200; ++round) {
        // Exact-size heap buffers, so any read past them is caught.
        Bytes bytes(round % 3 == 0 ? length(random) % 600 : length(random));
        for (auto& each : bytes)
            each = static_cast<std::uint8_t>(byte(random) < 64 ? 0 : byte(random));
        PcMacroLibrary fuzzed;
        (void)(round % 2 == 0 ? fuzzed.importAll(bytes) : fuzzed.importOne(bytes));
        ASSERT_LE(fuzzed.listedCount(), pclibrary::kSlotCount);
        const Names names = fuzzed.listedNames();
        ASSERT_EQ(names.size(), fuzzed.listedCount());
        for (std::size_t s = 0; s < pclibrary::kSlotCount; ++s) {
            const ScriptExtent extent = fuzzed.measure(s);
            // Whatever the input, the listed count stays within the slots, names match the count,
            // every script measures within its 256 bytes and every listed slot is in use.
            ASSERT_LE(extent.events, pclibrary::kScriptLength);
            if (s < fuzzed.listedCount()) {
                ASSERT_TRUE(fuzzed.slot(s)->inUse());
            }
        }
    }
}

} // namespace
} // namespace gm
