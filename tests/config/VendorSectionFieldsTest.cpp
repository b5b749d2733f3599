/*
 * Tests the vendor section's field table and the generic accessors over it. Option fields are bit
 * ranges inside one byte whose combo items map to stored values through a per-field coding. Word,
 * colour and text fields span several bytes, and the CPI level table packs two levels into each
 * byte. Writes go through storeField, which must change only the field's own bits, and reads go
 * through optionItem or fieldValue, so the tests check round trips and that neighbouring bits and
 * bytes survive.
 */
#include "config/VendorSectionFields.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// --- combo-box mappings -------------------------------------------------------------------------

struct CodingCase {
    const OptionField* field;
    int item;
    std::uint8_t stored;
};

TEST(VendorFieldsOptionCoding, EachItemStoresItsValueAndDecodesBack) {
    // Codings differ by field: kCPIIndication shifts items up by one, kCPISet reverses its four
    // items, kCPIPrescaleSel swaps items 0 and 3, and the other fields listed store the item
    // number itself.
    const CodingCase cases[] = {
        {&vendor::kCPIIndication, 0, 1},  {&vendor::kCPIIndication, 1, 2},
        {&vendor::kCPIIndication, 2, 3},  {&vendor::kCPISet, 0, 3},
        {&vendor::kCPISet, 1, 2},         {&vendor::kCPISet, 2, 1},
        {&vendor::kCPISet, 3, 0},         {&vendor::kCPIPrescaleSel, 0, 3},
        {&vendor::kCPIPrescaleSel, 1, 1}, {&vendor::kCPIPrescaleSel, 2, 2},
        {&vendor::kCPIPrescaleSel, 3, 0}, {&vendor::kCPILevel, 1, 1},
        {&vendor::kSensorRotation, 3, 3}, {&vendor::kLEDModeFuse, 2, 2},
        {&vendor::kSensorSleep, 1, 1},
    };
    for (const CodingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.field->name << " item " << c.item);
        EXPECT_EQ(optionStoredValue(*c.field, c.item), c.stored);
        EXPECT_EQ(optionItemOf(*c.field, c.stored), c.item);
    }
}

TEST(VendorFieldsOptionCoding, StoredZeroCPIIndicationShowsNoIndication) {
    // Stored 0 has no item of its own, so it decodes to item 0 just as stored 1 does, while the
    // combo still holds three items.
    EXPECT_EQ(optionItemOf(vendor::kCPIIndication, 0), 0);
    EXPECT_EQ(optionItemCount(vendor::kCPIIndication), 3);
}

TEST(VendorFieldsOptionCoding, ItemsTheComboDoesNotHaveStoreNothing) {
    // Items at or past the count, negative items and kNoItem all give an empty result.
    const std::pair<const OptionField*, int> cases[] = {
        {&vendor::kCPIIndication, 3}, {&vendor::kCPISet, 4},        {&vendor::kCPIPrescaleSel, -1},
        {&vendor::kKbdType, 2},       {&vendor::kRepRate, kNoItem},
    };
    for (const auto& [field, item] : cases)
        EXPECT_FALSE(optionStoredValue(*field, item)) << field->name << " item " << item;
}

// The option bytes of the built-in images decode to the items their captions name.
TEST(VendorFieldsOptionCoding, BuiltInOptionBytesDecode) {
    struct Case {
        const OptionField* field;
        std::uint8_t optionByte;
        int item;
    };
    const Case cases[] = {
        {&vendor::kICType, 0xBF, 2},         {&vendor::kRepRate, 0xBF, 3}, // 1000 Hz
        {&vendor::kSensorEnhance, 0xBF, 1},  {&vendor::kPackage, 0x1F, 0}, // V-Ezod LED
        {&vendor::kKbdType, 0x1F, 0},        {&vendor::kCPIIndication, 0x1F, 0},
        {&vendor::kCPISet, 0x1F, 0},         {&vendor::kCPILevel, 0x1F, 3},       // "2nd"
        {&vendor::kPackage, 0xFF, 1},        {&vendor::kCPIIndication, 0xFF, 2},  // "Flash"
        {&vendor::kSensorRotation, 0x7F, 1}, {&vendor::kCPIPrescaleSel, 0x7F, 0}, // "1.00x"
        {&vendor::kFireKeyFreq, 0x7F, 3},    {&vendor::kFireKeyCount, 0x7F, 3},
    };
    for (const Case& c : cases) {
        VendorSection section{};
        // The whole option byte is placed at the field's offset, so optionItem must pick out the
        // field's own bits, since several fields here read the same byte value.
        section[c.field->bits.offset] = c.optionByte;
        EXPECT_EQ(optionItem(section, *c.field), c.item) << c.field->name;
    }
}

// --- bit fields keep the bits around them -----------------------------------------------------

TEST(VendorFieldsBits, StoringAnOptionFieldChangesOnlyItsBits) {
    VendorSection section{};
    section[4] = 0x05; // Option0 bits 2-0: nobody's
    section[8] = 0xA0; // Option7 bits 7-4: nobody's
    // Every item of every option field is stored in turn. After the checks the item is stored
    // again, so the section fills up and later fields meet bytes where earlier fields are already
    // set.
    for (const OptionField& field : vendor::kOptionFields) {
        for (int item = 0; item < optionItemCount(field); ++item) {
            SCOPED_TRACE(testing::Message() << field.name << " item " << item);
            const VendorSection before = section;
            storeField(section, field.bits, *optionStoredValue(field, item));
            EXPECT_EQ(optionItem(section, field), item);
            // mask() gives the field's bits within its byte, so its complement covers the bits
            // that must come through unchanged.
            const std::uint8_t others = static_cast<std::uint8_t>(~field.bits.mask());
            EXPECT_EQ(section[field.bits.offset] & others, before[field.bits.offset] & others);
            // Putting the field's byte back must restore the whole earlier section, which shows
            // that no other byte moved.
            section[field.bits.offset] = before[field.bits.offset];
            EXPECT_EQ(section, before); // no other byte touched
            storeField(section, field.bits, *optionStoredValue(field, item));
        }
    }
    // The bits that no field owns still hold the values set at the start.
    EXPECT_EQ(section[4] & 0x07, 0x05);
    EXPECT_EQ(section[8] >> 4, 0x0A);
}

TEST(VendorFieldsBits, AValueWiderThanItsFieldIsCutToTheField) {
    VendorSection section{};
    section[5] = 0xFF;
    storeField(section, vendor::kCPISet.bits, 0x04); // only the low two bits count
    // The result shows that the field occupies bits 3-2: 0x04 cut to two bits is 0, so those bits
    // clear and 0xFF becomes 0xF3.
    EXPECT_EQ(section[5], 0xF3);
}

// --- words, colours, text ---------------------------------------------------------------------

TEST(VendorFieldsValues, WordsAreBigEndian) {
    VendorSection section{};
    // The high byte goes first: kUpper fills bytes 50-51 and kUsbVendorId fills bytes 0-1.
    storeField(section, vendor::kUpper, 0x1234);
    storeField(section, vendor::kUsbVendorId, 0x04D9);
    EXPECT_EQ(section[50], 0x12);
    EXPECT_EQ(section[51], 0x34);
    EXPECT_EQ(section[0], 0x04);
    EXPECT_EQ(section[1], 0xD9);
    EXPECT_EQ(fieldValue(section, vendor::kUpper), 0x1234);
    EXPECT_EQ(fieldValue(section, vendor::kUsbVendorId), 0x04D9);
}

TEST(VendorFieldsValues, ColoursAreRedGreenBlueAndShowAsBgrScreenValues) {
    VendorSection section{};
    // kCol[9] takes bytes 84-86 in red, green, blue order.
    storeField(section, vendor::kCol[9], {0x11, 0x22, 0x33});
    EXPECT_EQ(section[84], 0x11);
    EXPECT_EQ(section[86], 0x33);
    const ColourTriple colour = fieldValue(section, vendor::kCol[9]);
    // screenColour packs blue high and red low as 0xBBGGRR, and colourFromScreen ignores the top
    // byte, so 0xFF0000FF is read as pure red.
    EXPECT_EQ(screenColour(colour), 0x332211u);
    EXPECT_EQ(colourFromScreen(0x332211), colour);
    EXPECT_EQ(colourFromScreen(0xFF0000FF), (ColourTriple{0xFF, 0x00, 0x00})); // pure red
    EXPECT_EQ(screenColour({0x00, 0x00, 0xFF}), 0xFF0000u);                    // pure blue
}

TEST(VendorFieldsValues, ProductStringReadsUpToTheFirstZeroOrAllSixteen) {
    VendorSection section{};
    // The 16 characters fill bytes 111-126 with no terminator, so the reader must stop at the
    // field's end as well as at a zero.
    storeField(section, vendor::kUSBDesc, "HID Gaming Mouse");
    EXPECT_EQ(section[126], 'e');
    EXPECT_EQ(section[127], 0); // ComboKey1 untouched
    EXPECT_EQ(fieldValue(section, vendor::kUSBDesc), "HID Gaming Mouse");

    // A shorter string is zero-padded to the end of the field, which clears the old tail.
    storeField(section, vendor::kUSBDesc, "Mouse");
    EXPECT_EQ(fieldValue(section, vendor::kUSBDesc), "Mouse");
    for (std::size_t i = 116; i <= 126; ++i)
        EXPECT_EQ(section[i], 0) << i;
}

// --- CPIValues ----------------------------------------------------------------------------------

TEST(VendorFieldsCPIValues, LevelsReadFromTheirNibbles) {
    VendorSection section{};
    const std::uint8_t bytes[] = {0x63, 0x98, 0xBA, 0xFC}; // the 7721B image, levels 7-8 hidden
    std::copy(std::begin(bytes), std::end(bytes), section.begin() + 44);
    // Level 1 is the low nibble of byte 44 and level 2 its high nibble, and so on, so 0x63 gives 3
    // and 6. The last byte's nibbles, 12 and 15, lie past the table and read as kNoItem.
    const int expected[] = {3, 6, 8, 9, 10, 11, kNoItem, kNoItem}; // 800 ... 6400
    for (std::size_t level = 1; level <= 8; ++level)
        EXPECT_EQ(cpiLevelItem(section, level), expected[level - 1]) << level;
    EXPECT_EQ(vendor::kCPIValueTable[6], 1600);
    // Levels outside 1-8 have no item.
    EXPECT_EQ(cpiLevelItem(section, 0), kNoItem);
    EXPECT_EQ(cpiLevelItem(section, 9), kNoItem);
}

TEST(VendorFieldsCPIValues, AByteIsBuiltFromTheLevelAndItsPartner) {
    struct Case {
        std::size_t level;
        int item;
        int partnerItem;
        std::uint8_t byte;
    };
    // Odd levels own the low nibble and their partners the high one, and even levels the reverse.
    // kNoItem, or an index past the table such as 12, is written as 15, so level 3 with item 12
    // and partner item 1 gives 0x1F.
    const Case cases[] = {
        {1, 5, 0, 0x05},       {2, 5, 0, 0x50},
        {1, 5, kNoItem, 0xF5}, {8, kNoItem, 2, 0xF2}, // no selection contributes 15
        {7, 11, 11, 0xBB},     {3, 12, 1, 0x1F},      // 12 is not a table index
    };
    for (const Case& c : cases)
        EXPECT_EQ(cpiValuesByte(c.level, c.item, c.partnerItem), c.byte) << c.level;
    // Level 1 is paired with level 2 and level 8 with level 7, the two sharing one byte.
    EXPECT_EQ(cpiPartnerLevel(1), 2u);
    EXPECT_EQ(cpiPartnerLevel(8), 7u);
}

} // namespace
} // namespace gm
