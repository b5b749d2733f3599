/*
 * Tests the fire-macro area code on both chip variants, from one record up to the whole area.
 * scanFireRecord is checked on fixed scripts, on records cut at their end and on random bytes.
 * loadGunColumn and editGunField are checked for clamping and for patching bytes in place.
 * importFireMacroFile, importFireMacros and buildFireArea are checked against the layout that each
 * chip's SectionTable gives. Each test builds its own WorkingCopies, and every edit is checked by
 * reading the bytes back with a second loadGunColumn call.
 */
#include "macros/FireMacroArea.h"

#include "config/BuiltInImages.h"
#include "config/MouseConfig.h"
#include "config/SectionField.h"
#include "config/UserSectionFields.h"
#include "files/AtomicFile.h"
#include "macros/FireMacroAreaRecord.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <random>

namespace gm {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Table-driven tests run once per chip, because record length and area layout come from each
// chip's SectionTable.
constexpr ChipVariant kChips[] = {ChipVariant::Chip7721B, ChipVariant::Chip7723B};

Bytes padded(Bytes bytes, std::size_t length) {
    bytes.resize(length, 0);
    return bytes;
}

// The tests index fireMacros, fireMacroHeaders and the user section of these copies directly, so
// they need the sizes the chip's table gives.
WorkingCopies copiesFor(ChipVariant chip) {
    WorkingCopies copies;
    copies.sizeFor(SectionTable::forChip(chip));
    return copies;
}

// Each expected *At is the index of the item's first value byte, one past its code. In the
// built-in gun, FD at 0 gives shotCountAt 1 and shotCount 5. 04 at 7 gives moveAt 8, with x 0xFF
// read as -1 and y 6. FE at 10 gives delayAt 11, and 00 5A read big-endian gives 90, while the FE
// 00 0A at 3 is ignored.
TEST(FireMacroAreaRecord, ScanTakesTheLastOfEachItem) {
    struct Expected {
        // An empty optional means the item was not found, and its value field is then expected to
        // be 0.
        std::optional<std::size_t> shotCountAt, moveAt, delayAt;
        int shotCount, x, y, delay;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        Expected items;
    };
    // In values skipped, the FD and FE at 1 and 2 are the move's x and y (-3, -2), so the delay
    // comes from the FE at 3 as 01 02 = 258. In last wins, the second FD and the second move
    // replace the first ones.
    const Case cases[] = {
        {"built-in gun",
         {0xFD, 0x05, 0xA1, 0xFE, 0x00, 0x0A, 0x21, 0x04, 0xFF, 0x06, 0xFE, 0x00, 0x5A, 0xFC, 0x00},
         {1, 8, 11, 5, -1, 6, 90}},
        // Only the wait right after the move is the delay.
        {"press first",
         {0xA1, 0xFE, 0x00, 0x18, 0xFD, 0x00, 0x04, 0x00, 0x05, 0xFE,
          0x00, 0x32, 0xFC, 0x21, 0xFE, 0x00, 0x10, 0xA1, 0x21, 0x00},
         {5, 7, 10, 0, 0, 5, 50}},
        {"-128", {0x04, 0x80, 0x7F}, {{}, 1, {}, 0, -128, 127, 0}},
        {"wait not after a move",
         {0x04, 0x01, 0x02, 0xA1, 0xFE, 0x01, 0x00},
         {{}, 1, {}, 0, 1, 2, 0}},
        {"last wins",
         {0xFD, 0x01, 0xFD, 0x02, 0x04, 0x01, 0x01, 0x04, 0x03, 0x04},
         {3, 8, {}, 2, 3, 4, 0}},
        // Value bytes are never read as items.
        {"values skipped", {0x04, 0xFD, 0xFE, 0xFE, 0x01, 0x02, 0x00}, {{}, 1, 4, 0, -3, -2, 258}},
    };
    // Every case is padded with zeros to the chip's record length, and the expected items must not
    // change with that padding.
    for (const ChipVariant chip : kChips) {
        const std::size_t length = SectionTable::forChip(chip).fireMacroRecordLength;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(length));
            const Bytes record = padded(c.bytes, length);
            const FireRecordItems items = scanFireRecord(record);
            EXPECT_EQ(items.shotCountAt, c.items.shotCountAt);
            EXPECT_EQ(items.moveAt, c.items.moveAt);
            EXPECT_EQ(items.delayAt, c.items.delayAt);
            EXPECT_EQ(items.shotCount, c.items.shotCount);
            EXPECT_EQ(items.x, c.items.x);
            EXPECT_EQ(items.y, c.items.y);
            EXPECT_EQ(items.delay, c.items.delay);
        }
    }
}

// A shot count needs one value byte, a move two, and a delay two after the move's y. An item whose
// value bytes would run past the last byte is dropped, not half-read.
TEST(FireMacroAreaRecord, ItemsCutByTheRecordEndAreNotTaken) {
    for (const ChipVariant chip : kChips) {
        const std::size_t length = SectionTable::forChip(chip).fireMacroRecordLength;
        SCOPED_TRACE(length);
        Bytes record(length, 0);
        record[length - 2] = 0x04; // y would lie past the record
        EXPECT_FALSE(scanFireRecord(record).moveAt.has_value());
        record[length - 2] = 0xFD; // n is the last byte: it fits
        EXPECT_EQ(scanFireRecord(record).shotCountAt, length - 1);
        record[length - 2] = 0x00;
        record[length - 1] = 0xFD; // the scan stops before the last byte
        EXPECT_FALSE(scanFireRecord(record).shotCountAt.has_value());
        // A move at length-5 puts x and y at length-4 and length-3, so the FE at length-2 follows
        // the move, but its second delay byte would fall at length.
        record.assign(length, 0);
        record[length - 5] = 0x04;
        record[length - 2] = 0xFE; // the delay after the move does not fit
        EXPECT_FALSE(scanFireRecord(record).delayAt.has_value());
    }
}

// Text is clamped to the field's range: shot count 0..255, delay 0..65535, and X plus its offset
// (likewise Y) kept within -128..127. So X 100 with offset 40 shows 87 = 127 - 40, and offset 40
// with X 100 shows 27. Empty text is taken as 0, while a lone minus or non-numeric text is shown
// as typed and nothing is patched.
TEST(FireMacroAreaRecord, EditsAreClampedAndPatchedInPlace) {
    struct Case {
        GunField field;
        const char* text;
        int x, y, xOffset, yOffset; // the column before the edit
        const char* shown;
        bool patched;
        int value; // the field's value afterwards
    };
    using F = GunField;
    const Case cases[] = {
        {F::ShotCount, "20", 0, 0, 0, 0, "20", true, 20},
        {F::ShotCount, "300", 0, 0, 0, 0, "255", true, 255},
        {F::ShotCount, "-4", 0, 0, 0, 0, "0", true, 0},
        {F::ShotCount, "", 0, 0, 0, 0, "0", true, 0},
        {F::X, "-", 5, 0, 0, 0, "-", false, 5},
        {F::X, "abc", 5, 0, 0, 0, "abc", false, 5},
        {F::X, "200", 5, 0, 0, 0, "127", true, 127},
        {F::X, "-99999999999999", 5, 0, 0, 0, "-128", true, -128},
        {F::X, "100", 0, 0, 40, 0, "87", true, 87},
        {F::X, "-100", 0, 0, -40, 0, "-88", true, -88},
        {F::Y, "-100", 0, 0, 0, -40, "-88", true, -88},
        {F::Y, "", 0, 9, 0, 0, "0", true, 0},
        {F::XOffset, "40", 100, 0, 0, 0, "27", true, 27},
        {F::XOffset, "-128", -1, 0, 0, 0, "-127", true, -127},
        {F::YOffset, "-100", 0, -100, 0, 0, "-28", true, -28},
        {F::YOffset, "-", 0, 0, 0, 7, "-", false, 7},
        {F::Delay, "70000", 0, 0, 0, 0, "65535", true, 65535},
        {F::Delay, "258", 0, 0, 0, 0, "258", true, 258},
        {F::Delay, "-3", 0, 0, 0, 0, "0", true, 0},
    };
    // A record other than 0, so the offsets go through user::kXOffset[3] and kYOffset[3].
    constexpr std::size_t kRecord = 3;
    for (const ChipVariant chip : kChips) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " field " + std::to_string(int(c.field)) + " on " +
                         std::string(chipModelName(chip)));
            WorkingCopies copies = copiesFor(chip);
            Bytes& record = copies.fireMacros[kRecord];
            // The built-in gun script with the case's x and y in bytes 8 and 9. The casts store a
            // negative value as its two's-complement byte, so -1 becomes 0xFF.
            const Bytes script = {0xFD,
                                  0x05,
                                  0xA1,
                                  0xFE,
                                  0x00,
                                  0x0A,
                                  0x21,
                                  0x04,
                                  static_cast<std::uint8_t>(c.x),
                                  static_cast<std::uint8_t>(c.y),
                                  0xFE,
                                  0x00,
                                  0x5A,
                                  0xFC,
                                  0x00};
            std::copy(script.begin(), script.end(), record.begin());
            storeField(copies.user, user::kXOffset[kRecord], gunOffsetByte(std::int8_t(c.xOffset)));
            storeField(copies.user, user::kYOffset[kRecord], gunOffsetByte(std::int8_t(c.yOffset)));
            // Snapshots are taken after setup, so the checks below see only what the edit changed.
            const Bytes before = record;
            const UserSection userBefore = copies.user;

            std::optional<GunColumn> column = loadGunColumn(copies, kRecord);
            ASSERT_TRUE(column.has_value());
            // editGunField also updates column in place, and the shown array below reads that
            // updated column.
            const GunFieldEdit edit = editGunField(copies, *column, c.field, c.text);
            EXPECT_EQ(edit.shown, c.shown);
            EXPECT_EQ(edit.patched, c.patched);

            // Read back from the bytes, and check nothing else moved.
            const GunColumn after = *loadGunColumn(copies, kRecord);
            const int values[] = {after.items.shotCount, after.items.x, after.items.y,
                                  after.xOffset,         after.yOffset, after.items.delay};
            const int shown[] = {column->items.shotCount, column->items.x, column->items.y,
                                 column->xOffset,         column->yOffset, column->items.delay};
            // Both arrays are indexed by the field's enum value, so their order must match
            // GunField: ShotCount, X, Y, XOffset, YOffset, Delay.
            EXPECT_EQ(values[int(c.field)], c.value);
            EXPECT_EQ(shown[int(c.field)], c.value);
            // Offsets live in the user section and every other field in the record. A patch must
            // change exactly one of the two, and an unpatched edit must change neither.
            const bool inRecord = c.field != F::XOffset && c.field != F::YOffset;
            EXPECT_EQ(record == before, !(inRecord && c.patched));
            EXPECT_EQ(copies.user == userBefore, !(!inRecord && c.patched));
            EXPECT_EQ(record.size(), before.size());
        }
    }
}

// Record A1 21 00 has no shot count, move or delay, so no edit has bytes to patch. Each edit stays
// unpatched and shows the text, yet the column still takes the value, so column.items.delay ends
// at 7.
TEST(FireMacroAreaRecord, ARecordWithoutTheItemKeepsItsBytes) {
    WorkingCopies copies = copiesFor(ChipVariant::Chip7721B);
    copies.fireMacros[0] = padded({0xA1, 0x21, 0x00}, 24);
    const Bytes before = copies.fireMacros[0];
    GunColumn column = *loadGunColumn(copies, 0);
    for (const GunField field : {GunField::ShotCount, GunField::X, GunField::Y, GunField::Delay}) {
        const GunFieldEdit edit = editGunField(copies, column, field, "7");
        EXPECT_FALSE(edit.patched);
        EXPECT_EQ(edit.shown, "7");
    }
    EXPECT_EQ(copies.fireMacros[0], before);
    EXPECT_EQ(column.items.delay, 7);
    // An index equal to the record count gives no column.
    EXPECT_FALSE(loadGunColumn(copies, layout::kFireMacroCount).has_value());
}

// Record r of the file holds the byte r + 1 throughout, so where each record lands shows in the
// area. On both chips only the first 24 bytes of a record are taken, 240 in all. On a longer
// record the rest keeps its 0xEE, and header bytes 0x55 at 16 * r stay untouched when the chip has
// headers.
TEST(FireMacroArea, ImportPlacesTheRecordsInTheChipsLayout) {
    test::TempDir dir{"gm-fire"};
    Bytes file(firemacrofile::kFileLength);
    for (std::size_t i = 0; i < file.size(); ++i)
        file[i] = static_cast<std::uint8_t>(1 + i / firemacrofile::kRecordLength);
    ASSERT_EQ(writeFileAtomically(dir / "guns.bin", file), "");

    for (const ChipVariant chip : kChips) {
        SCOPED_TRACE(std::string(chipModelName(chip)));
        const SectionTable table = SectionTable::forChip(chip);
        WorkingCopies copies = copiesFor(chip);
        // These fill values differ from every imported byte, so bytes the import kept can be told
        // apart from bytes it wrote.
        for (auto& record : copies.fireMacros)
            std::fill(record.begin(), record.end(), 0xEE);
        for (auto& header : copies.fireMacroHeaders)
            header.fill(0x55);

        const FireMacroImport import = importFireMacroFile(dir / "guns.bin", copies, table);
        ASSERT_TRUE(import.ok()) << import.error;
        EXPECT_EQ(import.bytesTaken, 240u);
        EXPECT_EQ(import.area.offset, table.fireMacroArea.offset);
        EXPECT_EQ(import.area.length, table.fireMacroArea.length);
        EXPECT_EQ(import.bytes, copies.fireArea);

        // Bytes outside the records and headers are expected to be zero.
        Bytes expected(table.fireMacroArea.length, 0);
        for (std::size_t r = 0; r < 10; ++r) {
            const std::size_t at = table.fireMacroRecordsStart + r * table.fireMacroRecordLength;
            for (std::size_t i = 0; i < table.fireMacroRecordLength; ++i)
                expected[at + i] = i < 24 ? static_cast<std::uint8_t>(r + 1) : 0xEE;
            if (table.hasFireMacroHeaders)
                std::fill_n(expected.begin() + static_cast<long>(16 * r), 16, 0x55);
        }
        EXPECT_EQ(import.bytes, expected);

        // A short file replaces only the bytes it has; an unreadable one changes nothing.
        const Bytes second = copies.fireMacros[1];
        // 30 bytes cover record 0's 24 and the first 6 of record 1, and bytesTaken reports 30.
        const FireMacroImport shortImport = importFireMacros(Bytes(30, 0x77), copies, table);
        EXPECT_EQ(shortImport.bytesTaken, 30u);
        EXPECT_TRUE(std::all_of(copies.fireMacros[0].begin(), copies.fireMacros[0].begin() + 24,
                                [](std::uint8_t b) { return b == 0x77; }));
        Bytes expectedSecond = second;
        std::fill_n(expectedSecond.begin(), 6, 0x77);
        EXPECT_EQ(copies.fireMacros[1], expectedSecond);
        const WorkingCopies kept = copies;
        EXPECT_FALSE(importFireMacroFile(dir / "missing.bin", copies, table).ok());
        EXPECT_EQ(copies.fireArea, kept.fireArea);
        EXPECT_EQ(copies.fireMacros, kept.fireMacros);
    }
}

// ExtractSections splits the built-in image into working copies, and buildFireArea joins them
// again. Everything from the area start to the end of the tenth record must equal the image byte
// for byte, including the bytes before fireMacroRecordsStart. The bytes after the records come
// back as zero whatever the image held there.
TEST(FireMacroArea, RebuildKeepsTheNameFieldsAndRecordsAsRead) {
    for (const ChipVariant chip : kChips) {
        SCOPED_TRACE(std::string(chipModelName(chip)));
        const std::optional<ConfigImage> image = loadBuiltInImage(chip, 1);
        ASSERT_TRUE(image.has_value());
        MouseConfig config;
        config.identify(chip);
        config.image = *image;
        (void)ExtractSections(config);
        const Region area = config.table.fireMacroArea;
        const std::size_t used =
            config.table.fireMacroRecordsStart + 10 * config.table.fireMacroRecordLength;
        const Bytes rebuilt = buildFireArea(config.copies, config.table);
        ASSERT_EQ(rebuilt.size(), area.length);
        EXPECT_TRUE(std::equal(rebuilt.begin(), rebuilt.begin() + static_cast<long>(used),
                               image->begin() + static_cast<long>(area.offset)));
        EXPECT_TRUE(std::all_of(rebuilt.begin() + static_cast<long>(used), rebuilt.end(),
                                [](std::uint8_t b) { return b == 0; }));
    }
}

TEST(FireMacroArea, RandomBytesNeverRunPastARecord) {
    // A fixed seed, so a failing round repeats on every run.
    std::mt19937 random(7723);
    std::uniform_int_distribution<int> byte(0, 255);
    // Item codes are made frequent so that cut items at the record end come up often.
    const std::uint8_t kFavoured[] = {0x04, 0xFD, 0xFE, 0x00};
    // About half the bytes come from kFavoured, and the rest are uniform over 0..255.
    const auto randomByte = [&] {
        const int pick = byte(random);
        return pick < 128 ? kFavoured[pick % 4] : static_cast<std::uint8_t>(byte(random));
    };
    const GunField kFields[] = {GunField::ShotCount, GunField::X,       GunField::Y,
                                GunField::XOffset,   GunField::YOffset, GunField::Delay};
    const char* kTexts[] = {"", "-", "0", "127", "-128", "999999", "-999999", "12a", "65536"};
    // Each round scans a random record of 0..40 bytes, edits it through a column, and imports a
    // random file into the chip's area.
    for (int round = 0; round < 2000; ++round) {
        // An exact-size heap buffer of any length, so any read past it is caught.
        Bytes record(static_cast<std::size_t>(byte(random)) % 41);
        for (auto& each : record)
            each = randomByte();
        const FireRecordItems items = scanFireRecord(record);
        // An item found at at, with width value bytes, must end within the record; a missing item
        // passes.
        const auto inside = [&record](std::optional<std::size_t> at, std::size_t width) {
            return !at || *at + width <= record.size();
        };
        ASSERT_TRUE(inside(items.shotCountAt, 1));
        ASSERT_TRUE(inside(items.moveAt, 2));
        ASSERT_TRUE(inside(items.delayAt, 2));

        const ChipVariant chip = kChips[round % 2];
        WorkingCopies copies = copiesFor(chip);
        const std::size_t r = static_cast<std::size_t>(round) % 10;
        // The record is resized to the random length, so editGunField works on a buffer of exactly
        // that size and must not grow it.
        copies.fireMacros[r].resize(record.size());
        std::copy(record.begin(), record.end(), copies.fireMacros[r].begin());
        GunColumn column = *loadGunColumn(copies, r);
        const GunFieldEdit edit =
            editGunField(copies, column, kFields[byte(random) % 6], kTexts[byte(random) % 9]);
        ASSERT_EQ(copies.fireMacros[r].size(), record.size());
        // The offsets start at 0, so every edit keeps X + offset and Y + offset in a byte.
        for (const int sum : {column.items.x + column.xOffset, column.items.y + column.yOffset}) {
            ASSERT_GE(sum, -128);
            ASSERT_LE(sum, 127);
        }
        // Shown text must never be empty, even when the edit text was empty.
        ASSERT_EQ(edit.shown.empty(), false);

        // File sizes run from 0 to 257 bytes, both shorter and longer than the 240 an import
        // takes.
        Bytes file(static_cast<std::size_t>(byte(random)) + static_cast<std::size_t>(round % 3));
        for (auto& each : file)
            each = randomByte();
        const SectionTable table = SectionTable::forChip(chip);
        const FireMacroImport import = importFireMacros(file, copies, table);
        // Whatever the file size, the import returns a whole area and never reports more bytes
        // taken than the file held.
        ASSERT_EQ(import.bytes.size(), table.fireMacroArea.length);
        ASSERT_LE(import.bytesTaken, file.size());
    }
}

} // namespace
} // namespace gm
