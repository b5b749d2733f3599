/*
 * Applies the page layout's colours, font sizes and positions to the macro page's labels and
 * number fields. Each font and palette helper changes a copy of the widget's palette or font and
 * sets it back, while paintEdit colours an edit through a style sheet.
 */
#include "pages/MacroStyle.h"

#include "shell/PageLayoutPass.h"

#include <QLabel>
#include <QLineEdit>

namespace gm::macrostyle {

// All three text roles are set, so the colour shows whichever role the widget draws its text with:
// WindowText for labels, Text for edits and ButtonText for buttons.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

void setPointSize(QWidget* widget, int pointSize) {
    // A size of zero or less leaves the widget's font unchanged.
    if (pointSize <= 0)
        return;
    QFont font = widget->font();
    font.setPointSize(pointSize);
    widget->setFont(font);
}

void setFace(QWidget* widget, const QString& face) {
    if (face.isEmpty())
        return;
    QFont font = widget->font();
    font.setFamily(face);
    widget->setFont(font);
}

void applyLabelRule(QLabel* label, const PageLayoutValues& values, const std::string& stem) {
    // The _Width key tells whether the stem was read. Without it, the label keeps its place, font
    // and colour. Its height is twice the font size, so a _Size of 9 gives an 18-pixel label.
    if (!values.has(stem + "_Width"))
        return;
    const int size = values.value(stem + "_Size");
    setPointSize(label, size);
    if (const std::optional<LayoutColour> colour = values.colour(stem))
        setTextColour(label, colourOf(*colour));
    label->setGeometry(values.value(stem + "_X"), values.value(stem + "_Y"),
                       values.value(stem + "_Width"), 2 * size);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void paintEdit(QLineEdit* edit, const EditColours& colours, bool readOnly) {
    edit->setReadOnly(readOnly);
    // The selector uses the edit's object name, so only this edit is styled. A read-only field
    // takes the grey instead of colours.text, but keeps the layout's background and border.
    edit->setStyleSheet(QString("QLineEdit#%1 { color: %2; background: %3; border: 1px solid %4; }")
                            .arg(edit->objectName(),
                                 (readOnly ? kReadOnlyGrey : colours.text).name(),
                                 colours.back.name(), colours.border.name()));
}

} // namespace gm::macrostyle
