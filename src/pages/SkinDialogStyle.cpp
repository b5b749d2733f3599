/*
 * Small layout steps for skinned dialogs: reading a control's point from a layout section, and
 * giving a widget a font face, size and text colour.
 */
#include "pages/SkinDialogStyle.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>
#include <algorithm>

namespace gm::dialogstyle {

QPoint pointOf(const PageLayoutValues& values, const std::string& stem) {
    return {values.value(stem + "_X"), values.value(stem + "_Y")};
}

void styleText(QWidget* widget, const QString& face, int size,
               const std::optional<LayoutColour>& colour) {
    QFont font = widget->font();
    if (!face.isEmpty())
        font.setFamily(face);
    // A layout size of 0 or below becomes 1 point; for example, -3 becomes 1.
    font.setPointSize(std::max(1, size));
    widget->setFont(font);
    if (colour) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, QColor(colour->r, colour->g, colour->b));
        widget->setPalette(palette);
    }
}

} // namespace gm::dialogstyle
