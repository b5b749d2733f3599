/*
 * Checks CpiSettings, which turns page edits of CPI levels, level count, current level, level
 * colours and report rate into single-field writes to the working copies and the simulated mouse.
 * Each write is a 40 05 frame with the image offset and the data, ending in the count of data
 * bytes (01, or 03 for a three-byte colour), followed by a checksum frame: offset 0xA3 (163) after
 * vendor bytes, 0xBF (191) after user bytes such as the current level at 166 (0xA6). Bad arguments
 * give Rejected and a set bulk-transfer flag gives Suppressed, both without frames or changes.
 */
#include "operations/CpiSettings.h"

#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"
#include "operations/KeyAssignmentRig.h"

#include <functional>
#include <gtest/gtest.h>

namespace gm {
namespace {

using test::Frames;
using test::PageRig;

// The advanced and engineer pages' CPI writes against a mouse whose configuration was read.
struct CpiRig : PageRig {
    // CPI indexes sit two per byte from 44: an odd level in the low nibble and the next level in
    // the high nibble, so byte 45 holds levels 3 and 4.
    CpiRig() {
        // Level 3 at index 4 and level 4 at index 2: CPIValues byte 45 = 0x24.
        config.copies.vendor[45] = 0x24;
    }
    CpiSettings cpi{config.copies, sim.link, bulkTransfer};
};

TEST(CpiSettings, LevelValueSendsItsByteThenNudgesTheCurrentLevel) {
    struct Case {
        const char* what;
        std::size_t level;
        int index;
        int partner;
        int nudge;
        Frames frames;
        std::size_t byte;
        std::uint8_t value;
    };
    // Level 3 to index 9 beside partner 2 gives byte 45 = 0x29; level 8, the high nibble of 47, to
    // 11 beside partner 0 gives 0xB0; level 1 to 0 beside kNoItem gives 0xF0 at 44, the hidden
    // partner stored as nibble F.
    const Case cases[] = {
        {"level 3 to index 9 beside level 4 at 2, current level 0",
         3,
         9,
         2,
         0,
         {"40 05 00 2D 29 00 00 01", "40 05 00 A3 35 00 00 01", "40 05 00 A6 01 00 00 01",
          "40 05 00 BF 5D 00 00 01", "40 05 00 A6 00 00 00 01", "40 05 00 BF 5C 00 00 01"},
         45,
         0x29},
        {"current level at index 2 goes to 1 and back",
         8,
         11,
         0,
         2,
         {"40 05 00 2F B0 00 00 01", "40 05 00 A3 40 00 00 01", "40 05 00 A6 01 00 00 01",
          "40 05 00 BF 5D 00 00 01", "40 05 00 A6 02 00 00 01", "40 05 00 BF 52 00 00 01"},
         47,
         0xB0},
        {"a hidden partner stays hidden",
         1,
         0,
         kNoItem,
         7,
         {"40 05 00 2C F0 00 00 01", "40 05 00 A3 AC 00 00 01", "40 05 00 A6 06 00 00 01",
          "40 05 00 BF 56 00 00 01", "40 05 00 A6 07 00 00 01", "40 05 00 BF 57 00 00 01"},
         44,
         0xF0},
    };
    for (const Case& c : cases) {
        CpiRig rig;
        // After the level byte and its checksum, the current level at 166 is written twice, to
        // levelNudgeValues(nudge)[0] then to nudge, each with a user checksum: nudge 0 goes 1 then
        // 0, nudge 2 goes 1 then 2.
        EXPECT_EQ(rig.cpi.setLevelValue(c.level, c.index, c.partner, c.nudge),
                  FieldWriteResult::Sent)
            << c.what;
        EXPECT_EQ(rig.sim.takeFrames(), c.frames) << c.what;
        EXPECT_EQ(rig.memory(c.byte, 1), std::vector<std::uint8_t>{c.value}) << c.what;
        EXPECT_EQ(rig.config.copies.vendor[c.byte], c.value) << c.what;
        // The nudge leaves the current level at the nudge value, both in the mouse and in the user
        // working copy.
        const auto current = static_cast<std::uint8_t>(c.nudge);
        EXPECT_EQ(rig.memory(166, 1), std::vector<std::uint8_t>{current}) << c.what;
        EXPECT_EQ(fieldValue(rig.config.copies.user, user::kCurrentCPI), current) << c.what;
    }
}

// levelNudgeLevel takes the shown level when it is 0-7, else the stored current level when that is
// 0-7, else 0; shown 8 or -1 falls back to the stored byte, and stored 8 or 0xFF gives 0.
TEST(CpiSettings, NudgeLevelIsTheShownLevelElseTheOneTheMouseWorksAt) {
    struct Case {
        std::optional<int> shown;
        std::uint8_t stored;
        int level;
    };
    const Case cases[] = {
        {3, 5, 3},
        {std::nullopt, 5, 5},
        {std::nullopt, 7, 7},
        {std::nullopt, 8, 0},    // no level: the first
        {std::nullopt, 0xFF, 0}, // a byte lost in transfer
        {8, 4, 4},               // no level is shown as level 9
        {-1, 2, 2},
    };
    for (const Case& c : cases) {
        UserSection user{};
        storeField(user, user::kCurrentCPI, c.stored);
        EXPECT_EQ(levelNudgeLevel(c.shown, user), c.level)
            << "shown " << c.shown.value_or(-99) << ", stored " << int(c.stored);
    }
    // levelNudgeValues(n) is {n-1, n} for the levels shown, except level 0, which has no lower
    // neighbour and uses {1, 0}.
    EXPECT_EQ(levelNudgeValues(0), (std::array<std::uint8_t, 2>{1, 0}));
    EXPECT_EQ(levelNudgeValues(1), (std::array<std::uint8_t, 2>{0, 1}));
    EXPECT_EQ(levelNudgeValues(7), (std::array<std::uint8_t, 2>{6, 7}));
}

// The rate entry sits in bits 4-5 of Option0 (vendor byte 4) and the other bits stay: 0xB7 with
// entry 0 becomes 0x87, 0x40 with entry 2 becomes 0x60. The byte and its checksum are sent even
// when unchanged, and restart is true only when those bits change.
TEST(CpiSettings, ReportRateAlwaysSendsOption0AndRestartsOnlyOnANewRate) {
    struct Case {
        const char* what;
        std::uint8_t option0; // as read
        int entry;
        std::uint8_t sent;
        bool restart;
        const char* checksum; // the vendor checksum frame after Option0
    };
    const Case cases[] = {
        {"the rate already set", 0xB7, 3, 0xB7, false, "40 05 00 A3 38 00 00 01"},
        {"1000 Hz to 125 Hz keeps the other bits", 0xB7, 0, 0x87, true, "40 05 00 A3 68 00 00 01"},
        {"125 Hz to 500 Hz", 0x40, 2, 0x60, true, "40 05 00 A3 51 00 00 01"},
        {"250 Hz again", 0x15, 1, 0x15, false, "40 05 00 A3 9A 00 00 01"},
    };
    for (const Case& c : cases) {
        CpiRig rig;
        rig.config.copies.vendor[4] = c.option0;
        const ReportRateChange change = rig.cpi.setReportRate(c.entry);
        EXPECT_EQ(change.write, FieldWriteResult::Sent) << c.what;
        EXPECT_EQ(change.restart, c.restart) << c.what;
        EXPECT_EQ(rig.sim.takeFrames(),
                  (Frames{"40 05 00 04 " + hexText(c.sent, 2) + " 00 00 01", c.checksum}))
            << c.what;
        EXPECT_EQ(rig.config.copies.vendor[4], c.sent) << c.what;
    }
}

// The level count is stored as count minus one at 43 and the current level index at 166, so index
// 5 is the sixth level; level 1's green is at 88 and level 2's red, green and blue at 90-92.
TEST(CpiSettings, LevelCountCurrentLevelAndColours) {
    struct Case {
        const char* what;
        std::function<FieldWriteResult(CpiSettings&)> write;
        Frames frames;
        std::size_t offset;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"four levels",
         [](CpiSettings& s) { return s.setLevelCount(4); },
         {"40 05 00 2B 03 00 00 01", "40 05 00 A3 30 00 00 01"},
         43,
         {3}},
        {"eight levels",
         [](CpiSettings& s) { return s.setLevelCount(8); },
         {"40 05 00 2B 07 00 00 01", "40 05 00 A3 34 00 00 01"},
         43,
         {7}},
        {"current level 6",
         [](CpiSettings& s) { return s.setCurrentLevel(5); },
         {"40 05 00 A6 05 00 00 01", "40 05 00 BF 51 00 00 01"},
         166,
         {5}},
        {"typed green of level 1",
         [](CpiSettings& s) { return s.setLevelColourChannel(1, ColourChannel::Green, 255); },
         {"40 05 00 58 FF 00 00 01", "40 05 00 A3 30 00 00 01"},
         88,
         {255}},
        {"dialog colour of level 2: each channel, then all three",
         [](CpiSettings& s) {
             // setLevelColour sends each channel alone with a vendor checksum, then all three in
             // one three-byte frame and the checksum again.
             return s.setLevelColour(2, {0x12, 0x34, 0x56});
         },
         {"40 05 00 5A 12 00 00 01", "40 05 00 A3 27 00 00 01", "40 05 00 5B 34 00 00 01",
          "40 05 00 A3 E8 00 00 01", "40 05 00 5C 56 00 00 01", "40 05 00 A3 52 00 00 01",
          "40 05 00 5A 12 34 56 03", "40 05 00 A3 52 00 00 01"},
         90,
         {0x12, 0x34, 0x56}},
    };
    for (const Case& c : cases) {
        CpiRig rig;
        EXPECT_EQ(c.write(rig.cpi), FieldWriteResult::Sent) << c.what;
        EXPECT_EQ(rig.sim.takeFrames(), c.frames) << c.what;
        EXPECT_EQ(rig.memory(c.offset, c.bytes.size()), c.bytes) << c.what;
    }
}

// Each refused call must return Rejected and leave no trace: no frame and both working copies
// unchanged. With the accepted cases above, level 8, index 11 and count 8 pass while level 9,
// index 12 and count 9 fail.
TEST(CpiSettings, OutOfRangeOrDuringBulkTransferNothingIsStoredOrSent) {
    struct Case {
        const char* what;
        std::function<FieldWriteResult(CpiSettings&)> write;
    };
    const Case refused[] = {
        {"level 0", [](CpiSettings& s) { return s.setLevelValue(0, 1, 1, 0); }},
        {"level 9", [](CpiSettings& s) { return s.setLevelValue(9, 1, 1, 0); }},
        {"index 12", [](CpiSettings& s) { return s.setLevelValue(1, 12, 1, 0); }},
        {"index 15", [](CpiSettings& s) { return s.setLevelValue(1, 15, 1, 0); }},
        {"nudge level 8", [](CpiSettings& s) { return s.setLevelValue(1, 1, 1, 8); }},
        {"count 0", [](CpiSettings& s) { return s.setLevelCount(0); }},
        {"count 9", [](CpiSettings& s) { return s.setLevelCount(9); }},
        {"current level 8", [](CpiSettings& s) { return s.setCurrentLevel(8); }},
        {"colour of level 9",
         [](CpiSettings& s) {
             return s.setLevelColour(9, {1, 2, 3});
         }},
        {"channel of level 0",
         [](CpiSettings& s) { return s.setLevelColourChannel(0, ColourChannel::Red, 1); }},
        {"rate 4", [](CpiSettings& s) { return s.setReportRate(4).write; }},
        {"rate -1", [](CpiSettings& s) { return s.setReportRate(-1).write; }},
    };
    for (const Case& c : refused) {
        CpiRig rig;
        const WorkingCopies before = rig.config.copies;
        EXPECT_EQ(c.write(rig.cpi), FieldWriteResult::Rejected) << c.what;
        EXPECT_TRUE(rig.sim.takeFrames().empty()) << c.what;
        EXPECT_EQ(rig.config.copies.vendor, before.vendor) << c.what;
        EXPECT_EQ(rig.config.copies.user, before.user) << c.what;
    }

    CpiRig rig;
    const WorkingCopies before = rig.config.copies;
    // With bulkTransfer set, in-range calls give Suppressed instead, and a report-rate change asks
    // for no restart.
    rig.bulkTransfer = true;
    EXPECT_EQ(rig.cpi.setLevelValue(3, 9, 2, 0), FieldWriteResult::Suppressed);
    EXPECT_EQ(rig.cpi.setLevelCount(3), FieldWriteResult::Suppressed);
    EXPECT_EQ(rig.cpi.setCurrentLevel(1), FieldWriteResult::Suppressed);
    EXPECT_EQ(rig.cpi.setLevelColour(1, {1, 2, 3}), FieldWriteResult::Suppressed);
    const ReportRateChange rate = rig.cpi.setReportRate(0);
    EXPECT_EQ(rate.write, FieldWriteResult::Suppressed);
    EXPECT_FALSE(rate.restart);
    EXPECT_TRUE(rig.sim.takeFrames().empty());
    EXPECT_EQ(rig.config.copies.vendor, before.vendor);
    EXPECT_EQ(rig.config.copies.user, before.user);
}

// CPISteps holds the count minus one: steps 0-7 give counts 1-8 and 8 or more give no count. The
// advanced list has six items, so counts 7 and 8 have no item there, while the engineer list
// covers all eight.
TEST(CpiSettings, LevelCountItemsAndValueTexts) {
    struct Case {
        std::uint8_t steps;
        std::optional<int> count;
        int advancedItem; // combox_dpi_count, "1".."6"
        int engineerItem; // cb_CPISteps, "1".."8"
    };
    const Case cases[] = {
        {0, 1, 0, 0},
        {5, 6, 5, 5},
        {6, 7, kNoItem, 6},
        {7, 8, kNoItem, 7},
        {8, std::nullopt, kNoItem, kNoItem},
        {0xFF, std::nullopt, kNoItem, kNoItem},
    };
    for (const Case& c : cases) {
        VendorSection vendor{};
        storeField(vendor, vendor::kCPISteps, c.steps);
        EXPECT_EQ(cpiLevelCount(vendor), c.count) << int(c.steps);
        EXPECT_EQ(levelCountItem(vendor, kAdvancedLevelCountItems), c.advancedItem) << int(c.steps);
        EXPECT_EQ(levelCountItem(vendor, kEngineerLevelCountItems), c.engineerItem) << int(c.steps);
    }

    const LanguageText english = test::englishTexts();
    // Index 0 and indexes from 13 up give an empty text rather than a CPI value.
    EXPECT_EQ(GetDisplayByIndex(1, english), "200");
    EXPECT_EQ(GetDisplayByIndex(10, english), "3200");
    EXPECT_EQ(GetDisplayByIndex(12, english), "6400");
    EXPECT_EQ(GetDisplayByIndex(0, english), "");
    EXPECT_EQ(GetDisplayByIndex(13, english), "");
    EXPECT_EQ(GetDisplayByIndex(16, english), "");
}

} // namespace
} // namespace gm
