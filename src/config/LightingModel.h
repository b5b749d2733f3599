#pragma once

#include "config/CodedDefaults.h"
#include "config/FunctionCodeName.h"
#include "skin/CaptionTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// The lighting settings as both views show them: the skinned Light page (mode radios Img_LED1..7,
// speed rows, MCU strip) and the engineer page (cb_LEDMode, cb_BreMode, cb_Mode0..6, cb_LEDNum,
// the MCU combos). Everything here reads and builds bytes; the writes are operations/Lighting.

// --- LED type --------------------------------------------------------------------------------

// cb_LEDMode lists the types in this order: RGB, Sync, NT, MCULED.
inline constexpr int kLedTypeItems = 4;
[[nodiscard]] int ledTypeItem(LedType type); // kNoItem for Unknown
[[nodiscard]] LedType ledTypeOfItem(int item);
// The built-in caption row of the type's item ("RGB LED", "Sync LED", "ZK LED", "MCU LED");
// -1 for Unknown.
[[nodiscard]] int ledTypeCaptionRow(LedType type);
// The type a LEDTypeMode byte names (NT with one LED reads as MCULED).
[[nodiscard]] LedType ledTypeOfByte(std::uint8_t ledTypeMode);

// --- modes -----------------------------------------------------------------------------------

// The engineer page's mode-enable boxes cb_Mode0..cb_Mode6 and the skinned radios Img_LED1..7.
inline constexpr std::size_t kModeCheckBoxes = 7;
inline constexpr int kModeRadios = 7;

// A mode's name: a language text (the skinned page's captions) or a row of the built-in caption
// table (names the language files do not carry).
struct LedModeName {
    std::string_view languageKey;
    int captionRow = -1;
};

// One row of a type's mode table. The list position (cb_BreMode item) is the row's index.
struct LedModeRow {
    std::uint8_t code = 0; // LEDTypeMode bits 3-0
    int checkBox = 0;      // cb_Mode<checkBox>
    int maskBit = 0;       // its bit in LEDModeMask
    int radio = 1;         // Img_LED<radio>, lbl_LED<radio>, rb_LED<radio>
    LedModeName name;
};

// The type's modes in list order; empty for Unknown.
[[nodiscard]] std::span<const LedModeRow> ledModeRows(LedType type);
// The list position of a mode code, of a skinned radio; none when the type has no such mode.
[[nodiscard]] std::optional<int> ledModeListPosition(LedType type, std::uint8_t code);
[[nodiscard]] std::optional<int> ledModeListPositionOfRadio(LedType type, int radio);
// The list position a change of LED type selects: RGB "DPI Color", Sync 2, NT "Fixed", MCULED
// "Waltz".
[[nodiscard]] int defaultModeListPosition(LedType type);

// A mode's name in the current language, or from the caption column the engineer page shows.
// RGB mode 6 has a language key that no built-in language defines; an empty name reads
// "Mode <code>" so that no list entry or caption is blank.
[[nodiscard]] std::string ledModeName(const LedModeRow& row, const LanguageText& text,
                                      CaptionColumn column);

// What a list entry shows for a mode that is not enabled.
inline constexpr std::string_view kDisabledModeEntry = "------";

// The ticks of cb_Mode0..cb_Mode6.
using ModeChecks = std::array<bool, kModeCheckBoxes>;
// The ticks LEDModeMask gives: cb_Mode<k> from bit k, for MCULED from bit k + 1.
[[nodiscard]] ModeChecks modeChecksOfMask(LedType type, std::uint8_t mask);
// The mask of the ticked boxes of the type's table; boxes outside the table add nothing.
[[nodiscard]] std::uint8_t modeMaskOfChecks(LedType type, const ModeChecks& checks);
// The boxes a change of LED type ticks: every box of the type's table, for RGB without mode 6.
[[nodiscard]] ModeChecks allModesChecked(LedType type);
// Whether the mode at list position p is enabled by the ticks.
[[nodiscard]] bool modeEnabled(LedType type, const ModeChecks& checks, int position);

struct ModeListEntry {
    bool enabled = false;
    std::string text; // the mode's name, or "------"
    bool operator==(const ModeListEntry&) const = default;
};
// cb_BreMode: one entry per row of the type's table.
[[nodiscard]] std::vector<ModeListEntry>
ledModeList(LedType type, const ModeChecks& checks, const LanguageText& text, CaptionColumn column);

// A mode-enable click (TLRefreshBreathMode): the new mask, and when the selected mode is no
// longer enabled, the first enabled one instead.
struct ModeMaskEdit {
    std::uint8_t mask = 0;
    std::optional<int> selected; // the list position selected afterwards
    bool moved = false;          // the selection moved: the new mode is to be sent
    bool operator==(const ModeMaskEdit&) const = default;
};
[[nodiscard]] ModeMaskEdit editModeMask(LedType type, const ModeChecks& checks,
                                        std::optional<int> selected);

// --- LEDTypeMode -----------------------------------------------------------------------------

// cb_LEDNum: items "1".."8", stored as count - 1 in bits 6-4.
inline constexpr int kNtLedCountItems = 8;
[[nodiscard]] int ntLedCountItem(std::uint8_t ledTypeMode);

// cb_BreModeChange: the byte for list position p of the type (NT with cb_LEDNum item
// countItem): RGB p, Sync 0x40 + p, NT 0x80 + 16 countItem + code(p), MCULED 0x81 + p. None for a
// position or count the type does not have.
[[nodiscard]] std::optional<std::uint8_t> ledTypeModeOfListPosition(LedType type, int position,
                                                                    int countItem);

// RGBMode_Image_OnClick: radio k keeps the high four bits of the current byte and puts the mode
// m = k - 1 (MCULED: m = k) into the low four. None when the current type has no mode m.
[[nodiscard]] std::optional<std::uint8_t> ledTypeModeOfRadio(std::uint8_t current, int radio);

// --- speed -----------------------------------------------------------------------------------

// SpeedLevel 1..10 from StepTime: 0-5 is 10, 6-10 is 9, ... 41-45 is 2, 46-255 is 1.
inline constexpr int kSpeedLevels = 10;
[[nodiscard]] int speedLevelOfStepTime(std::uint8_t stepTime);
// StepTime = 55 - 5 L for L = 1..10 (1 -> 50, 10 -> 5); a level outside 1..10 is none.
[[nodiscard]] std::optional<std::uint8_t> stepTimeOfSpeedLevel(int level);
// slider_RGB_Speed: 0..900, (L - 1) x 100.
[[nodiscard]] constexpr int speedSliderValue(int level) {
    return (level - 1) * 100;
}

// A row of step pictures: DPILED_Status 1 marks only the step `index` (1-based), 0 marks steps 1
// to index. An index outside 1..count marks nothing.
template <std::size_t N> using SegmentMarks = std::array<bool, N>;
template <std::size_t N>
[[nodiscard]] constexpr SegmentMarks<N> segmentMarks(int index, int dpiLedStatus) {
    SegmentMarks<N> marks{};
    if (index < 1 || index > static_cast<int>(N))
        return marks;
    for (std::size_t i = 0; i < N; ++i) {
        const int segment = static_cast<int>(i) + 1;
        marks[i] = dpiLedStatus == 1 ? segment == index : segment <= index;
    }
    return marks;
}

// --- MCU LED strip ---------------------------------------------------------------------------

inline constexpr int kMCULedSpeedSegments = 8;
// What the MCU speed row shows for the stored step s: segment 8 - s, slider 700 - 100 s (kept
// within 0..700). A step above 8 counts as 0; a step of 8 marks no segment.
struct MCULedSpeedView {
    SegmentMarks<kMCULedSpeedSegments> marks{};
    int sliderValue = 0;
    bool operator==(const MCULedSpeedView&) const = default;
};
[[nodiscard]] MCULedSpeedView mcuLedSpeedView(std::uint8_t step, int dpiLedStatus);

// --- what the skinned page shows for a type --------------------------------------------------

struct LightingVisibility {
    std::array<bool, kModeRadios> modeRadios{}; // Img_LED<k> with lbl_LED<k>
    bool speedRow = false;                      // Img_Fall1..10, lbl_Fall, slider_RGB_Speed
    bool mcuSpeedRow = false;                   // Img_MCULEDStep_1..8, slider_MCULED_Speed
    bool lightModes = false;                    // Img_MCULED3Control, Img_MCULED6Control
    bool colours = false;                       // the ten colour swatches
    bool operator==(const LightingVisibility&) const = default;
};
// A mode radio shows when its mode is in the type's table and enabled, and the type does not
// hide it (RGB hides Img_LED7). The speed row of the type is shown and the other hidden (both
// rows lie at the same place); only MCULED has the light modes; Sync has no colours.
[[nodiscard]] LightingVisibility lightingVisibility(LedType type, const ModeChecks& checks);

// The 10-step speed row after a click on radio k: enabled for k = 1..5, disabled for 6 and 7.
[[nodiscard]] constexpr bool speedEnabledAfterRadio(int radio) {
    return radio <= 5;
}

} // namespace gm
