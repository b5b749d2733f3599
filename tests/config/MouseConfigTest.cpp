/*
 * Tests how ExtractSections splits the config image into checksummed working copies and repairs
 * bad sections with coded defaults. It also tests the checksum, the function-code text and the
 * default-filling routines. The layout used throughout is vendor 0–163, user 164–191, three
 * 49-byte profiles from 192, and chip-dependent patch and fire areas from 1024 to 2047. Each
 * checked section ends in its checksum byte, and a wrong one replaces just that section, using the
 * LED type and package recorded in config.defaults. Without identify, extraction does nothing.
 */
#include "config/MouseConfig.h"

#include "config/CodedDefaults.h"
#include "config/SectionChecksum.h"

#include <gtest/gtest.h>
#include <numeric>

namespace gm {
namespace {

// Gives what a repaired section should equal: the fill routine's output on a zeroed section, with
// its checksum then set.
template <typename Section>
Section defaultsOf(void (*fill)(Section&, const DefaultsContext&), const DefaultsContext& ctx) {
    Section section{};
    fill(section, ctx);
    updateChecksum(section);
    return section;
}

// i ^ (i >> 8) changes the pattern between 256-byte blocks (i = 0 gives 0, i = 256 gives 1), so a
// copy taken from the wrong block shows up.
ConfigImage numberedImage() {
    ConfigImage image;
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i ^ (i >> 8));
    return image;
}

// An image whose checked sections all carry valid checksums over non-default bytes.
ConfigImage validNumberedImage() {
    // Checksums are set after numbering, so every section passes while none equals the defaults.
    // Tests then break one section on purpose.
    ConfigImage image = numberedImage();
    updateChecksum(std::span(image).subspan(0, 164));
    updateChecksum(std::span(image).subspan(164, 28));
    for (std::size_t p = 0; p < 3; ++p)
        updateChecksum(std::span(image).subspan(192 + 49 * p, 49));
    return image;
}

TEST(SectionChecksum, IsTheByteSumXor5A) {
    const std::uint8_t section[] = {0x01, 0x02, 0xFF, 0x00};
    // Worked: 1 + 2 + 255 = 258, whose low byte is 0x02, and 0x02 xor 0x5A gives 0x58.
    EXPECT_EQ(SectionChecksum(section), ((0x01 + 0x02 + 0xFF) & 0xFF) ^ 0x5A); // 0x02 ^ 0x5A
    EXPECT_EQ(SectionChecksum(section), 0x58);
    std::array<std::uint8_t, 49> allFF{};
    allFF.fill(0xFF);
    EXPECT_FALSE(hasValidChecksum(allFF)); // a failed read never passes
}

// With every byte 0xFF all five sections fail their checksums, so each working copy is rebuilt
// from defaults. The image itself and unchecked areas such as fireKeys keep their 0xFF bytes.
TEST(ExtractSections, AllFFImageComesOutAsCodedDefaults) {
    MouseConfig config;
    config.identify(ChipVariant::Chip7721B);
    config.image.fill(0xFF);
    const ExtractReport report = ExtractSections(config);
    // The table is filled after extraction, from the repaired copies, so the expected codes are
    // those of the default profiles.
    fillFunctionCodeTable(config);

    EXPECT_TRUE(report.vendorRepaired && report.userRepaired);
    EXPECT_EQ(report.profileRepaired, (std::array<bool, 3>{true, true, true}));
    const DefaultsContext ctx;
    EXPECT_EQ(config.copies.vendor, defaultsOf<VendorSection>(fillVendorDefaults, ctx));
    EXPECT_EQ(config.copies.user, defaultsOf<UserSection>(fillUserDefaults, ctx));
    for (const ProfileSection& profile : config.copies.profiles) {
        EXPECT_EQ(profile, defaultsOf<ProfileSection>(fillProfileDefaults, ctx));
        EXPECT_TRUE(hasValidChecksum(profile));
    }
    EXPECT_TRUE(hasValidChecksum(config.copies.vendor));
    EXPECT_TRUE(hasValidChecksum(config.copies.user));
    // The image itself keeps its bytes; unchecked regions come as they are.
    EXPECT_EQ(config.image[0], 0xFF);
    EXPECT_EQ(config.copies.fireKeys[0], 0xFF);

    // These are the 12 codes of a default profile. All three profiles repeat them at indices 12p
    // to 12p + 11, and indices from 36 onward hold slots 37–45.
    const char* profileCodes[] = {"01010000", "01080000", "06120010", "01020000",
                                  "01100000", "02080700", "01040000", "09000000",
                                  "08000000", "00000000", "00000000", "00000000"};
    for (std::size_t p = 0; p < 3; ++p)
        for (std::size_t k = 0; k < 12; ++k)
            EXPECT_EQ(config.functionCodes[12 * p + k], profileCodes[k]);
    EXPECT_EQ(config.functionCodes[36], "00000000");
    EXPECT_EQ(config.functionCodes[38], "08010000"); // combo key 3
}

TEST(ExtractSections, AWrongChecksumReplacesOnlyThatSection) {
    MouseConfig config;
    config.identify(ChipVariant::Chip7721B);
    config.image = validNumberedImage();
    // 241 is profile 2's start, so 241 + 48 is its last byte, the checksum. Flipping it fails
    // profile 2 alone.
    config.image[241 + 48] ^= 0x01; // profile 2's checksum byte alone

    const ExtractReport report = ExtractSections(config);
    EXPECT_FALSE(report.vendorRepaired || report.userRepaired);
    EXPECT_EQ(report.profileRepaired, (std::array<bool, 3>{false, true, false}));
    // The repair is compared with defaults built from config.defaults.
    EXPECT_EQ(config.copies.profiles[1],
              defaultsOf<ProfileSection>(fillProfileDefaults, config.defaults));
    // Valid sections are copied straight from the image: profile 1 from 192 and the vendor section
    // from 0.
    EXPECT_TRUE(std::equal(config.copies.profiles[0].begin(), config.copies.profiles[0].end(),
                           config.image.begin() + 192));
    EXPECT_TRUE(
        std::equal(config.copies.vendor.begin(), config.copies.vendor.end(), config.image.begin()));
}

// Each read tells the coded defaults which LED type and package the mouse has; a section
// repaired by a later read gets the defaults of that type, not those of an unknown one.
TEST(ExtractSections, TakesTheLedTypeAndPackageForTheNextRepair) {
    // ledTypeMode is written to image byte 165, which is user byte 1. Each case also lists what
    // repaired vendor and user sections then hold.
    struct Case {
        std::uint8_t ledTypeMode;
        LedType type;
        PackageSelection package;
        std::array<std::uint8_t, 3> bytes5to7; // what a repaired vendor section then holds
        std::array<std::uint8_t, 3> bytes40to42;
        std::uint8_t userByte1; // and a repaired user section
    };
    const Case cases[] = {
        {0x03,
         LedType::RGB,
         PackageSelection::RgbLed,
         {0xFF, 0x7F, 0x7F},
         {0x10, 0xE0, 0x3F},
         0x05},
        {0x41,
         LedType::Sync,
         PackageSelection::VEzodLed,
         {0x3F, 0x7F, 0xBF},
         {0x06, 0x87, 0x05},
         0x42},
        {0xA4,
         LedType::NT,
         PackageSelection::VEzodLed,
         {0x3F, 0x7F, 0xCF},
         {0x06, 0x87, 0x37},
         0xF5},
        {0xF0,
         LedType::NT,
         PackageSelection::VEzodLed,
         {0x3F, 0x7F, 0xCF},
         {0x06, 0x87, 0x37},
         0xF5},
        // One NT LED stores what MCULED stores.
        {0x83,
         LedType::MCULED,
         PackageSelection::VEzodLed,
         {0x3F, 0x7F, 0xCF},
         {0x06, 0x87, 0x7F},
         0x81},
    };
    for (const Case& c : cases) {
        MouseConfig config;
        config.identify(ChipVariant::Chip7721B);
        config.image = validNumberedImage();
        // After byte 165 changes, the user checksum over 164–191 is refreshed. The first read
        // therefore repairs nothing and only records the type and package.
        config.image[165] = c.ledTypeMode;
        updateChecksum(std::span(config.image).subspan(164, 28));
        EXPECT_FALSE(ExtractSections(config).anyRepaired());
        EXPECT_EQ(config.defaults.ledType, c.type) << int{c.ledTypeMode};
        EXPECT_EQ(config.defaults.package, c.package) << int{c.ledTypeMode};

        // 163 and 191 are the checksum bytes of the vendor and user sections. The second read
        // repairs both with the type just recorded. The repaired user byte 1 is that type's
        // default, not the original byte, so 0xF0 becomes 0xF5.
        config.image[163] ^= 0x01; // both checksums fail on the next read
        config.image[191] ^= 0x01;
        const ExtractReport report = ExtractSections(config);
        ASSERT_TRUE(report.vendorRepaired && report.userRepaired);
        const VendorSection& vendor = config.copies.vendor;
        EXPECT_TRUE(std::equal(c.bytes5to7.begin(), c.bytes5to7.end(), vendor.begin() + 5))
            << int{c.ledTypeMode};
        EXPECT_TRUE(std::equal(c.bytes40to42.begin(), c.bytes40to42.end(), vendor.begin() + 40))
            << int{c.ledTypeMode};
        EXPECT_EQ(config.copies.user[1], c.userByte1) << int{c.ledTypeMode};
        EXPECT_TRUE(hasValidChecksum(vendor));
        // The repaired user section's own type is what the next repair uses.
        EXPECT_EQ(config.defaults.ledType, c.type) << int{c.ledTypeMode};
    }
}

// The chips split 1024–2047 differently. The 7721B has 784 patch bytes, then a 240-byte fire area
// holding ten 24-byte records. The 7723B has 512 patch bytes, then a 512-byte fire area whose
// 32-byte records start at 160. Header 9 at 144 fits ten 16-byte headers ahead of those records.
TEST(ExtractSections, ChipsShareTheLowerImageAndSplitTheUpperAreas) {
    struct Case {
        ChipVariant chip;
        std::size_t patchLength, fireOffset, fireLength, recordStart, recordLength;
    };
    const ConfigImage image = validNumberedImage();
    std::optional<WorkingCopies> previous;
    for (const Case c : {Case{ChipVariant::Chip7721B, 784, 1808, 240, 0, 24},
                         Case{ChipVariant::Chip7723B, 512, 1536, 512, 160, 32}}) {
        MouseConfig config;
        config.identify(c.chip);
        config.image = image;
        ExtractSections(config);
        const WorkingCopies& copies = config.copies;
        ASSERT_EQ(copies.patchCode.size(), c.patchLength);
        EXPECT_TRUE(
            std::equal(copies.patchCode.begin(), copies.patchCode.end(), image.begin() + 1024));
        ASSERT_EQ(copies.fireArea.size(), c.fireLength);
        EXPECT_TRUE(std::equal(copies.fireArea.begin(), copies.fireArea.end(),
                               image.begin() + static_cast<long>(c.fireOffset)));
        for (std::size_t i = 0; i < 10; ++i) {
            ASSERT_EQ(copies.fireMacros[i].size(), c.recordLength);
            EXPECT_TRUE(std::equal(copies.fireMacros[i].begin(), copies.fireMacros[i].end(),
                                   image.begin() + static_cast<long>(c.fireOffset + c.recordStart +
                                                                     i * c.recordLength)))
                << i;
        }
        if (c.chip == ChipVariant::Chip7723B) {
            EXPECT_TRUE(std::equal(copies.fireMacroHeaders[9].begin(),
                                   copies.fireMacroHeaders[9].end(), image.begin() + 1536 + 144));
        }
        if (previous) { // everything below 1024 is the same on both chips
            EXPECT_EQ(copies.vendor, previous->vendor);
            EXPECT_EQ(copies.user, previous->user);
            EXPECT_EQ(copies.profiles, previous->profiles);
            EXPECT_EQ(copies.reserved, previous->reserved);
            EXPECT_EQ(copies.fireKeys, previous->fireKeys);
            EXPECT_EQ(copies.macro7790, previous->macro7790);
            EXPECT_EQ(copies.patchLed, previous->patchLed);
        }
        // The copies are kept across iterations so the second chip's lower sections can be
        // compared with the first chip's.
        previous = copies;
    }
}

// Without identify no chip is known, so an all-0xFF image is left alone and no section reports a
// repair.
TEST(ExtractSections, DoesNothingBeforeIdentification) {
    MouseConfig config;
    config.image.fill(0xFF);
    EXPECT_FALSE(ExtractSections(config).anyRepaired());
    EXPECT_EQ(config.ChipModel(), "");
}

TEST(FunctionCodeText, IsEightUpperCaseHexDigitsByteZeroFirst) {
    const std::array<std::uint8_t, 4> code{0x06, 0x92, 0x00, 0x3C};
    EXPECT_EQ(functionCodeText(code), "0692003C");
    EXPECT_EQ(functionCodeText(std::array<std::uint8_t, 4>{}), "00000000");
    EXPECT_EQ(functionCodeText(std::array<std::uint8_t, 4>{0xAB, 0xCD, 0xEF, 0xFF}), "ABCDEFFF");
}

// Vendor is pre-filled with 0xAA so the bytes the routine leaves alone show. Unknown gets the same
// bytes as RGB.
TEST(CodedDefaults, LedTypeChoosesTheVariantBytes) {
    struct Case {
        LedType led;
        std::array<std::uint8_t, 3> bytes5to7;
        std::uint8_t byte42;
        std::array<std::uint8_t, 9> bytes48to56;
        std::uint8_t userByte1;
    };
    const Case cases[] = {
        {LedType::RGB, {0xFF, 0x7F, 0x7F}, 0x3F, {1, 0, 0x80, 0, 0, 0x64, 0, 0x64, 8}, 0x05},
        {LedType::Unknown, {0xFF, 0x7F, 0x7F}, 0x3F, {1, 0, 0x80, 0, 0, 0x64, 0, 0x64, 8}, 0x05},
        {LedType::Sync, {0x3F, 0x7F, 0xBF}, 0x05, {0, 0, 0, 0xFF, 0, 0x64, 0x6D, 0x60, 8}, 0x42},
        {LedType::NT, {0x3F, 0x7F, 0xCF}, 0x37, {0, 0, 0, 0xFF, 0, 0x64, 0, 0x64, 8}, 0xF5},
        {LedType::MCULED, {0x3F, 0x7F, 0xCF}, 0x7F, {0, 0, 0, 0xFF, 0, 0x64, 0, 0x64, 8}, 0x81},
    };
    for (const Case& c : cases) {
        DefaultsContext ctx;
        ctx.ledType = c.led;
        VendorSection vendor{};
        vendor.fill(0xAA);
        fillVendorDefaults(vendor, ctx);
        UserSection user{};
        fillUserDefaults(user, ctx);
        const std::string name(ledTypeText(c.led));
        EXPECT_TRUE(std::equal(c.bytes5to7.begin(), c.bytes5to7.end(), vendor.begin() + 5)) << name;
        EXPECT_EQ(vendor[42], c.byte42) << name;
        EXPECT_TRUE(std::equal(c.bytes48to56.begin(), c.bytes48to56.end(), vendor.begin() + 48))
            << name;
        EXPECT_EQ(user[1], c.userByte1) << name;
        // Colours: a Sync strip keeps its own; every other type gets the tables.
        const bool keepsColours = c.led == LedType::Sync;
        EXPECT_EQ(vendor[57], keepsColours ? 0xAA : 0xFF) << name;  // Col1 red
        EXPECT_EQ(vendor[110], keepsColours ? 0xAA : 0xFF) << name; // CPICol8 blue
    }
}

// Vendor and product IDs are stored high byte first: 0xABCD and 0x1234 give AB CD 12 34. Bytes
// 111–126 hold the 16-character product name.
TEST(CodedDefaults, FixedBytesAndPackage) {
    DefaultsContext ctx;
    ctx.vendorId = 0xABCD;
    ctx.productId = 0x1234;
    VendorSection vendor{};
    fillVendorDefaults(vendor, ctx);
    const std::uint8_t head[] = {0xAB, 0xCD, 0x12, 0x34, 0xBF};
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), vendor.begin()));
    EXPECT_EQ(vendor[8], 0xAF);
    EXPECT_EQ(vendor[39], 0x00);
    EXPECT_EQ((std::array<std::uint8_t, 2>{vendor[40], vendor[41]}),
              (std::array<std::uint8_t, 2>{0x06, 0x87}));
    EXPECT_EQ(std::string(vendor.begin() + 111, vendor.begin() + 127), "HID Gaming mouse");
    EXPECT_EQ(vendor[127 + 8], 0x08);
    EXPECT_EQ(vendor[127 + 9], 0x01);

    // The default context gives 06 87 at bytes 40–41; the RGB package gives 10 E0 instead.
    ctx.package = PackageSelection::RgbLed;
    fillVendorDefaults(vendor, ctx);
    EXPECT_EQ(vendor[40], 0x10);
    EXPECT_EQ(vendor[41], 0xE0);

    // Without a package the profile routine leaves the copy alone (the caller's checksum
    // is still fresh) and the vendor package bytes stay as they were.
    ctx.package = PackageSelection::None;
    ProfileSection profile{};
    profile.fill(0x77);
    fillProfileDefaults(profile, ctx);
    EXPECT_EQ(profile[0], 0x77);
    vendor[40] = 0x99;
    fillVendorDefaults(vendor, ctx);
    EXPECT_EQ(vendor[40], 0x99);
}

TEST(CodedDefaults, FireKeysAndFireMacroClear) {
    FireKeyBlock block{};
    fillFireKeyDefaults(block);
    EXPECT_EQ(block, (FireKeyBlock{0xFF, 0xFF, 0x01, 0x00, 0x3C, 0x03, 0x00, 0x78, 0x07, 0x00, 0xC8,
                                   0xE0}));

    MouseConfig config;
    config.identify(ChipVariant::Chip7723B);
    for (auto& record : config.copies.fireMacros)
        record.assign(32, 0x55);
    // Clearing zeroes the first 24 bytes of every record. That is the whole record on the 7721B,
    // while the 7723B's 32-byte records keep their tail.
    clearFireMacroTable(config.copies.fireMacros);
    for (const auto& record : config.copies.fireMacros) {
        EXPECT_EQ(std::accumulate(record.begin(), record.begin() + 24, 0), 0);
        EXPECT_EQ(record[24], 0x55); // a 7723B record keeps its last 8 bytes
    }
}

// Built straight from a default context, the image must pass all five section checksums before any
// extraction takes place.
TEST(CodedDefaults, WholeImageIsValidAndMarked) {
    const ConfigImage image = buildCodedDefaultImage(DefaultsContext{});
    EXPECT_TRUE(hasValidChecksum(std::span(image).subspan(0, 164)));
    EXPECT_TRUE(hasValidChecksum(std::span(image).subspan(164, 28)));
    for (std::size_t p = 0; p < 3; ++p)
        EXPECT_TRUE(hasValidChecksum(std::span(image).subspan(192 + 49 * p, 49)));
    EXPECT_EQ(image[495], 0xE0);
    EXPECT_EQ(image[0], 0x12); // default vendor 0x1209
    EXPECT_EQ(image[339], 0xFF);
    EXPECT_EQ(image[496], 0x00); // empty macro directory
    EXPECT_EQ(image[2047], 0xFF);
}

} // namespace
} // namespace gm
