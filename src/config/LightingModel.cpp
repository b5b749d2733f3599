/*
 * Converts between the lighting bytes the device stores (LEDTypeMode, LEDModeMask, StepTime, the
 * MCU strip step) and what the two lighting views show. Each LED type has a constexpr table tying
 * a mode code to its enable box, mask bit, skinned radio and name; ledModeRows picks the table and
 * most functions walk or search it, so a row's index is its list position everywhere. LEDTypeMode
 * bytes are built with encodeLEDTypeMode and read with decodeLEDTypeMode. Every function takes
 * values and returns new ones; the tables are the only state.
 */
#include "config/LightingModel.h"

#include "config/UserSectionFields.h"

#include <algorithm>

namespace gm {

namespace {

// Built-in caption rows of the mode names that no language file carries.
constexpr int kCaptionOff = 26;
constexpr int kCaptionSyncBreath = 32;
constexpr int kCaptionSyncNoBreath = 33;
constexpr int kCaptionNtRandom = 34;
constexpr int kCaptionNtBlend = 35;
constexpr int kCaptionNtFixed = 36;
constexpr int kCaptionNtCpiBreath = 37;

// ledModeName picks the source by whether languageKey is empty, so key() sets the key with
// captionRow -1 and caption() leaves the key empty.
constexpr LedModeName key(std::string_view languageKey) {
    return {languageKey, -1};
}
constexpr LedModeName caption(int row) {
    return {{}, row};
}

// RGB: code k, box k, bit k, radio k + 1.
constexpr std::array<LedModeRow, 7> kRgbModes{{
    {0, 0, 0, 1, key("Str859")}, // LED Off
    {1, 1, 1, 2, key("Str860")}, // Random
    {2, 2, 2, 3, key("Str861")}, // Breath in turn
    {3, 3, 3, 4, key("Str862")}, // Fixed Color
    {4, 4, 4, 5, key("Str863")}, // Mixed Color
    {5, 5, 5, 6, key("Str864")}, // DPI Color
    {6, 6, 6, 7, key("Str865")}, // no built-in language names it
}};

constexpr std::array<LedModeRow, 3> kSyncModes{{
    {0, 0, 0, 1, caption(kCaptionOff)},
    {1, 1, 1, 2, caption(kCaptionSyncBreath)},
    {2, 2, 2, 3, caption(kCaptionSyncNoBreath)},
}};

// NT has no mode 3: its box cb_Mode3 and radio Img_LED4 stay unused.
constexpr std::array<LedModeRow, 5> kNtModes{{
    {0, 0, 0, 1, caption(kCaptionOff)},
    {1, 1, 1, 2, caption(kCaptionNtRandom)},
    {2, 2, 2, 3, caption(kCaptionNtBlend)},
    {4, 4, 4, 5, caption(kCaptionNtFixed)},
    {5, 5, 5, 6, caption(kCaptionNtCpiBreath)},
}};

// MCULED: codes 1..7, so the mask bits are one above the boxes and mask bit 0 is unused.
constexpr std::array<LedModeRow, 7> kMcuModes{{
    {1, 0, 1, 1, key("Str815")}, // DPI
    {2, 1, 2, 2, key("Str816")}, // Colorful
    {3, 2, 3, 3, key("Str817")}, // Rainbow
    {4, 3, 4, 4, key("Str818")}, // Flow
    {5, 4, 5, 5, key("Str819")}, // Waltz
    {6, 5, 6, 6, key("Str820")}, // 4-Seasons
    {7, 6, 7, 7, key("Str859")}, // LED Off
}};

constexpr std::array<LedType, kLedTypeItems> kTypeItems = {LedType::RGB, LedType::Sync, LedType::NT,
                                                           LedType::MCULED};
constexpr int kTypeCaptionFirstRow = 18; // "RGB LED", "Sync LED", "ZK LED", "MCU LED"

// LEDTypeMode: the type in the high bits, the mode in bits 3-0.
constexpr std::uint8_t kHighBits = 0xF0;
constexpr std::uint8_t kModeBits = 0x0F;

constexpr std::uint8_t kSpeedTableTop = 45; // StepTime 46..255 is the slowest level
constexpr int kStepTimePerLevel = 5;
constexpr int kStepTimeBase = 55;

constexpr int kMaxMCULedStep = 7;
constexpr int kMCULedSliderTop = 700;
constexpr int kSliderStop = 100;

} // namespace

// --- LED type --------------------------------------------------------------------------------

int ledTypeItem(LedType type) {
    const auto* found = std::find(kTypeItems.begin(), kTypeItems.end(), type);
    return found == kTypeItems.end() ? kNoItem : static_cast<int>(found - kTypeItems.begin());
}

LedType ledTypeOfItem(int item) {
    if (item < 0 || item >= kLedTypeItems)
        return LedType::Unknown;
    return kTypeItems[static_cast<std::size_t>(item)];
}

// Trace: MCULED is item 3, giving caption row 18 + 3 = 21; Unknown gives -1 without touching the
// caption table.
int ledTypeCaptionRow(LedType type) {
    const int item = ledTypeItem(type);
    return item == kNoItem ? -1 : kTypeCaptionFirstRow + item;
}

LedType ledTypeOfByte(std::uint8_t ledTypeMode) {
    return decodeLEDTypeMode(ledTypeMode).type;
}

// --- modes -----------------------------------------------------------------------------------

std::span<const LedModeRow> ledModeRows(LedType type) {
    // Each case returns a span over a static table, so the rows outlive any caller. Unknown falls
    // through to an empty span, which makes every search below find nothing and every loop add
    // nothing.
    switch (type) {
    case LedType::RGB:
        return kRgbModes;
    case LedType::Sync:
        return kSyncModes;
    case LedType::NT:
        return kNtModes;
    case LedType::MCULED:
        return kMcuModes;
    case LedType::Unknown:
        break;
    }
    return {};
}

// Searches by mode code, not by position: for NT, code 4 is found at position 3 because the table
// has no code 3, and code 3 returns none.
std::optional<int> ledModeListPosition(LedType type, std::uint8_t code) {
    const auto rows = ledModeRows(type);
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [code](const LedModeRow& row) { return row.code == code; });
    if (found == rows.end())
        return std::nullopt;
    return static_cast<int>(found - rows.begin());
}

std::optional<int> ledModeListPositionOfRadio(LedType type, int radio) {
    const auto rows = ledModeRows(type);
    const auto found = std::find_if(rows.begin(), rows.end(),
                                    [radio](const LedModeRow& row) { return row.radio == radio; });
    if (found == rows.end())
        return std::nullopt;
    return static_cast<int>(found - rows.begin());
}

// These are list positions, not codes: RGB 5 is code 5, Sync 2 is code 2, NT 3 is code 4 and
// MCULED 4 is code 5.
int defaultModeListPosition(LedType type) {
    switch (type) {
    case LedType::RGB:
        return 5;
    case LedType::Sync:
        return 2;
    case LedType::NT:
        return 3;
    case LedType::MCULED:
        return 4;
    case LedType::Unknown:
        break;
    }
    return kNoItem;
}

std::string ledModeName(const LedModeRow& row, const LanguageText& text, CaptionColumn column) {
    std::string name;
    // Without a text function the name stays empty and takes the fallback below; a caption row is
    // used only when the row has no language key.
    if (!row.name.languageKey.empty()) {
        if (text)
            name = text(row.name.languageKey);
    } else {
        name = std::string(builtInCaption(row.name.captionRow, column));
    }
    // all_of is true for an empty string, so both a missing text and a text of spaces read "Mode
    // <code>"; RGB's code 6 row with an undefined key reads "Mode 6".
    const bool blank = std::all_of(name.begin(), name.end(), [](char c) { return c == ' '; });
    if (blank)
        return "Mode " + std::to_string(row.code);
    return name;
}

ModeChecks modeChecksOfMask(LedType type, std::uint8_t mask) {
    // MCULED codes start at 1, so its box k reads mask bit k + 1. Trace: mask 0x06 ticks boxes 0
    // and 1 for MCULED, boxes 1 and 2 for RGB. All seven boxes follow the mask whatever the type's
    // table holds.
    const int shift = type == LedType::MCULED ? 1 : 0;
    ModeChecks checks{};
    for (std::size_t k = 0; k < checks.size(); ++k)
        checks[k] = ((mask >> (static_cast<int>(k) + shift)) & 1) != 0;
    return checks;
}

std::uint8_t modeMaskOfChecks(LedType type, const ModeChecks& checks) {
    // Built in an unsigned int and narrowed at the end; no table uses a bit above 7. Only the
    // type's rows count: a tick on NT's box 3 adds nothing.
    unsigned mask = 0;
    for (const LedModeRow& row : ledModeRows(type))
        if (checks[static_cast<std::size_t>(row.checkBox)])
            mask |= 1u << row.maskBit;
    return static_cast<std::uint8_t>(mask);
}

ModeChecks allModesChecked(LedType type) {
    ModeChecks checks{};
    for (const LedModeRow& row : ledModeRows(type))
        checks[static_cast<std::size_t>(row.checkBox)] = true;
    // RGB mode 6 has neither a radio nor a name: a change to RGB leaves it off.
    if (type == LedType::RGB)
        checks[kModeCheckBoxes - 1] = false;
    return checks;
}

bool modeEnabled(LedType type, const ModeChecks& checks, int position) {
    const auto rows = ledModeRows(type);
    if (position < 0 || static_cast<std::size_t>(position) >= rows.size())
        return false;
    return checks[static_cast<std::size_t>(rows[static_cast<std::size_t>(position)].checkBox)];
}

std::vector<ModeListEntry> ledModeList(LedType type, const ModeChecks& checks,
                                       const LanguageText& text, CaptionColumn column) {
    // A disabled mode stays in the list as "------" rather than being dropped, so each entry's
    // index remains its row's list position.
    std::vector<ModeListEntry> list;
    for (const LedModeRow& row : ledModeRows(type)) {
        const bool enabled = checks[static_cast<std::size_t>(row.checkBox)];
        list.push_back(
            {enabled, enabled ? ledModeName(row, text, column) : std::string(kDisabledModeEntry)});
    }
    return list;
}

ModeMaskEdit editModeMask(LedType type, const ModeChecks& checks, std::optional<int> selected) {
    ModeMaskEdit edit{modeMaskOfChecks(type, checks), selected, false};
    const int rows = static_cast<int>(ledModeRows(type).size());
    // Only a selected entry that is now "------" moves; no selection stays none.
    if (!selected || *selected < 0 || *selected >= rows || modeEnabled(type, checks, *selected))
        return edit;
    // Trace for RGB: position 2 selected, box 2 now unticked, box 0 ticked: position 0 is chosen
    // and moved is set, so the caller sends that mode.
    for (int position = 0; position < rows; ++position) {
        if (modeEnabled(type, checks, position)) {
            edit.selected = position;
            edit.moved = true;
            return edit;
        }
    }
    return edit; // every entry is "------": the selection stays where it was
}

// --- LEDTypeMode -----------------------------------------------------------------------------

int ntLedCountItem(std::uint8_t ledTypeMode) {
    return (ledTypeMode & user::kNTLedCountLess1.mask()) >> user::kNTLedCountLess1.low;
}

std::optional<std::uint8_t> ledTypeModeOfListPosition(LedType type, int position, int countItem) {
    const auto rows = ledModeRows(type);
    if (position < 0 || static_cast<std::size_t>(position) >= rows.size())
        return std::nullopt;
    // The code comes from the table, so NT position 3 encodes code 4; only NT checks countItem and
    // stores it as ledCount = countItem + 1, other types leave ledCount 0.
    LEDTypeModeValue value{type, rows[static_cast<std::size_t>(position)].code, 0};
    if (type == LedType::NT) {
        if (countItem < 0 || countItem >= kNtLedCountItems)
            return std::nullopt;
        value.ledCount = static_cast<std::uint8_t>(countItem + 1);
    }
    return encodeLEDTypeMode(value);
}

std::optional<std::uint8_t> ledTypeModeOfRadio(std::uint8_t current, int radio) {
    const LedType type = ledTypeOfByte(current);
    // MCULED radios equal their codes, other types' radios run one above. The radio range is
    // tested before the mode is looked up, and a mode the table lacks (NT radio 4, code 3) returns
    // none. Trace: radio 5 on an RGB byte keeps the high nibble and puts 4 in the low nibble.
    const int mode = type == LedType::MCULED ? radio : radio - 1;
    if (radio < 1 || radio > kModeRadios ||
        !ledModeListPosition(type, static_cast<std::uint8_t>(mode)))
        return std::nullopt;
    return static_cast<std::uint8_t>((current & kHighBits) | (mode & kModeBits));
}

// --- speed -----------------------------------------------------------------------------------

int speedLevelOfStepTime(std::uint8_t stepTime) {
    // Past this branch, stepTime 6 gives 10 - 5 / 5 = 9 and 45 gives 10 - 44 / 5 = 2. StepTime is
    // promoted to int, so 0 - 1 is -1, which max raises to 0.
    if (stepTime > kSpeedTableTop)
        return 1;
    // 0-5 -> 10, then one level less for every further five.
    const int above = std::max(0, stepTime - 1) / kStepTimePerLevel;
    return kSpeedLevels - above;
}

std::optional<std::uint8_t> stepTimeOfSpeedLevel(int level) {
    if (level < 1 || level > kSpeedLevels)
        return std::nullopt;
    // Round trip: level 3 gives 40, read back as 10 - 39 / 5 = 3; level 1 gives 50, which the
    // slowest branch reads back as 1.
    return static_cast<std::uint8_t>(kStepTimeBase - kStepTimePerLevel * level);
}

// --- MCU LED strip ---------------------------------------------------------------------------

MCULedSpeedView mcuLedSpeedView(std::uint8_t step, int dpiLedStatus) {
    // Trace: step 3 gives segment index 5 and slider 400; step 8 gives index 0, marking nothing,
    // with -100 clamped to 0; step 9 counts as 0, giving index 8 and slider 700.
    const int s = step > kMaxMCULedStep + 1 ? 0 : step;
    MCULedSpeedView view;
    view.marks = segmentMarks<kMCULedSpeedSegments>(kMCULedSpeedSegments - s, dpiLedStatus);
    view.sliderValue = std::clamp(kMCULedSliderTop - kSliderStop * s, 0, kMCULedSliderTop);
    return view;
}

// --- what the skinned page shows -------------------------------------------------------------

LightingVisibility lightingVisibility(LedType type, const ModeChecks& checks) {
    LightingVisibility shown;
    // A radio of the type's table copies its box's tick; radios with no row, such as NT's radio 4,
    // stay hidden.
    for (const LedModeRow& row : ledModeRows(type))
        shown.modeRadios[static_cast<std::size_t>(row.radio - 1)] =
            checks[static_cast<std::size_t>(row.checkBox)];
    if (type == LedType::RGB)
        shown.modeRadios[kModeRadios - 1] = false; // RGB mode 6 has no skinned radio
    // Unknown shows no speed row, no MCU row and no colours; for each known type exactly one of
    // the two speed rows is shown.
    const bool known = type != LedType::Unknown;
    shown.speedRow = known && type != LedType::MCULED;
    shown.mcuSpeedRow = type == LedType::MCULED;
    shown.lightModes = type == LedType::MCULED;
    shown.colours = known && type != LedType::Sync;
    return shown;
}

} // namespace gm
