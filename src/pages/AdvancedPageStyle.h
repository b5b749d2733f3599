#pragma once

#include "skin/LayoutKeys.h"

#include <QColor>
#include <QFont>
#include <QGraphicsOpacityEffect>
#include <QPalette>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace gm::advanced {

// Small helpers the advanced page's groups share to apply layout values to their controls.

inline QColor qColour(const LayoutColour& colour) {
    return QColor(colour.r, colour.g, colour.b);
}

inline void setFontColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

inline void setFontColour(QWidget* widget, const std::optional<LayoutColour>& colour) {
    if (colour)
        setFontColour(widget, qColour(*colour));
}

inline void setPointSize(QWidget* widget, int size) {
    QFont font = widget->font();
    font.setPointSize(std::max(1, size));
    widget->setFont(font);
}

// The language's font face; an empty face keeps the control's own.
inline void setFontFace(QWidget* widget, const QString& face) {
    if (face.isEmpty())
        return;
    QFont font = widget->font();
    font.setFamily(face);
    widget->setFont(font);
}

// Enables or disables a control; a disabled one is drawn faded, as the skinned pictures and
// sliders have no disabled look of their own.
inline void setUsable(QWidget* widget, bool usable) {
    constexpr qreal kFaded = 0.35;
    widget->setEnabled(usable);
    if (usable) {
        widget->setGraphicsEffect(nullptr);
    } else if (!widget->graphicsEffect()) {
        auto* effect = new QGraphicsOpacityEffect(widget);
        effect->setOpacity(kFaded);
        widget->setGraphicsEffect(effect);
    }
}

} // namespace gm::advanced
