#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace gm {

// The BuiltInCaptionTable: captions, combo-box items and fonts of the engineer page, which the
// language files do not reach. 155 rows, numbered 0..154 (the row number is its key), each in
// three languages. Texts are UTF-8.

enum class CaptionColumn : std::uint8_t { English, TraditionalChinese, SimplifiedChinese };

struct CaptionRow {
    std::string_view english;
    std::string_view traditionalChinese;
    std::string_view simplifiedChinese;
};

inline constexpr std::size_t kBuiltInCaptionRowCount = 155;

// Font face of every engineer-page control, whatever the column.
inline constexpr std::string_view kBuiltInCaptionFont = "MS Sans Serif";

// All rows, row r at index r.
[[nodiscard]] std::span<const CaptionRow, kBuiltInCaptionRowCount> builtInCaptionTable();

// The text of a row in a column; empty for a row outside 0..154.
[[nodiscard]] std::string_view builtInCaption(int row, CaptionColumn column);

// The column the engineer page shows: Simplified Chinese when the system locale is Simplified
// Chinese, English otherwise. The Traditional Chinese column is never chosen, and the language
// buttons do not change the choice.
[[nodiscard]] constexpr CaptionColumn builtInCaptionColumn(bool systemLocaleIsSimplifiedChinese) {
    return systemLocaleIsSimplifiedChinese ? CaptionColumn::SimplifiedChinese
                                           : CaptionColumn::English;
}

// The engineer-page buttons captioned by rows 0..13 (Btn_Main_6 .. Btn_PatchCode); empty for
// every other row, whose controls the engineer page binds itself.
[[nodiscard]] std::string_view builtInCaptionButton(int row);

} // namespace gm
