/*
 * Tests ReportDescriptor::parse against known descriptors, boundary and malformed inputs, and
 * random or damaged bytes. Well-formed fixtures run as parameters that give whether report IDs are
 * used, the longest report of each type and chosen per-ID lengths. expectSaneOrRejected requires
 * any accepted descriptor to keep every length within kMaxReportDataBytes + 1, and each per-type
 * maximum to equal the longest per-ID length.
 */
#include "device/hidapi/ReportDescriptor.h"

#include "device/hidapi/DescriptorFixtures.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace gm {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The report types the consistency check walks through.
constexpr std::array kReportTypes{HidReportType::Input, HidReportType::Output,
                                  HidReportType::Feature};

struct ReportLength {
    HidReportType type;
    std::uint8_t reportId;
    std::uint16_t length; // 0: the report must not exist
};

struct WellFormedCase {
    std::string name;
    Bytes bytes;
    bool usesReportIds;
    std::uint16_t maxInput;
    std::uint16_t maxOutput;
    std::uint16_t maxFeature;
    // Lengths to check for single (type, report ID) pairs, including pairs that must come back as
    // 0.
    std::vector<ReportLength> reports;
};

// Lets gtest print a failing case by its name.
std::ostream& operator<<(std::ostream& out, const WellFormedCase& c) {
    return out << c.name;
}

class WellFormedDescriptor : public testing::TestWithParam<WellFormedCase> {};

// Lengths count the report ID byte on top of the report's data.
TEST_P(WellFormedDescriptor, GivesReportLengthsWithTheReportIdByte) {
    const WellFormedCase& c = GetParam();
    const ParsedReportDescriptor parsed = ReportDescriptor::parse(c.bytes);
    // On failure the error enum is printed as its number.
    ASSERT_TRUE(parsed.ok()) << static_cast<int>(parsed.error);
    const ReportDescriptor& d = parsed.descriptor;

    EXPECT_EQ(d.usesReportIds(), c.usesReportIds);
    EXPECT_EQ(d.maxReportLength(HidReportType::Input), c.maxInput);
    EXPECT_EQ(d.maxReportLength(HidReportType::Output), c.maxOutput);
    EXPECT_EQ(d.maxReportLength(HidReportType::Feature), c.maxFeature);
    for (const ReportLength& r : c.reports) {
        EXPECT_EQ(d.reportLength(r.type, r.reportId), r.length)
            << "type " << static_cast<int>(r.type) << " id " << int{r.reportId};
    }
}

TEST_P(WellFormedDescriptor, WithoutItsLastEndCollectionIsRejected) {
    Bytes bytes = GetParam().bytes;
    // Each fixture ends with End Collection (0xC0). Dropping it leaves the outermost collection
    // open, and parse must then fail rather than return a partial result.
    ASSERT_EQ(bytes.back(), 0xC0);
    bytes.pop_back();
    EXPECT_EQ(ReportDescriptor::parse(bytes).error, ReportDescriptorError::UnclosedCollection);
}

using enum HidReportType;

// In VendorConfig, ID 0x40 exists only as a Feature report, so asking for it as Input gives 0. ID
// 0 gives 0 whenever a descriptor uses report IDs. BootMouse uses none, so its one report is asked
// for under ID 0.
INSTANTIATE_TEST_SUITE_P(
    Hid, WellFormedDescriptor,
    testing::Values(
        WellFormedCase{.name = "VendorConfig",
                       .bytes = fixtures::kVendorConfig,
                       .usesReportIds = true,
                       .maxInput = 8,
                       .maxOutput = 0,
                       .maxFeature = 8,
                       .reports = {{Feature, 0x40, 8},
                                   {Feature, 0x41, 8},
                                   {Input, 0x42, 8},
                                   {Input, 0x40, 0},
                                   {Feature, 0x42, 0},
                                   {Feature, 0, 0}}},
        WellFormedCase{.name = "BootMouse",
                       .bytes = fixtures::kBootMouse,
                       .usesReportIds = false,
                       .maxInput = 4,
                       .maxOutput = 0,
                       .maxFeature = 0,
                       .reports = {{Input, 0, 4}}},
        WellFormedCase{
            .name = "KeyboardWithReportIds",
            .bytes = fixtures::kKeyboardWithReportIds,
            .usesReportIds = true,
            .maxInput = 9,
            .maxOutput = 2,
            .maxFeature = 0,
            .reports =
                {{Input, 1, 9}, {Output, 1, 2}, {Input, 2, 3}, {Output, 2, 0}, {Input, 0, 0}}},
        WellFormedCase{.name = "PushPop",
                       .bytes = fixtures::kPushPop,
                       .usesReportIds = true,
                       .maxInput = 8,
                       .maxOutput = 0,
                       .maxFeature = 8,
                       .reports = {{Input, 1, 8}, {Input, 2, 2}, {Feature, 1, 8}, {Feature, 2, 0}}},
        WellFormedCase{.name = "BitPacking",
                       .bytes = fixtures::kBitPacking,
                       .usesReportIds = true,
                       .maxInput = 3,
                       .maxOutput = 0,
                       .maxFeature = 5,
                       .reports = {{Input, 3, 3}, {Feature, 3, 5}}},
        WellFormedCase{.name = "LongItemAndWideData",
                       .bytes = fixtures::kLongItemAndWideData,
                       .usesReportIds = true,
                       .maxInput = 0,
                       .maxOutput = 0,
                       .maxFeature = 8,
                       .reports = {{Feature, 0x40, 8}, {Feature, 5, 0}}}),
    [](const testing::TestParamInfo<WellFormedCase>& p) { return p.param.name; });

// One input and the error parse must return; None means parsing must succeed.
struct OutcomeCase {
    const char* name;
    Bytes bytes;
    ReportDescriptorError error;
};

// Bad input and the limits around it. 0x76/0x96: Report Size/Count with 2 data bytes.
TEST(HidReportDescriptorLimits, RejectsUnusableDescriptorsAndAcceptsTheLimits) {
    using enum ReportDescriptorError;
    // Item data is little-endian, so 0x76 0x01 0x01 is Report Size 257, one above the 256 that is
    // accepted, and 0x96 0x00 0x02 is Report Count 512. Size 256 times count 512 is 131072 bits,
    // exactly 16384 bytes, which is accepted; one more 1-bit field goes one bit over and is
    // rejected. Push may nest four deep but not five.
    const std::vector<OutcomeCase> cases{
        {"empty", {}, Empty},
        {"short item cut in its data", {0x06, 0x00}, TruncatedItem},
        {"4-byte item cut", {0xA1, 0x01, 0x97, 0x07, 0x00, 0x00}, TruncatedItem},
        {"long item header cut", {0xFE, 0x04}, TruncatedItem},
        {"long item data cut", {0xFE, 0x04, 0x10, 0x85, 0x05, 0xB1}, TruncatedItem},
        {"report id 0", {0x85, 0x00}, InvalidReportId},
        {"report id item without data", {0x84}, InvalidReportId},
        {"report id 256", {0x86, 0x00, 0x01}, InvalidReportId},
        {"report size 2^32 - 1", {0x77, 0xFF, 0xFF, 0xFF, 0xFF}, ReportSizeTooLarge},
        {"report size 257", {0x76, 0x01, 0x01}, ReportSizeTooLarge},
        {"report count 65536", {0x97, 0x00, 0x00, 0x01, 0x00}, ReportCountTooLarge},
        {"largest size and count in one item",
         {0x76, 0x00, 0x01, 0x96, 0x00, 0x30, 0xB1, 0x02},
         ReportTooLong},
        {"16384 data bytes", {0x76, 0x00, 0x01, 0x96, 0x00, 0x02, 0xB1, 0x02}, None},
        {"16384 data bytes and one bit",
         {0x76, 0x00, 0x01, 0x96, 0x00, 0x02, 0xB1, 0x02, 0x75, 0x01, 0x95, 0x01, 0xB1, 0x02},
         ReportTooLong},
        {"pop without push", {0xA4, 0xB4, 0xB4}, PopWithoutPush},
        {"push 4 deep", {0xA4, 0xA4, 0xA4, 0xA4, 0xB4, 0xB4, 0xB4, 0xB4}, None},
        {"push 5 deep", {0xA4, 0xA4, 0xA4, 0xA4, 0xA4}, PushTooDeep},
        {"end collection first", {0xC0, 0xA1, 0x01}, EndCollectionUnmatch},
        {"collection left open", {0xA1, 0x01, 0xA1, 0x00, 0xC0}, UnclosedCollection},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedReportDescriptor parsed = ReportDescriptor::parse(c.bytes);
        EXPECT_EQ(parsed.error, c.error);
    }

    // The largest accepted report has 16384 data bytes plus the report ID byte, which is
    // kMaxReportDataBytes + 1.
    const ParsedReportDescriptor largest =
        ReportDescriptor::parse(Bytes{0x76, 0x00, 0x01, 0x96, 0x00, 0x02, 0xB1, 0x02});
    ASSERT_TRUE(largest.ok());
    EXPECT_EQ(largest.descriptor.maxReportLength(Feature),
              ReportDescriptor::kMaxReportDataBytes + 1);
}

// Whatever the bytes, parsing ends, stays inside the buffer (checked by ASan) and, when it
// succeeds, reports lengths that agree with each other and fit the largest report buffer.
void expectSaneOrRejected(const Bytes& bytes) {
    // Rejected input needs no further check; only accepted descriptors must be consistent.
    const ParsedReportDescriptor parsed = ReportDescriptor::parse(bytes);
    if (!parsed.ok()) {
        return;
    }
    // Every possible ID is asked for its length under each type. Each length must fit the limit,
    // and maxReportLength must equal the largest of them.
    for (const HidReportType type : kReportTypes) {
        std::uint16_t longest = 0;
        for (int id = 0; id < 256; ++id) {
            const std::uint16_t length =
                parsed.descriptor.reportLength(type, static_cast<std::uint8_t>(id));
            EXPECT_LE(length, ReportDescriptor::kMaxReportDataBytes + 1);
            longest = std::max(longest, length);
        }
        EXPECT_EQ(parsed.descriptor.maxReportLength(type), longest);
    }
}

TEST(HidReportDescriptorRobustness, RandomBytesAreRejectedOrSane) {
    // Fixed seeds make every run test the same inputs, and SCOPED_TRACE names the seed of any
    // failing one.
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        std::mt19937 rng(seed);
        // Input lengths range from 0 to 96 bytes.
        Bytes bytes(std::uniform_int_distribution<std::size_t>(0, 96)(rng));
        for (std::uint8_t& b : bytes) {
            b = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng));
        }
        SCOPED_TRACE(seed);
        expectSaneOrRejected(bytes);
    }
}

// Random bytes rarely get past the first items; damaging real descriptors reaches the
// report bookkeeping too.
TEST(HidReportDescriptorRobustness, DamagedFixturesAreRejectedOrSane) {
    const std::vector<const Bytes*> sources{&fixtures::kVendorConfig, &fixtures::kBootMouse,
                                            &fixtures::kKeyboardWithReportIds, &fixtures::kPushPop};
    int accepted = 0;
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        std::mt19937 rng(seed);
        // The sources rotate with the seed, and each copy gets one to three bytes overwritten with
        // random values.
        Bytes bytes = *sources[seed % sources.size()];
        const int damage = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int i = 0; i < damage; ++i) {
            // Positions are drawn over the whole copy, so the same byte can be hit more than once.
            const auto at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - 1)(rng);
            bytes[at] = static_cast<std::uint8_t>(std::uniform_int_distribution<int>(0, 255)(rng));
        }
        // Every fourth seed also cuts the copy to a random length of at least one byte.
        if (seed % 4 == 0) {
            bytes.resize(std::uniform_int_distribution<std::size_t>(1, bytes.size())(rng));
        }
        SCOPED_TRACE(seed);
        expectSaneOrRejected(bytes);
        // Parses again only to count accepted results for the check below.
        accepted += ReportDescriptor::parse(bytes).ok() ? 1 : 0;
    }
    // The damage must leave enough descriptors intact for the checks above to mean something.
    EXPECT_GT(accepted, 100);
}

} // namespace
} // namespace gm
