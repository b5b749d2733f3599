#pragma once

#include "skin/LayoutKeys.h"

#include <QColor>
#include <QString>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QWidget;

namespace gm {

class PageLayoutValues;

// Small styling steps shared by the macro page's parts.
namespace macrostyle {

// The grey of a read-only delay or count field (0x717172 as the window stores colours).
inline const QColor kReadOnlyGrey{0x72, 0x71, 0x71};

[[nodiscard]] inline QColor colourOf(const LayoutColour& colour) {
    return {colour.r, colour.g, colour.b};
}

void setTextColour(QWidget* widget, const QColor& colour);
void setPointSize(QWidget* widget, int pointSize);
void setFace(QWidget* widget, const QString& face);

// Label rule: the label at (X, Y), font colour R/G/B, font size _Size, width _Width, height twice
// the font size, left-aligned. Nothing when the pass did not read the stem.
void applyLabelRule(QLabel* label, const PageLayoutValues& values, const std::string& stem);

// A number field of the macro page: border and background from the layout, the text in `text`
// (the edit colour, or the read-only grey).
struct EditColours {
    QColor text{230, 230, 230};
    QColor back{40, 40, 46};
    QColor border{90, 90, 96};
};
void paintEdit(QLineEdit* edit, const EditColours& colours, bool readOnly);

} // namespace macrostyle
} // namespace gm
