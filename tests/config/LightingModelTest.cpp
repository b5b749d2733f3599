/*
 * Tests the lighting page model for the four LED types. It covers each type's table of modes (with
 * check box, mask bit and radio), the enable mask built from and read into check boxes, and the
 * LED type-mode byte built from a list position or a radio click. It also covers speed levels,
 * step marks and which controls the page shows. Mode names come through a LanguageText callback
 * over built-in texts. Most cases compare English names from language 1, so a change in table
 * order shows up both as wrong codes and as wrong names.
 */
#include "config/LightingModel.h"

#include "config/SectionField.h"
#include "skin/LanguageTexts.h"

#include <gtest/gtest.h>

namespace gm {
namespace {

// Built once and kept in a static that the returned lambda reads. If built-in set 1 is missing, an
// empty LanguageTexts is used instead.
LanguageText language1() {
    static const LanguageTexts texts = LanguageTexts::builtIn(1).value_or(LanguageTexts{});
    return [](std::string_view key) { return texts.text(key); };
}

// Keeps only the shown texts of a mode list, so list comparisons ignore the enabled flags.
std::vector<std::string> names(const std::vector<ModeListEntry>& list) {
    std::vector<std::string> texts;
    for (const ModeListEntry& entry : list)
        texts.push_back(entry.text);
    return texts;
}

// --- the mode tables -------------------------------------------------------------------------

struct RowCase {
    LedType type;
    // Per list position: mode code, check box, mask bit, skinned radio, English name.
    std::vector<std::tuple<int, int, int, int, std::string>> rows;
};

// MCULED has no code 0, so its codes and mask bits sit one above the list position. NT skips code
// 3, so its positions 3 and 4 hold codes 4 and 5 while each radio stays at code + 1.
const RowCase kRowCases[] = {
    {LedType::RGB,
     {{0, 0, 0, 1, "LED Off"},
      {1, 1, 1, 2, "Random"},
      {2, 2, 2, 3, "Breath in turn"},
      {3, 3, 3, 4, "Fixed Color"},
      {4, 4, 4, 5, "Mixed Color"},
      {5, 5, 5, 6, "DPI Color"},
      {6, 6, 6, 7, "Mode 6"}}}, // no built-in language names it
    {LedType::Sync,
     {{0, 0, 0, 1, "Off"}, {1, 1, 1, 2, "Sync Breath"}, {2, 2, 2, 3, "Sync No-breath"}}},
    {LedType::NT,
     {{0, 0, 0, 1, "Off"},
      {1, 1, 1, 2, "Random"},
      {2, 2, 2, 3, "Blend"},
      {4, 4, 4, 5, "Fixed"},
      {5, 5, 5, 6, "CPI Breath"}}},
    {LedType::MCULED,
     {{1, 0, 1, 1, "DPI"},
      {2, 1, 2, 2, "Colorful"},
      {3, 2, 3, 3, "Rainbow"},
      {4, 3, 4, 4, "Flow"},
      {5, 4, 5, 5, "Waltz"},
      {6, 5, 6, 6, "4-Seasons"},
      {7, 6, 7, 7, "LED Off"}}},
};

// For every row, both reverse lookups must find the same list position: one from the mode code and
// one from the radio number.
TEST(LightingModel, EachTypeListsItsModesWithBoxBitRadioAndName) {
    for (const RowCase& c : kRowCases) {
        SCOPED_TRACE(std::string(ledTypeText(c.type)));
        const auto rows = ledModeRows(c.type);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t p = 0; p < rows.size(); ++p) {
            const auto& [code, box, bit, radio, name] = c.rows[p];
            EXPECT_EQ(rows[p].code, code);
            EXPECT_EQ(rows[p].checkBox, box);
            EXPECT_EQ(rows[p].maskBit, bit);
            EXPECT_EQ(rows[p].radio, radio);
            EXPECT_EQ(ledModeName(rows[p], language1(), CaptionColumn::English), name);
            EXPECT_EQ(ledModeListPosition(c.type, static_cast<std::uint8_t>(code)),
                      static_cast<int>(p));
            EXPECT_EQ(ledModeListPositionOfRadio(c.type, radio), static_cast<int>(p));
        }
    }
    // Unknown has no rows. Codes and radios outside a type's table give no position rather than a
    // neighbouring one.
    EXPECT_TRUE(ledModeRows(LedType::Unknown).empty());
    EXPECT_FALSE(ledModeListPosition(LedType::NT, 3)); // NT has no mode 3
    EXPECT_FALSE(ledModeListPosition(LedType::MCULED, 0));
    EXPECT_FALSE(ledModeListPosition(LedType::Sync, 3));
    EXPECT_FALSE(ledModeListPositionOfRadio(LedType::NT, 4));
}

// Names depend on both inputs. Language 2 with the English column names MCULED Flow as Flujo, and
// language 1 with the Simplified Chinese column gives the Chinese name of NT Fixed.
TEST(LightingModel, ModeNamesFollowTheLanguageAndTheCaptionColumn) {
    const LedModeRow& mcuFlow = ledModeRows(LedType::MCULED)[3];
    const LanguageTexts spanish = LanguageTexts::builtIn(2).value_or(LanguageTexts{});
    EXPECT_EQ(
        ledModeName(
            mcuFlow, [&](std::string_view k) { return spanish.text(k); }, CaptionColumn::English),
        "Flujo");
    const LedModeRow& ntFixed = ledModeRows(LedType::NT)[3];
    EXPECT_EQ(ledModeName(ntFixed, language1(), CaptionColumn::SimplifiedChinese), "固定");
    // Without language texts a language name reads as missing, and the fallback shows.
    EXPECT_EQ(ledModeName(mcuFlow, LanguageText{}, CaptionColumn::English), "Mode 4");
}

// --- the mask --------------------------------------------------------------------------------

TEST(LightingModel, McuLedMaskUsesTheBitAboveEachBox) {
    // 0xFE: all seven listed; 0x7F: the last ("LED Off") is "------", bit 0 means nothing.
    EXPECT_EQ(names(ledModeList(LedType::MCULED, modeChecksOfMask(LedType::MCULED, 0xFE),
                                language1(), CaptionColumn::English)),
              (std::vector<std::string>{"DPI", "Colorful", "Rainbow", "Flow", "Waltz", "4-Seasons",
                                        "LED Off"}));
    // 0x7F clears bit 7, the bit of the last box (LED Off). That entry then shows as a disabled
    // ------ placeholder, so the list still has seven entries.
    const auto list = ledModeList(LedType::MCULED, modeChecksOfMask(LedType::MCULED, 0x7F),
                                  language1(), CaptionColumn::English);
    EXPECT_EQ(names(list), (std::vector<std::string>{"DPI", "Colorful", "Rainbow", "Flow", "Waltz",
                                                     "4-Seasons", "------"}));
    EXPECT_FALSE(list.back().enabled);
    // Setting only bit 0 ticks no MCULED box, because MCULED maps its boxes to bits 1–7.
    EXPECT_EQ(modeChecksOfMask(LedType::MCULED, 0x01), ModeChecks{});
}

// For each type, `all` is the mask with every box ticked and `ofTable` is the mask that
// allModesChecked gives. The inner loop reads each of the 256 masks and writes it back, and must
// keep exactly the bits in `all` and drop the rest.
TEST(LightingModel, MaskHoldsOnlyTheBitsOfTheTypesTable) {
    const ModeChecks every{true, true, true, true, true, true, true};
    struct Case {
        LedType type;
        std::uint8_t all;     // every box ticked
        std::uint8_t ofTable; // the boxes a change to the type ticks
    };
    const Case cases[] = {
        {LedType::RGB, 0x7F,
         0x3F}, // mode 6 has no radio: a new type leaves it off    {LedType::Sync, 0x07, 0x07},
        {LedType::NT, 0x37, 0x37}, // cb_Mode3 and cb_Mode6 are not NT's: their bits clear
        {LedType::MCULED, 0xFE, 0xFE},
        {LedType::Unknown, 0x00, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ledTypeText(c.type)));
        EXPECT_EQ(modeMaskOfChecks(c.type, every), c.all);
        EXPECT_EQ(modeMaskOfChecks(c.type, allModesChecked(c.type)), c.ofTable);
        // Reading a mask back and writing it again keeps the bits of the type's table.
        for (int mask = 0; mask < 256; ++mask) {
            const auto checks = modeChecksOfMask(c.type, static_cast<std::uint8_t>(mask));
            EXPECT_EQ(modeMaskOfChecks(c.type, checks), mask & c.all);
        }
    }
}

// After a mask edit the selection stays put unless its mode lost its bit. In that case it moves to
// the first enabled position and the flag is set. When no mode is enabled, or nothing was
// selected, nothing moves.
TEST(LightingModel, SwitchingOffTheSelectedModeMovesToTheFirstEnabled) {
    struct Case {
        const char* name;
        LedType type;
        std::uint8_t mask;
        std::optional<int> selected;
        ModeMaskEdit edit;
    };
    // Worked cases: MCULED 0xF6 lacks bit 3, the bit of position 2, so selection 2 moves to
    // position 0 (bit 1 is set). With 0xE0 only bits 5–7 remain, so selection 1 moves to position
    // 4. NT 0x27 lacks bit 4, the bit of position 3, so that selection moves to 0.
    const Case cases[] = {
        {"selected switched off", LedType::MCULED, 0xF6, 2, {0xF6, 0, true}},
        {"first ones off too", LedType::MCULED, 0xE0, 1, {0xE0, 4, true}},
        {"another switched off", LedType::MCULED, 0xFC, 3, {0xFC, 3, false}},
        {"every mode off", LedType::RGB, 0x00, 4, {0x00, 4, false}},
        {"nothing selected", LedType::RGB, 0x01, std::nullopt, {0x01, std::nullopt, false}},
        {"NT beyond its gap", LedType::NT, 0x27, 3, {0x27, 0, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(editModeMask(c.type, modeChecksOfMask(c.type, c.mask), c.selected), c.edit);
    }
}

// --- LEDTypeMode -----------------------------------------------------------------------------

TEST(LightingModel, ListPositionBuildsTheTypesByte) {
    struct Case {
        LedType type;
        int position;
        int countItem;
        std::optional<std::uint8_t> byte;
    };
    // NT builds 0x80 | countItem << 4 | code. Position 3 (code 4) with count item 2 gives 0xA4,
    // and count item 7 with code 5 gives 0xF5. Count item 8 would reach bit 7, so it is refused.
    // MCULED ignores the count item and gives 0x80 | code, e.g. 0x81. Sync adds 0x40, while RGB
    // position 7 lies past its seven rows.
    const Case cases[] = {
        {LedType::RGB, 5, 0, 0x05},        {LedType::RGB, 7, 0, std::nullopt},
        {LedType::Sync, 2, 0, 0x42},       {LedType::NT, 3, 2, 0xA4}, // 3 LEDs, "Fixed"
        {LedType::NT, 4, 7, 0xF5},         {LedType::NT, 0, 0, 0x80}, // reads back as MCULED
        {LedType::NT, 1, 8, std::nullopt}, {LedType::MCULED, 0, 5, 0x81},
        {LedType::MCULED, 6, 0, 0x87},     {LedType::Unknown, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << ledTypeText(c.type) << " " << c.position);
        EXPECT_EQ(ledTypeModeOfListPosition(c.type, c.position, c.countItem), c.byte);
    }
    // 0x80 has count item 0, which reads as MCULED. ntLedCountItem takes bits 4–6, so 0xA4 gives
    // 2.
    EXPECT_EQ(ledTypeOfByte(0x80), LedType::MCULED);
    EXPECT_EQ(ntLedCountItem(0xA4), 2);
}

// The radio picks the code of its row in the type read from the current byte, and only the low
// four bits are replaced. For example, 0xA4 (NT) with radio 2 gives 0xA1, 0x4F (Sync) with radio 3
// gives 0x42, and 0x0F (RGB) with radio 7 gives 0x06. Radios the type lacks, and radios 0 and 8,
// give nothing.
TEST(LightingModel, RadioClickKeepsTheHighFourBits) {
    struct Case {
        std::uint8_t current;
        int radio;
        std::optional<std::uint8_t> byte;
    };
    const Case cases[] = {
        {0xA4, 2, 0xA1},         {0xA4, 5, 0xA4},         {0xA4, 4, std::nullopt}, // NT: no mode 3
        {0x85, 7, 0x87},         {0x85, 1, 0x81},         {0x05, 1, 0x00},         {0x4F, 3, 0x42},
        {0x42, 4, std::nullopt}, {0x05, 0, std::nullopt}, {0x05, 8, std::nullopt}, {0x0F, 7, 0x06},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ledTypeModeOfRadio(c.current, c.radio), c.byte)
            << std::hex << int(c.current) << " radio " << c.radio;
}

// Item numbers and types round-trip for every item below kLedTypeItems, while Unknown has no item.
TEST(LightingModel, TypeItemsAndDefaults) {
    for (int item = 0; item < kLedTypeItems; ++item)
        EXPECT_EQ(ledTypeItem(ledTypeOfItem(item)), item);
    EXPECT_EQ(ledTypeItem(LedType::Unknown), kNoItem);
    EXPECT_EQ(ledTypeOfItem(4), LedType::Unknown);
    EXPECT_EQ(builtInCaption(ledTypeCaptionRow(LedType::NT), CaptionColumn::English), "ZK LED");
    EXPECT_EQ(builtInCaption(ledTypeCaptionRow(LedType::MCULED), CaptionColumn::English),
              "MCU LED");
    // Default positions are checked through the names they select; for MCULED the default is
    // Waltz, at position 4.
    const LanguageText text = language1();
    const auto defaultName = [&](LedType type) {
        const int p = defaultModeListPosition(type);
        return ledModeName(ledModeRows(type)[static_cast<std::size_t>(p)], text,
                           CaptionColumn::English);
    };
    EXPECT_EQ(defaultName(LedType::RGB), "DPI Color");
    EXPECT_EQ(defaultName(LedType::Sync), "Sync No-breath");
    EXPECT_EQ(defaultName(LedType::NT), "Fixed");
    EXPECT_EQ(defaultName(LedType::MCULED), "Waltz");
}

// --- speed -----------------------------------------------------------------------------------

TEST(LightingModel, SpeedLevelFromStepTime) {
    // The level falls by one for each five step-time units above 5: 0–5 give 10, 6–10 give 9,
    // 41–45 give 2, and 46 or more give 1. The inverse is 55 − 5 × level, e.g. 50 for level 1.
    // Levels outside 1–10 give nothing.
    const std::pair<int, int> cases[] = {{0, 10}, {5, 10}, {6, 9},   {10, 9}, {11, 8},
                                         {25, 6}, {26, 5}, {40, 3},  {41, 2}, {45, 2},
                                         {46, 1}, {50, 1}, {200, 1}, {255, 1}};
    for (const auto& [stepTime, level] : cases)
        EXPECT_EQ(speedLevelOfStepTime(static_cast<std::uint8_t>(stepTime)), level) << stepTime;
    EXPECT_EQ(stepTimeOfSpeedLevel(1), 50);
    EXPECT_EQ(stepTimeOfSpeedLevel(10), 5);
    EXPECT_FALSE(stepTimeOfSpeedLevel(0));
    EXPECT_FALSE(stepTimeOfSpeedLevel(11));
    for (int level = 1; level <= kSpeedLevels; ++level)
        EXPECT_EQ(speedLevelOfStepTime(*stepTimeOfSpeedLevel(level)), level);
    EXPECT_EQ(speedSliderValue(1), 0);
    EXPECT_EQ(speedSliderValue(10), 900);
}

TEST(LightingModel, StepRowsMarkOneStepOrEveryStepUpToIt) {
    using Marks = SegmentMarks<4>;
    // The second argument picks the style: 1 marks only the given step, 0 marks every step up to
    // it. Step 0, or a step beyond the row, marks nothing.
    EXPECT_EQ(segmentMarks<4>(3, 1), (Marks{false, false, true, false}));
    EXPECT_EQ(segmentMarks<4>(3, 0), (Marks{true, true, true, false}));
    EXPECT_EQ(segmentMarks<4>(0, 0), Marks{});
    EXPECT_EQ(segmentMarks<4>(5, 1), Marks{});
}

// Segments count from the right as segment = 8 − step, so step 0 marks 8, step 3 marks 5 and step
// 7 marks 1. The slider is (segment − 1) × 100. With status 0, every segment up to that one is
// marked. Steps above 8 act as 0, and step 8 has no segment and leaves the slider at 0.
TEST(LightingModel, McuSpeedRowShowsTheStepFromTheRight) {
    struct Case {
        std::uint8_t step;
        int dpiLedStatus;
        int markedFrom, markedTo; // 1-based, inclusive; 0 for none
        int slider;
    };
    const Case cases[] = {
        {0, 1, 8, 8, 700}, {7, 1, 1, 1, 0}, {3, 1, 5, 5, 400},
        {0, 0, 1, 8, 700}, {7, 0, 1, 1, 0}, {9, 1, 8, 8, 700}, // above 8 counts as 0
        {8, 1, 0, 0, 0}, // no segment 0; the slider stays at its end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.step) << "/" << c.dpiLedStatus);
        const MCULedSpeedView view = mcuLedSpeedView(c.step, c.dpiLedStatus);
        for (int segment = 1; segment <= kMCULedSpeedSegments; ++segment)
            EXPECT_EQ(view.marks[static_cast<std::size_t>(segment - 1)],
                      segment >= c.markedFrom && segment <= c.markedTo && c.markedFrom > 0)
                << segment;
        EXPECT_EQ(view.sliderValue, c.slider);
    }
}

// --- the skinned page by type ----------------------------------------------------------------

TEST(LightingModel, VisibilityByType) {
    const ModeChecks every{true, true, true, true, true, true, true};
    using Radios = std::array<bool, kModeRadios>;
    // Turns a string such as 1110110 into per-radio flags, one character per radio.
    const auto radios = [](std::string_view shown) {
        Radios r{};
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = shown[i] == '1';
        return r;
    };
    struct Case {
        LedType type;
        std::string_view radios;
        bool speedRow, mcuSpeedRow, lightModes, colours;
    };
    // RGB hides radio 7 and NT hides radios 4 and 7, matching the radios in their tables. Only
    // MCULED swaps the speed row for its own and shows the light modes.
    const Case cases[] = {
        {LedType::RGB, "1111110", true, false, false, true},
        {LedType::Sync, "1110000", true, false, false, false},
        {LedType::NT, "1110110", true, false, false, true},
        {LedType::MCULED, "1111111", false, true, true, true},
        {LedType::Unknown, "0000000", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ledTypeText(c.type)));
        const LightingVisibility shown = lightingVisibility(c.type, every);
        EXPECT_EQ(shown.modeRadios, radios(c.radios));
        EXPECT_EQ(shown.speedRow, c.speedRow);
        EXPECT_EQ(shown.mcuSpeedRow, c.mcuSpeedRow);
        EXPECT_EQ(shown.lightModes, c.lightModes);
        EXPECT_EQ(shown.colours, c.colours);
    }
    // A mode that is not enabled has no radio.
    EXPECT_EQ(
        lightingVisibility(LedType::MCULED, modeChecksOfMask(LedType::MCULED, 0x7F)).modeRadios,
        radios("1111110"));
}

} // namespace
} // namespace gm
