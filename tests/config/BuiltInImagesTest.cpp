/*
 * Checks each configuration image embedded for the two chip variants against byte-level
 * expectations. Each test fetches an image by chip and number through embedded(), which turns a
 * missing resource into an empty span, so a size assertion fails before any offset is read. The
 * tests cover section checksums, fixed byte runs, erased areas, the patch header's length and
 * checksum, how the images of one chip may differ, the fire-macro recoil scripts and their header
 * names, and whether the default-image generator rebuilds every embedded file byte for byte.
 * Offsets come from layout and SectionTable, plus local constants for the patch header and the MCU
 * LED section.
 */
#include "config/BuiltInImages.h"

#include "config/DeviceIds.h"
#include "config/SectionChecksum.h"
#include "config/SectionTable.h"
#include "default-images/DefaultImages.h"
#include "macros/ScriptScan.h"
#include "skin/EmbeddedResources.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gm {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Image = std::span<const std::uint8_t>;

// The chips every per-image test loops over; forEachImage visits kBuiltInImageCount images for
// each of them.
constexpr ChipVariant kChips[] = {ChipVariant::Chip7721B, ChipVariant::Chip7723B};
// As the tests read it, the patch header keeps the program length big-endian at +2 and the program
// checksum at +6, with fixed bytes at +0 and +4.
constexpr std::size_t kPatchHeader = 1008;
// The MCU LED section spans kMcuLedLength bytes from here. On the 7721B it must pass the checksum
// test, and on the 7723B it must be all 0xFF.
constexpr std::size_t kMcuLedSection = 1016;
constexpr std::size_t kMcuLedLength = 8;

// The embedded image, or an empty span when it is missing.
Image embedded(ChipVariant chip, int number) {
    // findResource gives an optional view of the bytes, so an unknown name yields no value rather
    // than a read error.
    const auto bytes = findResource(builtInImageName(chip, number));
    return bytes ? *bytes : Image{};
}

// Copies into a vector so that EXPECT_EQ compares by value and prints both runs on failure. The
// range is not checked here, so callers keep offset + length within the image.
Bytes slice(Image image, std::size_t offset, std::size_t length) {
    return Bytes(image.begin() + static_cast<long>(offset),
                 image.begin() + static_cast<long>(offset + length));
}

Bytes repeated(std::size_t count, std::uint8_t value) {
    return Bytes(count, value);
}

// High byte first: bytes 0x02 0xE0 read as 0x02E0 = 736.
unsigned bigEndian16(Image image, std::size_t offset) {
    return static_cast<unsigned>(image[offset] << 8 | image[offset + 1]);
}

// Runs every check for the six images; the image is asserted complete first.
template <typename Check> void forEachImage(Check check) {
    for (const ChipVariant chip : kChips) {
        for (int number = 1; number <= kBuiltInImageCount; ++number) {
            // Puts the image name on every failure message raised for this image.
            SCOPED_TRACE(builtInImageName(chip, number));
            const Image image = embedded(chip, number);
            ASSERT_EQ(image.size(), kConfigImageSize);
            check(chip, number, image);
        }
    }
}

// Collects the regions that must carry a checksum: the vendor section, the user section and every
// profile section, plus the MCU LED section on the 7721B only.
TEST(BuiltInImages, CheckedSectionsCarryValidChecksums) {
    forEachImage([](ChipVariant chip, int, Image image) {
        std::vector<Region> checked = {layout::kVendorSection, layout::kUserSection};
        checked.insert(checked.end(), std::begin(layout::kProfileSections),
                       std::end(layout::kProfileSections));
        if (chip == ChipVariant::Chip7721B) // the 7723B leaves its MCU LED section erased
            checked.push_back({kMcuLedSection, kMcuLedLength});
        for (const Region& region : checked)
            EXPECT_TRUE(hasValidChecksum(image.subspan(region.offset, region.length)))
                << "section at " << region.offset;
    });
}

// Each Stated entry is a run of bytes expected at an offset. The common table applies to both
// chips, and then the chip's own table is checked.
TEST(BuiltInImages, HoldTheStatedBytes) {
    struct Stated {
        std::size_t offset;
        Bytes bytes;
    };
    // Vendor id then product id, each high byte first, starting at offset 0.
    const Bytes ids = {static_cast<std::uint8_t>(kDefaultVendorId >> 8),
                       static_cast<std::uint8_t>(kDefaultVendorId & 0xFF),
                       static_cast<std::uint8_t>(kDefaultProductId >> 8),
                       static_cast<std::uint8_t>(kDefaultProductId & 0xFF)};
    // Compared as one 31-byte run starting at offset 9.
    const Bytes sensor = {0x20, 0x35, 0x29, 0x10, 0x30, 0x1A, 0x00, 0x00, 0x45, 0x02, 0xEF,
                          0x10, 0xEF, 0x10, 0xEF, 0x10, 0xFF, 0x10, 0x50, 0x03, 0x01, 0x02,
                          0x48, 0x96, 0xFA, 0x20, 0x1E, 0x02, 0x01, 0x20, 0x00};
    // Sixteen characters with no terminator: 111 + 16 = 127, where the next run begins.
    const Bytes product = {'H', 'I', 'D', ' ', 'G', 'a', 'm', 'i',
                           'n', 'g', ' ', 'M', 'o', 'u', 's', 'e'};
    const std::vector<Stated> common = {
        {0, ids},
        {9, sensor},
        {111, product},
        {127, {0x00, 0x00, 0x00, 0x00, 0x0E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {143, repeated(20, 0x00)}, // combo keys 5-9
        {kPatchHeader, {0x04, 0x00}},
        {kPatchHeader + 4, {0x00, 0x1A}},
    };
    const std::vector<Stated> only7721B = {
        {4, {0xBF, 0x1F, 0x7F, 0x4F, 0xAF}},
        {40, {0x06, 0x87, 0xFE, 0x05, 0x63, 0x98, 0xBA, 0x00}},
        {48, {0x00, 0x00, 0x00, 0xFF, 0x00, 0x64, 0x00, 0x64, 0x08}},
        {139, {0x07, 0xD1, 0xF0, 0x18}},
        {484, {0xFF, 0xFF, 0x02, 0x00, 0x3C, 0x04, 0x00, 0x3C, 0x07, 0x00, 0x3C, 0xE0}},
        {kPatchHeader + 2, {0x02, 0xE0}}, // 736
        {kMcuLedSection + 2, repeated(5, 0x00)},
    };
    const std::vector<Stated> only7723B = {
        {4, {0xBF, 0xFF, 0x7F, 0xFF, 0xAF}},
        {40, {0x1C, 0x1A, 0x3F, 0x05, 0x63, 0x98, 0xBA, 0x0A}},
        {48, {0x01, 0x00, 0x80, 0x00, 0x00, 0x64, 0x01, 0x2C, 0x08}},
        {139, {0x07, 0xD1, 0xF0, 0x20}},
        {484, {0xFF, 0xFF, 0x01, 0x00, 0x3C, 0x02, 0x00, 0x3C, 0x04, 0x00, 0x3C, 0xE0}},
        {kPatchHeader + 2, {0x02, 0x00}}, // 512
        {kMcuLedSection, repeated(kMcuLedLength, 0xFF)},
    };
    // The braced list holds two table pointers, common and then the table of this image's chip.
    forEachImage([&](ChipVariant chip, int, Image image) {
        for (const auto* table :
             {&common, chip == ChipVariant::Chip7721B ? &only7721B : &only7723B})
            for (const Stated& stated : *table)
                EXPECT_EQ(slice(image, stated.offset, stated.bytes.size()), stated.bytes)
                    << "at offset " << stated.offset;
    });
}

// The erased run reaches from the reserved block up to the fire-key block. Its length is the
// difference of their offsets, so it assumes the fire-key block comes after the reserved block.
TEST(BuiltInImages, ReservedBytesAreErasedAndTheMacroDirectoryIsEmpty) {
    forEachImage([](ChipVariant chip, int, Image image) {
        const Region erased{layout::kReservedBlock.offset,
                            layout::kFireKeyBlock.offset - layout::kReservedBlock.offset};
        EXPECT_EQ(slice(image, erased.offset, erased.length), repeated(erased.length, 0xFF));
        // No entry: the first name bytes are zero, and so is the rest of the block.
        EXPECT_EQ(slice(image, layout::kMacro7790Block.offset, layout::kMacro7790Block.length),
                  repeated(layout::kMacro7790Block.length, 0x00));
        // Past the declared program the patch-code area is erased.
        const Region area = SectionTable::forChip(chip).patchCodeArea;
        // The program length declared in the patch header. The ASSERT_LE keeps area.length -
        // program from wrapping around below zero when the header is bad.
        const std::size_t program = bigEndian16(image, kPatchHeader + 2);
        ASSERT_LE(program, area.length);
        EXPECT_EQ(slice(image, area.offset + program, area.length - program),
                  repeated(area.length - program, 0xFF));
    });
}

// The stored checksum is the byte sum of the program, cut to 16 bits and XORed with 0x015A. For
// example, a sum of 0x12345 keeps 0x2345, and 0x2345 ^ 0x015A = 0x221F.
TEST(BuiltInImages, PatchHeaderCarriesTheProgramLengthAndChecksum) {
    forEachImage([](ChipVariant chip, int, Image image) {
        const std::size_t length = bigEndian16(image, kPatchHeader + 2);
        EXPECT_EQ(length, chip == ChipVariant::Chip7721B ? 736u : 512u);
        const Image program = image.subspan(layout::kPatchCodeOffset, length);
        // With at most 736 bytes of at most 255 each, the sum stays under 188,000, so an unsigned
        // cannot overflow.
        unsigned sum = 0;
        for (const std::uint8_t byte : program)
            sum += byte;
        EXPECT_EQ(bigEndian16(image, kPatchHeader + 6), (sum & 0xFFFF) ^ 0x015A);
        EXPECT_NE(program[0], 0xFF); // a program, not erased memory
    });
}

// The four-iterator std::equal also fails when the lengths differ, so a missing later image counts
// as a mismatch.
TEST(BuiltInImages, The7721BImagesAreIdentical) {
    const Image first = embedded(ChipVariant::Chip7721B, 1);
    ASSERT_EQ(first.size(), kConfigImageSize);
    for (int number = 2; number <= kBuiltInImageCount; ++number) {
        const Image other = embedded(ChipVariant::Chip7721B, number);
        EXPECT_TRUE(std::equal(first.begin(), first.end(), other.begin(), other.end())) << number;
    }
}

TEST(BuiltInImages, The7723BImagesDifferOnlyInUserSectionGamingKey12AndFireMacros) {
    const SectionTable table = SectionTable::forChip(ChipVariant::Chip7723B);
    // The fire-macro records begin fireMacroRecordsStart bytes into the fire-macro area and take
    // kFireMacroCount fixed-length records.
    const Region records{table.fireMacroArea.offset + table.fireMacroRecordsStart,
                         layout::kFireMacroCount * table.fireMacroRecordLength};
    const Region gaming = layout::kProfileSections[1];
    const Region key12{gaming.offset + 11 * layout::kFunctionCodeLength,
                       layout::kFunctionCodeLength + 1}; // the key and the section checksum
    // Regions are half-open: offset is inside when region.offset <= offset < region.end().
    auto mayDiffer = [&](std::size_t offset) {
        for (const Region& region : {layout::kUserSection, key12, records})
            if (offset >= region.offset && offset < region.end())
                return true;
        return false;
    };
    const Image images[] = {embedded(ChipVariant::Chip7723B, 1),
                            embedded(ChipVariant::Chip7723B, 2),
                            embedded(ChipVariant::Chip7723B, 3)};
    for (const Image image : images)
        ASSERT_EQ(image.size(), kConfigImageSize);

    // Visits the pairs (1,2), (1,3) and (2,3). The ASSERT stops a pair at its first byte that
    // differs outside the allowed regions.
    for (std::size_t a = 0; a < 3; ++a) {
        for (std::size_t b = a + 1; b < 3; ++b) {
            SCOPED_TRACE("images " + std::to_string(a + 1) + " and " + std::to_string(b + 1));
            for (std::size_t offset = 0; offset < kConfigImageSize; ++offset) {
                if (images[a][offset] != images[b][offset]) {
                    ASSERT_TRUE(mayDiffer(offset)) << "differs at " << offset;
                }
            }
            const auto differs = [&](const Region& region) {
                return slice(images[a], region.offset, region.length) !=
                       slice(images[b], region.offset, region.length);
            };
            EXPECT_TRUE(differs(layout::kUserSection));
            EXPECT_TRUE(differs(records));
            // b == 2 holds for the pairs that include image 3, the only pairs in which key 12 is
            // expected to differ.
            EXPECT_EQ(differs(key12), b == 2); // only image 3 changes the gaming key 12
        }
    }
}

// Reads raw user-section bytes at fixed offsets: the profile at 164, the LED type and mode at 165,
// and the current CPI level at 166. The vendor section supplies the enabled-mode mask at 42 and
// the number of CPI levels at 43.
TEST(BuiltInImages, UserSectionsAgreeWithTheirChipAndVendorSection) {
    forEachImage([](ChipVariant chip, int, Image image) {
        const std::uint8_t profileByte = image[164];
        const std::uint8_t ledTypeMode = image[165];
        const std::uint8_t ledModeMask = image[42];
        if (chip == ChipVariant::Chip7721B) // MCU LED strip: type bits 10, count bits 00
            EXPECT_EQ(ledTypeMode & 0xF0, 0x80);
        else // RGB LED
            EXPECT_EQ(ledTypeMode & 0xC0, 0x00);
        // The low nibble of 165 is a mode index whose bit must be set in the mask; for example,
        // mode 3 needs 0x08.
        EXPECT_TRUE(ledModeMask & (1u << (ledTypeMode & 0x0F))) << "mode not enabled";
        EXPECT_LE(image[166], image[43]) << "current CPI level beyond the levels";
        // Profiles are 0 to 2 in the low nibble. Only profile 1, the gaming profile, sets the
        // three bytes at 168, and its third byte is the chip's fire-macro slot size cut to a byte.
        EXPECT_LE(profileByte & 0x0F, 2);
        const bool gaming = (profileByte & 0x0F) == 1;
        const Bytes gunParams =
            gaming ? Bytes{0x0F, 0x00,
                           static_cast<std::uint8_t>(SectionTable::forChip(chip).fireMacroSlotSize)}
                   : Bytes{0x00, 0x00, 0x00};
        EXPECT_EQ(slice(image, 168, 3), gunParams);
    });
}

TEST(BuiltInImages, Image3GamingKey12PlaysRecordsOfTheFireMacroTable) {
    const Image image = embedded(ChipVariant::Chip7723B, 3);
    ASSERT_EQ(image.size(), kConfigImageSize);
    // Key 12 of profile section 1, with 4 bytes for each function code.
    const std::size_t key12 = layout::kProfileSections[1].offset + 11 * 4;
    EXPECT_EQ(image[key12], 0x0B); // a gun code
    // The low nibble of byte 1 is the first record played and byte 2 the count. first + count must
    // not pass the table, so first 2 with count 3 plays records 2, 3 and 4.
    const unsigned first = image[key12 + 1] & 0x0Fu;
    const unsigned count = image[key12 + 2];
    EXPECT_GE(count, 1u);
    EXPECT_LE(first + count, layout::kFireMacroCount);
}

// The fire-page events; the gun page patches the count, the pull and the wait after it.
bool isFireEvent(std::uint8_t code) {
    using namespace script;
    // Only these events may appear in a fire record; anything else fails the walk below.
    for (const std::uint8_t fire :
         {kEnd, press(kLeftButton), kLeftButton, kMove, kWait, kRepeatStart, kRepeatEnd})
        if (code == fire)
            return true;
    return false;
}

// The fire editor's record length: first index of three zero bytes, plus one.
std::size_t editorLength(Image record) {
    for (std::size_t i = 0; i < record.size(); ++i) {
        // Positions past the end read as zero. So {7, 1, 0, 0} matches at i = 2 and gives a length
        // of 3, and a record with no such run gives 0.
        const auto at = [&](std::size_t k) { return k < record.size() ? record[k] : 0; };
        if (at(i) == 0 && at(i + 1) == 0 && at(i + 2) == 0)
            return i + 1;
    }
    return 0;
}

struct Pull {
    // x and y keep the offsets of the last move event, read as signed bytes.
    int x = 0;
    int y = 0;
};

// Walks each record event by event over the length that scriptLength reports. That length must
// match the editor's rule. The walk counts repeat nesting, which never drops below zero and ends
// at zero, and it needs exactly one move. That move must pull down and sideways, with |x| < y.
TEST(BuiltInImages, FireMacrosAreRecoilScriptsThatEndInsideTheirRecords) {
    // pulls[record][image] of the 7723B, to compare the images' tuning.
    std::array<std::array<Pull, 3>, layout::kFireMacroCount> pulls{};
    forEachImage([&](ChipVariant chip, int number, Image image) {
        const SectionTable table = SectionTable::forChip(chip);
        for (std::size_t r = 0; r < layout::kFireMacroCount; ++r) {
            SCOPED_TRACE("record " + std::to_string(r));
            const Image record =
                image.subspan(table.fireMacroArea.offset + table.fireMacroRecordsStart +
                                  r * table.fireMacroRecordLength,
                              table.fireMacroRecordLength);
            const auto length = script::scriptLength(record);
            ASSERT_TRUE(length.has_value());
            EXPECT_EQ(editorLength(record), *length);

            int depth = 0;
            int moves = 0;
            Pull pull;
            // Each step advances by the length of the current event, so the walk depends on every
            // code having an event entry.
            for (std::size_t i = 0; i < *length; i += script::eventFor(record[i])->length) {
                ASSERT_TRUE(isFireEvent(record[i])) << "event " << int(record[i]);
                depth += record[i] == script::kRepeatStart;
                depth -= record[i] == script::kRepeatEnd;
                ASSERT_GE(depth, 0);
                if (record[i] == script::kMove) {
                    ++moves;
                    // Casting to int8_t makes a byte such as 0xFE read as -2.
                    pull = {static_cast<std::int8_t>(record[i + 1]),
                            static_cast<std::int8_t>(record[i + 2])};
                }
            }
            EXPECT_EQ(depth, 0);
            EXPECT_EQ(moves, 1);
            EXPECT_GT(pull.y, 0) << "pulls down";
            EXPECT_NE(pull.x, 0) << "and sideways";
            EXPECT_LT(std::abs(pull.x), pull.y) << "slightly";
            // Only the 7723B pulls are stored, indexed by image number minus one, for the
            // comparison across images below.
            if (chip == ChipVariant::Chip7723B)
                pulls[r][static_cast<std::size_t>(number - 1)] = pull;
        }
    });
    // Images 2 and 3 start at a higher CPI and pull harder.
    for (const auto& pull : pulls) {
        // For each record, y must rise strictly from image 1 to image 2 to image 3.
        EXPECT_LT(pull[0].y, pull[1].y);
        EXPECT_LT(pull[1].y, pull[2].y);
    }
}

// The header area holds one 16-byte record per macro at the start of the fire-macro area. Each
// character sits in the odd byte of a 16-bit unit, so "Macro1" puts 'M' at 1, 'a' at 3 and so on
// up to '1' at 11, with zeros elsewhere.
TEST(BuiltInImages, The7723BHeaderRecordsNameTheMacros) {
    const SectionTable table = SectionTable::forChip(ChipVariant::Chip7723B);
    for (int number = 1; number <= kBuiltInImageCount; ++number) {
        const Image image = embedded(ChipVariant::Chip7723B, number);
        ASSERT_EQ(image.size(), kConfigImageSize);
        for (std::size_t r = 0; r < layout::kFireMacroCount; ++r) {
            Bytes expected(layout::kFireMacroHeaderLength, 0x00);
            const std::string name = "Macro" + std::to_string(r + 1);
            for (std::size_t i = 0; i < name.size(); ++i)
                expected[2 * i + 1] = static_cast<std::uint8_t>(name[i]);
            EXPECT_EQ(slice(image, table.fireMacroArea.offset + 16 * r, 16), expected) << name;
        }
    }
}

TEST(BuiltInImages, GeneratorReproducesTheEmbeddedFiles) {
    // The generator must give one image per number for each chip plus one more file, and each must
    // already exist as an embedded resource with the same bytes.
    const std::vector<defaults::GeneratedFile> files = defaults::buildAllResources();
    EXPECT_EQ(files.size(), 2u * kBuiltInImageCount + 1);
    for (const defaults::GeneratedFile& file : files) {
        SCOPED_TRACE(file.name);
        const auto embeddedBytes = findResource(file.name);
        ASSERT_TRUE(embeddedBytes.has_value());
        EXPECT_TRUE(std::equal(file.bytes.begin(), file.bytes.end(), embeddedBytes->begin(),
                               embeddedBytes->end()));
    }
}

} // namespace
} // namespace gm
