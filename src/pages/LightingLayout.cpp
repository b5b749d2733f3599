/*
 * Small styling steps the Light page's groups share: text colour through the palette, point size,
 * the language's font face, and the label rule that places a label from its layout keys.
 */
#include "pages/LightingLayout.h"

#include "skin/LanguageTexts.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <string>

namespace gm::lighting {

void setTextColour(QWidget* widget, const std::optional<LayoutColour>& colour) {
    if (!colour)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(colour->r, colour->g, colour->b));
    widget->setPalette(palette);
}

void setPointSize(QWidget* widget, int size) {
    QFont font = widget->font();
    // Clamped to at least 1, because QFont ignores a point size of zero or less.
    font.setPointSize(std::max(1, size));
    widget->setFont(font);
}

void setFontFace(QWidget* widget, const LanguageTexts& texts) {
    const QString face = QString::fromStdString(texts.fontName());
    if (face.isEmpty())
        return;
    QFont font = widget->font();
    font.setFamily(face);
    widget->setFont(font);
}

void applyLabelRule(QLabel* label, const PageLayoutValues& values, std::string_view stem,
                    const std::optional<LayoutColour>& colour, int size, int width) {
    const std::string key(stem);
    // Without P_X the label is left alone entirely, including its colour and size.
    if (!values.has(key + "_X"))
        return;
    setTextColour(label, colour);
    setPointSize(label, size);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The height is twice the point size, so size 9 with width 120 gives a 120 x 18 box; a
    // negative width becomes 0.
    label->setGeometry(values.value(key + "_X"), values.value(key + "_Y"), std::max(0, width),
                       2 * std::max(1, size));
}

void applyLabelRule(QLabel* label, const PageLayoutValues& values, std::string_view stem) {
    const std::string key(stem);
    // The colour is read under the stem itself, and the size and width under stem_Size and
    // stem_Width.
    applyLabelRule(label, values, stem, values.colour(key), values.value(key + "_Size"),
                   values.value(key + "_Width"));
}

QString languageText(const LanguageTexts& texts, std::string_view key) {
    return QString::fromStdString(texts.text(key));
}

} // namespace gm::lighting
