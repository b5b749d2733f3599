#pragma once

#include "config/FunctionCodeName.h"
#include "config/SectionField.h"
#include "config/WorkingCopies.h"
#include "operations/FieldWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace gm {

class DeviceLink;

// The CPI levels and the report rate, as the advanced page and the engineer page edit them.
// Levels are numbered 1..8; a level's value is an index into the CPI value table (0..11); the
// current level is kept in the user section as an index 0..7.

inline constexpr std::size_t kCpiLevels = 8;
inline constexpr int kCpiValueCount = 12;
// combox_dpi_count lists the counts 1..6; cb_CPISteps lists 1..8.
inline constexpr int kAdvancedLevelCountItems = 6;
inline constexpr int kEngineerLevelCountItems = 8;

// The report rates of RepRate 0..3.
inline constexpr std::array<int, 4> kReportRatesHz{125, 250, 500, 1000};
inline constexpr int kReportRateCount = static_cast<int>(kReportRatesHz.size());

// The CPI value text of the table entry i = index + 1 (1..12): language key Str300 + index.
// Empty for any other i.
[[nodiscard]] std::string GetDisplayByIndex(int i, const LanguageText& text);

// The number of levels the vendor section holds (CPISteps + 1), or nothing for a CPISteps
// above 7, which no control can show.
[[nodiscard]] std::optional<int> cpiLevelCount(const VendorSection& vendor);

// The item of a level-count combo box with `items` entries ("1".."items") for the count the
// vendor section holds; kNoItem when the count has no item.
[[nodiscard]] int levelCountItem(const VendorSection& vendor, int items);

// The level the LevelNudge re-applies, 0..7. After a value change the mouse takes the new value
// only when its current level is written again; the level written is the one the window shows
// as current (`shownLevel`, the current-level selection). When the window shows none (right
// after a level count was set on the engineer page, whose current-level box is left without a
// selection), the nudge re-applies the level the mouse was last told or reported (the working
// copy's CurrentCPI), so a value change never moves the mouse to a level the user did not
// choose. A CurrentCPI that is no level (0..7) counts as level 0.
[[nodiscard]] int levelNudgeLevel(std::optional<int> shownLevel, const UserSection& user);

// The two CurrentCPI values of the nudge for level c: c - 1 then c, or for level 0, 1 then 0.
[[nodiscard]] std::array<std::uint8_t, 2> levelNudgeValues(int level);

struct ReportRateChange {
    FieldWriteResult write = FieldWriteResult::Rejected;
    // The rate differs from the last known one: the caller restarts the mouse (RestartDevice).
    bool restart = false;
};

// The writes of the CPI settings. Each stores its field in the working copy and sends it with
// WriteSetting through FieldWriter; nothing is stored or sent while BulkTransfer is set, and a
// value outside its range is refused the same way.
class CpiSettings {
public:
    CpiSettings(WorkingCopies& copies, DeviceLink& link, const bool& bulkTransfer);

    // Set level value: the CPIValues byte of `level` with `index` in the level's nibble and
    // `partnerIndex` in the other (an index outside 0..11 there keeps the partner hidden, 15),
    // then the LevelNudge for level `nudgeLevel` (0..7) at offset 166.
    FieldWriteResult setLevelValue(std::size_t level, int index, int partnerIndex, int nudgeLevel);

    // Set level count: CPISteps := count - 1 for a count 1..8. The current level is not sent.
    FieldWriteResult setLevelCount(int count);

    // Set current level: CurrentCPI := level index 0..7.
    FieldWriteResult setCurrentLevel(int levelIndex);

    // A channel typed into edt_CPI<n>R/G/B (value already held to 255): that byte alone.
    FieldWriteResult setLevelColourChannel(std::size_t level, ColourChannel channel,
                                           std::uint8_t value);
    // The colour dialog's OK: the three channel edits send their bytes one by one (red, green,
    // blue), then the three go out once more together.
    FieldWriteResult setLevelColour(std::size_t level, ColourTriple colour);

    // Set report rate: RepRate := entry (0..3) in Option0, the other bits kept, sent as one
    // byte at offset 4 whether or not it changed. The last known rate is the one the working
    // copy held before: the image's at the last read, or the last one chosen.
    ReportRateChange setReportRate(int entry);

private:
    WorkingCopies& m_copies;
    const bool& m_bulkTransfer;
    FieldWriter m_writer;
};

} // namespace gm
