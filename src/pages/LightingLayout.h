#pragma once

#include "shell/PageLayoutPass.h"

#include <QString>
#include <optional>
#include <string_view>

class QLabel;
class QWidget;

namespace gm {

class LanguageTexts;

// Small layout steps the Light page's groups share.
namespace lighting {

void setTextColour(QWidget* widget, const std::optional<LayoutColour>& colour);
void setPointSize(QWidget* widget, int size);
// The language's font face, when it names one.
void setFontFace(QWidget* widget, const LanguageTexts& texts);

// The label rule: the label at (P_X, P_Y), `size` points, `width` wide and twice the size high,
// left-aligned, in `colour`. Nothing when the pass did not read P_X.
void applyLabelRule(QLabel* label, const PageLayoutValues& values, std::string_view stem,
                    const std::optional<LayoutColour>& colour, int size, int width);
// The same with the label's own colour, size and width keys (P_R/G/B, P_Size, P_Width).
void applyLabelRule(QLabel* label, const PageLayoutValues& values, std::string_view stem);

// A language text as a label caption.
[[nodiscard]] QString languageText(const LanguageTexts& texts, std::string_view key);

} // namespace lighting
} // namespace gm
